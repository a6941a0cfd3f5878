#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <vector>

struct sqlite3_stmt;
class Database;

// The values of one run of a statement, converted ahead by the rules of Statement::bind into what SQLite
// binds: the thread that runs the statement then only hands them over, neither converting nor copying them.
class BoundValues {
  public:
    // Room for the values and their texts, so that appending them allocates nothing more.
    void reserve(qsizetype values, qsizetype bytes);
    void append(const QVariant& value);
    qsizetype size() const { return qsizetype(m_values.size()); }
    // How value `index` sorts against the other's in an ORDER BY of a column that stores it as bound (binary
    // collation): NULL first, then numbers by value, then texts and blobs byte by byte. Negative, 0 or
    // positive.
    int compare(qsizetype index, const BoundValues& other) const;

  private:
    friend class Statement;
    enum class Kind : unsigned char { Null, Integer, Real, Text, Blob };
    struct Value {
        Kind kind = Kind::Null;
        int length = 0;  // bytes of a text or blob
        union {
            qint64 integer = 0;
            double real;
            qsizetype offset;  // of a text or blob in m_bytes
        };
    };
    std::vector<Value> m_values;
    QByteArray m_bytes;  // every text and blob, one after the other
};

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
    // The values stay bound where they are: they must not change until the statement has run.
    bool bindAll(const BoundValues& values);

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
    // Records a failed call's error; true when rc tells success.
    bool succeeded(int rc);
    int bindText(int index, QByteArray text);
    int bindString(int index, const QString& text);

    Database* m_db = nullptr;
    sqlite3_stmt* m_stmt = nullptr;
    bool m_failed = false;
    QList<QByteArray> m_texts;  // the bound texts, by parameter
};
