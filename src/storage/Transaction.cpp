#include "storage/Transaction.h"

#include "storage/Database.h"

Transaction::Transaction(Database& db) : m_db(db) {
    m_active = m_db.exec(QStringLiteral("BEGIN IMMEDIATE"));
}

Transaction::~Transaction() {
    if (!m_active)
        return;
    // Keep the error that made the caller give up, not the rollback's.
    const int code = m_db.lastErrorCode();
    const QString text = m_db.lastError();
    m_db.exec(QStringLiteral("ROLLBACK"));
    m_db.restoreError(code, text);
}

bool Transaction::commit() {
    if (!m_active)
        return false;
    if (!m_db.exec(QStringLiteral("COMMIT")))
        return false;
    m_active = false;
    return true;
}
