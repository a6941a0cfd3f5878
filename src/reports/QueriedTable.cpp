/*
 * Builds the viewer's view of one reference table. read asks the reference data for the table's
 * query rows, keeps the query's column names and rows, and picks the grid columns by whether the
 * query has the third field; unread gives the same kind of grid with no rows. cell finds a value
 * by matching a grid column's field against the query's column names.
 */
#include "reports/QueriedTable.h"

#include "storage/ReferenceData.h"

namespace {

// The query column whose presence adds the third grid column; read checks for it without regard to
// case.
const QString kThirdField = QStringLiteral("SumRes");

}  // namespace

QList<QueriedTable::Column> QueriedTable::definoGrilla(bool withThird, const QList<Column>& previous) {
    QList<Column> grid = {
        {QStringLiteral("Código"), QStringLiteral("CODIGO"), 1100, true, true},
        {QStringLiteral("Descripción"), QStringLiteral("DESCRIPCION"), 5500, false, true},
    };
    if (withThird)
        grid << Column{QStringLiteral("Suma / Resta"), kThirdField, 1800, false, true};
    else if (previous.size() > 2)
        grid << Column{previous.at(2).caption, previous.at(2).field, previous.at(2).widthTwips, false, false};
    return grid;
}

Outcome<QueriedTable> QueriedTable::read(const ReferenceData& reference, const QString& name,
                                         const QList<Column>& previous) {
    const Outcome<ReferenceData::Rows> read = reference.viewerRows(name);
    if (!read.ok())
        return read.passOn<QueriedTable>();
    QueriedTable table;
    table.name = name;
    table.fields = read->columns;
    table.rows = read->rows;
    table.columns = definoGrilla(read->columns.contains(kThirdField, Qt::CaseInsensitive), previous);
    return table;
}

QueriedTable QueriedTable::unread(const QString& name, const QList<Column>& previous) {
    QueriedTable table;
    table.name = name;
    table.columns = definoGrilla(false, previous);
    return table;
}

QVariant QueriedTable::cell(int row, const Column& column) const {
    for (int i = 0; i < fields.size(); ++i)
        if (fields.at(i).compare(column.field, Qt::CaseInsensitive) == 0)
            return rows.at(row).value(i);
    return {};
}
