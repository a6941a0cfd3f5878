/*
 * Wraps one SQLCipher connection. open() tries the password with the program's page size; for an
 * existing non-empty file refused as not a database, it tries once more with 1024-byte pages, then
 * maps the engine's code to a Spanish message. exec and prepare record the engine's error when
 * they fail, and exec clears it when it succeeds. run and scalar build on prepare, so lastError
 * and lastErrorCode are the means by which callers and failureOf learn why a call failed.
 */
#include "storage/Database.h"

#include "storage/Statement.h"

#include <QFileInfo>

#include <sqlite3.h>

Database::Database(sqlite3* db, QString path) : m_db(db), m_path(std::move(path)) {}

// sqlite3_close_v2 defers the actual close until every prepared statement on the handle is
// finalized.
Database::~Database() {
    sqlite3_close_v2(m_db);
}

namespace {

// Pages of Database::PageSize bytes: the cipher's fixed work per page (a fresh IV, the key schedule, the
// HMAC) is spread over four times the data of the earlier 1024-byte pages, which files made before still use.
constexpr int kEarlierPageSize = 1024;

// Result of one try at opening: handle is non-null only when code is SQLITE_OK, and on failure
// message holds the engine's text, read before the handle is closed.
struct Attempt {
    sqlite3* handle = nullptr;
    int code = SQLITE_OK;
    QString message;
};

// SQLite counts every allocation under a process-wide lock unless told not to; the program never reads
// those counts, and an import allocates for every row. Set before the library's first use only.
void configureLibrary() {
    // A function-local static is initialized once, so sqlite3_config runs only on the first call,
    // before any connection exists, as the library requires.
    static const bool configured = [] {
        sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
        return true;
    }();
    (void)configured;
}

// Opens the file with the password and one page size and reads its first page, where the key is checked.
Attempt attempt(const QByteArray& file, int flags, const QByteArray& key, int pageSize) {
    configureLibrary();
    Attempt tried;
    // A failed open is reported as SQLITE_CANTOPEN and a refused key as SQLITE_MISUSE, whatever
    // the engine said; open() words the latter as encryption being unavailable. NOMUTEX leaves the
    // connection without its own lock, so one connection must not be used from two threads at
    // once.
    if (sqlite3_open_v2(file.constData(), &tried.handle, flags | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        tried.code = SQLITE_CANTOPEN;
    } else if (sqlite3_key(tried.handle, key.constData(), int(key.size())) != SQLITE_OK) {
        tried.code = SQLITE_MISUSE;
    } else {
        const QByteArray pages = "PRAGMA cipher_page_size = " + QByteArray::number(pageSize);
        sqlite3_exec(tried.handle, pages.constData(), nullptr, nullptr, nullptr);
        if (sqlite3_exec(tried.handle, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) !=
            SQLITE_OK)
            tried.code = sqlite3_errcode(tried.handle);
    }
    if (tried.code != SQLITE_OK) {
        // The text is taken before the close, because afterwards the handle is gone;
        // sqlite3_close_v2 on a null handle does nothing.
        tried.message = tried.handle ? QString::fromUtf8(sqlite3_errmsg(tried.handle)) : QString();
        sqlite3_close_v2(tried.handle);
        tried.handle = nullptr;
    }
    return tried;
}

}  // namespace

std::unique_ptr<Database> Database::open(const QString& path, const QString& password, Mode mode,
                                         QString* error) {
    auto fail = [&](const QString& text) -> std::unique_ptr<Database> {
        if (error)
            *error = text;
        return nullptr;
    };
    const QFileInfo info(path);
    // Only Mode::Create may go on without a file; the engine creates it.
    if (!info.isFile() && mode != Mode::Create)
        return fail(QStringLiteral("No se encuentra la base de datos %1.").arg(path));

    int flags = mode == Mode::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    if (mode == Mode::Create)
        flags |= SQLITE_OPEN_CREATE;
    const QByteArray file = path.toUtf8();
    const QByteArray key = password.toUtf8();
    // Example: a file made with 1024-byte pages and the right password fails this try with
    // SQLITE_NOTADB and opens on the second; with a wrong password both fail, and the second try's
    // code is the one reported.
    Attempt opened = attempt(file, flags, key, Database::PageSize);
    // A file with pages of the earlier size opens with them; a new or empty file never needs it.
    if (opened.code == SQLITE_NOTADB && info.isFile() && info.size() > 0)
        opened = attempt(file, flags, key, kEarlierPageSize);
    switch (opened.code) {
        case SQLITE_OK:
            break;
        case SQLITE_MISUSE:
            return fail(
                QStringLiteral("No se puede abrir la base de datos %1: el cifrado no está disponible.")
                    .arg(path));
        case SQLITE_NOTADB:
            return fail(
                QStringLiteral("No se puede abrir la base de datos %1: la contraseña no corresponde o el "
                               "archivo no es una base de datos del sistema.")
                    .arg(path));
        case SQLITE_CORRUPT:
            return fail(
                QStringLiteral("No se puede abrir la base de datos %1: el archivo está dañado.").arg(path));
        default:
            return fail(
                QStringLiteral("No se puede abrir la base de datos %1: %2").arg(path, opened.message));
    }
    // Another connection's lock is waited on for up to 2000 ms before a statement fails as busy.
    sqlite3_busy_timeout(opened.handle, 2000);
    sqlite3_exec(opened.handle, "PRAGMA foreign_keys = OFF", nullptr, nullptr, nullptr);
    return std::unique_ptr<Database>(new Database(opened.handle, path));
}

bool Database::exec(const QString& sql) {
    char* message = nullptr;
    const QByteArray text = sql.toUtf8();
    const int rc = sqlite3_exec(m_db, text.constData(), nullptr, nullptr, &message);
    // The engine's message is freed at once; recordError reads the text again from sqlite3_errmsg.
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
    // The byte length is passed so the engine need not scan for a terminator. On failure the
    // Statement still exists, with a null statement, so callers check isValid().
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
    // Stops at the first failing step, leaving that step's error as the recorded one.
    return st.isValid() && st.bindAll(values) && st.exec();
}

QVariant Database::scalar(const QString& sql, const QVariantList& values) {
    Statement st = prepare(sql);
    // An invalid result covers both no row and a failure; a caller that must tell them apart reads
    // lastError().
    if (!st.isValid() || !st.bindAll(values) || !st.next())
        return {};
    return st.value(0);
}

bool Database::tableExists(const QString& name) {
    // NOCASE lets "Contribs" find a table named "contribs"; a failing query reads as the table
    // being absent.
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

// Rows changed by the most recent INSERT, UPDATE or DELETE on this connection.
qint64 Database::changes() const {
    return sqlite3_changes(m_db);
}

void Database::recordError(int code) {
    m_lastErrorCode = code;
    // The text is read at once, since the next call on the connection replaces the engine's error.
    m_lastError = QString::fromUtf8(sqlite3_errmsg(m_db));
}

bool Database::lastErrorIsAboutValues() const {
    // The mask drops the extended part of the code: SQLITE_CONSTRAINT_UNIQUE is 2067, and 2067 &
    // 0xff is 19, SQLITE_CONSTRAINT.
    switch (m_lastErrorCode & 0xff) {
        case SQLITE_CONSTRAINT:
        case SQLITE_MISMATCH:
        case SQLITE_TOOBIG:
        case SQLITE_RANGE:
            return true;
        default:
            return false;
    }
}

void Database::clearError() {
    m_lastErrorCode = 0;
    m_lastError.clear();
}
