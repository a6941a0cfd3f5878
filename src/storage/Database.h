#pragma once

#include "platform/Outcome.h"

#include <QString>
#include <QVariant>
#include <QVariantList>

#include <memory>

struct sqlite3;
struct sqlite3_stmt;

class Statement;

// One encrypted SQLCipher database file. Every value reaches SQL through a bound parameter
// (Statement); exec() is for statements without values (DDL, fixed texts).
class Database {
  public:
    enum class Mode { ReadWrite, ReadOnly, Create };
    // The page size of every database this program makes (files made with smaller pages still open).
    static constexpr int PageSize = 4096;

    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens (or with Mode::Create creates) the file with the password; nullptr with *error set when the file
    // is missing, is not a database, or the password does not open it. Nothing is written on failure.
    static std::unique_ptr<Database> open(const QString& path, const QString& password, Mode mode,
                                          QString* error);

    bool exec(const QString& sql);
    Statement prepare(const QString& sql);
    // Runs one statement with its bound values to completion.
    bool run(const QString& sql, const QVariantList& values = {});
    // First column of the first row, or an invalid QVariant when there is no row or the statement failed.
    QVariant scalar(const QString& sql, const QVariantList& values = {});

    bool tableExists(const QString& name);
    bool viewExists(const QString& name);
    qint64 changes() const;

    QString lastError() const { return m_lastError; }
    int lastErrorCode() const { return m_lastErrorCode; }
    // Whether the last statement failed on the values it was given (a constraint, a datatype, a size) rather
    // than on the storage (a full disk, an I/O error, a lock) or the statement itself.
    bool lastErrorIsAboutValues() const;
    QString path() const { return m_path; }
    sqlite3* handle() const { return m_db; }

    // Records the engine's current error (used by Statement).
    void recordError(int code);
    void clearError();
    void restoreError(int code, const QString& text) {
        m_lastErrorCode = code;
        m_lastError = text;
    }

  private:
    Database(sqlite3* db, QString path);

    sqlite3* m_db;
    QString m_path;
    QString m_lastError;
    int m_lastErrorCode = 0;
};

// The failure of the last statement `db` ran, with the engine's code and text and the database as origin.
inline Failure failureOf(const Database& db) {
    return Failure{db.lastErrorCode(), db.path(), db.lastError()};
}

// The same failure, told with `silence` when the engine gave no text of its own (a row that was not there, a
// statement that never ran).
inline Failure failureOf(const Database& db, const QString& silence) {
    Failure failure = failureOf(db);
    if (failure.text.isEmpty())
        failure.text = silence;
    return failure;
}

// The one way a service words a storage failure: the last statement `db` ran failed on `origin` (the table,
// or the database file, that the failure concerns). The text says what could not be done, the engine's text
// with its number, and what that left as it was, each part when given:
// "No se pudo guardar la operación: disk I/O error (10). No se modificó ningún dato."
inline Failure storageFailure(const Database& db, const QString& origin, const QString& what = {},
                              const QString& unchanged = {}) {
    QString text = failureOf(db, QStringLiteral("error de la base de datos")).text +
                   QStringLiteral(" (%1)").arg(db.lastErrorCode());
    if (!what.isEmpty())
        text = what + QStringLiteral(": ") + text;
    if (!unchanged.isEmpty())
        text += QStringLiteral(". ") + unchanged;
    return Failure{db.lastErrorCode(), origin, text};
}
