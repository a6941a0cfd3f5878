/*
 * Guards that change one connection setting while they live and restore it on destruction, each
 * only when the change was made.
 */
#include "storage/ScopedPragmas.h"

#include "storage/Database.h"

CacheSize::CacheSize(Database& db, int kibibytes)
    : m_db(db), m_previous(db.scalar(QStringLiteral("PRAGMA cache_size"))) {
    // A negative size counts kibibytes rather than pages.
    if (m_previous.isValid())
        m_db.exec(QStringLiteral("PRAGMA cache_size = -%1").arg(kibibytes));
}

// The earlier value returns with its sign, so -2000 restores kibibytes and 2000 restores pages.
CacheSize::~CacheSize() {
    if (m_previous.isValid())
        m_db.exec(QStringLiteral("PRAGMA cache_size = %1").arg(m_previous.toLongLong()));
}

UncheckedWrites::UncheckedWrites(Database& db)
    : m_db(db), m_active(db.exec(QStringLiteral("PRAGMA ignore_check_constraints = ON"))) {}

UncheckedWrites::~UncheckedWrites() {
    if (m_active)
        m_db.exec(QStringLiteral("PRAGMA ignore_check_constraints = OFF"));
}
