#include "storage/Database.h"

#include "storage/Statement.h"

#include <QFileInfo>

#include <sqlite3.h>

Database::Database(sqlite3* db, QString path) : m_db(db), m_path(std::move(path)) {}

Database::~Database() {
    sqlite3_close_v2(m_db);
}

std::unique_ptr<Database> Database::open(const QString& path, const QString& password, Mode mode,
                                         QString* error) {
    auto fail = [&](const QString& text) -> std::unique_ptr<Database> {
        if (error)
            *error = text;
        return nullptr;
    };
    const bool exists = QFileInfo(path).isFile();
    if (!exists && mode != Mode::Create)
        return fail(QStringLiteral("No se encuentra la base de datos %1.").arg(path));

    int flags = mode == Mode::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    if (mode == Mode::Create)
        flags |= SQLITE_OPEN_CREATE;
    sqlite3* handle = nullptr;
    const QByteArray file = path.toUtf8();
    if (sqlite3_open_v2(file.constData(), &handle, flags | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        const QString why = handle ? QString::fromUtf8(sqlite3_errmsg(handle)) : QString();
        sqlite3_close_v2(handle);
        return fail(QStringLiteral("No se puede abrir la base de datos %1: %2").arg(path, why));
    }
    std::unique_ptr<Database> db(new Database(handle, path));
    const QByteArray key = password.toUtf8();
    if (sqlite3_key(handle, key.constData(), key.size()) != SQLITE_OK)
        return fail(QStringLiteral("No se puede abrir la base de datos %1: el cifrado no está disponible.")
                        .arg(path));
    // The key is only checked when the first page is read.
    if (sqlite3_exec(handle, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) != SQLITE_OK) {
        const int code = sqlite3_errcode(handle);
        if (code == SQLITE_NOTADB)
            return fail(
                QStringLiteral("No se puede abrir la base de datos %1: la contraseña no corresponde o el "
                               "archivo no es una base de datos del sistema.")
                    .arg(path));
        return fail(QStringLiteral("No se puede abrir la base de datos %1: %2")
                        .arg(path, QString::fromUtf8(sqlite3_errmsg(handle))));
    }
    sqlite3_busy_timeout(handle, 2000);
    sqlite3_exec(handle, "PRAGMA foreign_keys = OFF", nullptr, nullptr, nullptr);
    return db;
}

bool Database::exec(const QString& sql) {
    char* message = nullptr;
    const QByteArray text = sql.toUtf8();
    const int rc = sqlite3_exec(m_db, text.constData(), nullptr, nullptr, &message);
    sqlite3_free(message);
    if (rc != SQLITE_OK) {
        recordError(rc);
        return false;
    }
    clearError();
    return true;
}

Statement Database::prepare(const QString& sql) {
    sqlite3_stmt* stmt = nullptr;
    const QByteArray text = sql.toUtf8();
    const int rc = sqlite3_prepare_v2(m_db, text.constData(), int(text.size()), &stmt, nullptr);
    if (rc != SQLITE_OK) {
        recordError(rc);
        sqlite3_finalize(stmt);
        stmt = nullptr;
    }
    return Statement(this, stmt);
}

bool Database::run(const QString& sql, const QVariantList& values) {
    Statement st = prepare(sql);
    return st.isValid() && st.bindAll(values) && st.exec();
}

QVariant Database::scalar(const QString& sql, const QVariantList& values) {
    Statement st = prepare(sql);
    if (!st.isValid() || !st.bindAll(values) || !st.next())
        return {};
    return st.value(0);
}

bool Database::tableExists(const QString& name) {
    return scalar(QStringLiteral(
                      "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE"),
                  {name})
        .isValid();
}

bool Database::viewExists(const QString& name) {
    return scalar(
               QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'view' AND name = ?1 COLLATE NOCASE"),
               {name})
        .isValid();
}

qint64 Database::changes() const {
    return sqlite3_changes(m_db);
}

void Database::recordError(int code) {
    m_lastErrorCode = code;
    m_lastError = QString::fromUtf8(sqlite3_errmsg(m_db));
}

void Database::clearError() {
    m_lastErrorCode = 0;
    m_lastError.clear();
}
