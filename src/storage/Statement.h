#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>

struct sqlite3_stmt;
class Database;

// A prepared statement with bound values. Failures set the database's lastError().
class Statement {
  public:
    Statement(Database* db, sqlite3_stmt* stmt);
    ~Statement();
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool isValid() const { return m_stmt != nullptr; }

    // Binds 1-based parameters. A null QVariant binds SQL NULL; strings bind as text, never as numbers.
    bool bind(int index, const QVariant& value);
    bool bindAll(const QVariantList& values);

    // Advances to the next row: true while a row is available. hasFailed() tells an error from the end.
    bool next();
    // Runs the statement to completion; false on error.
    bool exec();
    bool reset();
    bool hasFailed() const { return m_failed; }

    int columnCount() const;
    QString columnName(int column) const;
    QVariant value(int column) const;
    QString text(int column) const;
    double real(int column) const;
    qint64 integer(int column) const;
    bool isNull(int column) const;

  private:
    void release();
    int bindText(int index, QByteArray text);
    int bindString(int index, const QString& text);

    Database* m_db = nullptr;
    sqlite3_stmt* m_stmt = nullptr;
    bool m_failed = false;
    QList<QByteArray> m_texts;  // the bound texts, by parameter
};
