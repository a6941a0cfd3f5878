#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class Database;

// The tables and stored queries (views) of the application database, as data: the creation code, the
// compaction check and the tests all read these tables.
namespace ApplicationSchema {

enum class Type { Double, Long, Text };
// Whether a text column accepts the empty text. A missing value (NULL) is accepted by every column.
enum class Empty { Ok, Refused };
// Standard: 0 for numeric columns, the empty text for text columns.
enum class Default { Standard, None };

struct Column {
    QString name;
    Type type = Type::Double;
    int size = 0;  // characters, text columns only
    Empty empty = Empty::Ok;
    Default defaultValue = Default::Standard;
};

struct Table {
    QString name;
    QList<Column> columns;

    QStringList columnNames() const;
};

// One output column of a view: its name and the expression that yields it (the column of the same name when
// the expression is empty).
struct OutputColumn {
    QString name;
    QString expression;
};

struct View {
    QString name;
    QList<OutputColumn> columns;
    QString source;  // FROM clause, with any join and filter
};

// An index of the program's own: look-ups and joins find rows through it whatever the data's shape. Nothing
// else reads the database, so indexes change no behaviour; uniqueness stays the program's own checks.
struct Index {
    QString name;
    QString table;
    QStringList columns;
};

// In creation order.
const QList<Table>& tables();
const QList<View>& views();
const QList<Index>& indexes();

const Table* findTable(const QString& name);
const View* findView(const QString& name);

QString createTableSql(const Table& table);
QString createViewSql(const View& view);
// Idempotent: a database made before the index gets it when opened.
QString createIndexSql(const Index& index);

}  // namespace ApplicationSchema
