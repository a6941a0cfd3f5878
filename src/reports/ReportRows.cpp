/*
 * Reads every column of one table or view into memory for a report, building a single SELECT from
 * the database's own spelling of the source and column names. The source is found without regard
 * to case, its columns come from a statement that reads no row, and the selection and sort names
 * are matched against those columns before any SQL uses them. Selection values go in as numbered
 * parameters in their order, and the caller's progress callback is asked between rows so that a
 * long read can be stopped.
 */
#include "reports/ReportRows.h"

#include "reports/ReportCode.h"
#include "storage/Database.h"
#include "storage/Statement.h"

namespace {

// Doubles each double quote and wraps the name in double quotes, so a"b becomes "a""b" and can
// never close the identifier early.
QString quoted(const QString& identifier) {
    QString text = identifier;
    text.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// The name as the database spells it, or empty when no table or view has it.
QString storedName(Database& db, const QString& source) {
    // COLLATE NOCASE lets a template that says consultarubro7 find ConsultaRubro7, and the stored
    // spelling is used from then on.
    auto stmt = db.prepare(
        QStringLiteral("SELECT name FROM sqlite_master WHERE type IN ('table', 'view') AND name = ?1 "
                       "COLLATE NOCASE"));
    stmt.bind(1, source);
    return stmt.next() ? stmt.text(0) : QString();
}

// Answers the spelling of the source's column, so a selection or sort name in any case is replaced
// by a name that certainly exists.
QString columnNamed(const QStringList& columns, const QString& wanted) {
    for (const QString& column : columns)
        if (column.compare(wanted, Qt::CaseInsensitive) == 0)
            return column;
    return {};
}

Failure readFailure(const Database& db, const QString& source) {
    return Failure{ReportCode::CannotOpenDatabase, source, db.lastError()};
}

}  // namespace

Outcome<ReportRows> ReportRows::read(Database& db, const QString& source,
                                     const QList<ReportCondition>& selection,
                                     const QList<ReportSortField>& sort,
                                     const std::function<bool()>& progress) {
    const QString name = storedName(db, source);
    if (name.isEmpty())
        return Failure{ReportCode::MissingTable, source,
                       QStringLiteral("No se encuentra la tabla o consulta %1.").arg(source)};
    // The name has already been matched in sqlite_master and is quoted, so it cannot carry other
    // SQL.
    const QString from = QStringLiteral("SELECT * FROM %1").arg(quoted(name));
    QStringList columns;
    {
        // LIMIT 0 prepares the statement only to learn the column names and count; it reads no
        // row.
        auto probe = db.prepare(from + QStringLiteral(" LIMIT 0"));
        if (!probe.isValid())
            return readFailure(db, name);
        for (int i = 0; i < probe.columnCount(); ++i)
            columns << probe.columnName(i);
    }

    QStringList where;
    QVariantList values;
    // A condition on a column the source does not have fails with code 20515, before anything is
    // read.
    for (const ReportCondition& condition : selection) {
        const QString column = columnNamed(columns, condition.column);
        if (column.isEmpty())
            return Failure{ReportCode::FormulaText, name,
                           QStringLiteral("La selección nombra la columna %1, que %2 no tiene.")
                               .arg(condition.column, name)};
        // The value is appended first, so its placeholder number is its place in `values`: the
        // first condition is ?1 and the second is ?2.
        values << condition.value;
        where << QStringLiteral("%1 = ?%2").arg(quoted(column)).arg(values.size());
    }
    QStringList order;
    for (const ReportSortField& field : sort) {
        const QString column = columnNamed(columns, field.column);
        if (column.isEmpty())
            return Failure{
                ReportCode::InvalidSortField, name,
                QStringLiteral("El orden nombra la columna %1, que %2 no tiene.").arg(field.column, name)};
        order << quoted(column) + (field.ascending ? QStringLiteral(" ASC") : QStringLiteral(" DESC"));
    }

    QString sql = from;
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    if (!order.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", "));
    auto stmt = db.prepare(sql);
    // bindAll hands the values over in the same order as the ?n placeholders were numbered.
    if (!stmt.isValid() || !stmt.bindAll(values))
        return readFailure(db, name);

    ReportRows result;
    result.columns = columns;
    while (stmt.next()) {
        QVariantList row;
        row.reserve(columns.size());
        for (int i = 0; i < columns.size(); ++i)
            row << stmt.value(i);
        result.rows << row;
        // The callback is asked once every 200 rows (at 200, 400, ...). A source of 150 rows never
        // asks it, so it cannot stop such a read.
        if (progress && result.rows.size() % 200 == 0 && !progress())
            return Failure{ReportCode::Cancelled, name, QStringLiteral("Lectura cancelada.")};
    }
    // next() also gives false when a step fails, so this check tells a failed read apart from the
    // end of the rows.
    if (stmt.hasFailed())
        return readFailure(db, name);
    return result;
}
