/*
 * Reads all the operation headers of an application, with their items, in one joined statement,
 * and builds the names that messages give an operation and an item. Each row holds the header
 * rowid, the header columns, the item rowid and the item columns. read walks the rows in rowid
 * order and starts a new operation whenever the header rowid changes.
 */
#include "operations/StoredOperations.h"

#include "operations/ItemMatch.h"
#include "startup/StartupRules.h"
#include "storage/ApplicationKey.h"
#include "storage/Database.h"
#include "storage/Statement.h"

#include <QStringList>

namespace {

// One column read into a row: a text or a number.
template <class Row>
struct Column {
    // rowOf fills the text member when it is set, and the number member otherwise.
    const char* name;
    QString Row::*text = nullptr;
    double Row::*number = nullptr;
};

// The order of this list is the order of the selected columns: after k1 at column 0, these fill
// columns 1 to 7.
const QList<Column<OperationHeader>> kHeaderColumns = {
    {"TipoComprobante", &OperationHeader::TipoComprobante},
    {"FechaComprobante", &OperationHeader::FechaComprobante},
    {"PuntoVenta", &OperationHeader::PuntoVenta},
    {"NroComprobante", &OperationHeader::NroComprobante},
    {"CuitEmisor", nullptr, &OperationHeader::CuitEmisor},
    {"DenoEmisor", &OperationHeader::DenoEmisor},
    {"ImpNetototal", nullptr, &OperationHeader::ImpNetototal},
};

// A dispatch item's number is kept in its PuntoVenta.
const QList<Column<OperationItemRow>> kItemColumns = {
    {"Identificacion", &OperationItemRow::identificacion},
    {"Descripcion", &OperationItemRow::descripcion},
    {"NCM", &OperationItemRow::ncm},
    {"Pais", &OperationItemRow::pais},
    {"PosicionArancelaria", &OperationItemRow::posicion},
    {"PuntoVenta", &OperationItemRow::item},
    {"ImporteNeto", nullptr, &OperationItemRow::neto},
    {"TasaSinBene", nullptr, &OperationItemRow::tasaSin},
    {"CuotaSinBene", nullptr, &OperationItemRow::cuotaSin},
    {"TasaConBene", nullptr, &OperationItemRow::tasaCon},
    {"CuotaConBene", nullptr, &OperationItemRow::cuotaCon},
    {"VidaUtil", nullptr, &OperationItemRow::vida},
    {"AnioAmorti", nullptr, &OperationItemRow::anios},
    {"BeneficioSoli", nullptr, &OperationItemRow::beneficio},
};

// Qualifies each name with the alias, so alias a gives "a.TipoComprobante, a.FechaComprobante,
// ...".
template <class Row>
QString columnList(const QList<Column<Row>>& columns, const QString& alias) {
    QStringList names;
    for (const Column<Row>& column : columns)
        names << alias + QLatin1Char('.') + QLatin1String(column.name);
    return names.join(QStringLiteral(", "));
}

// The row from the statement's columns from `first` on.
template <class Row>
Row rowOf(const Statement& st, const QList<Column<Row>>& columns, int first) {
    Row row;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        const Column<Row>& column = columns.at(i);
        if (column.text)
            row.*column.text = st.text(first + int(i));
        else
            row.*column.number = st.real(first + int(i));
    }
    return row;
}

Failure readFailure(const Database& db) {
    return {db.lastErrorCode(), QStringLiteral("Rubro7Cab"), db.lastError()};
}

}  // namespace

Outcome<QList<StoredOperation>> StoredOperations::read(Database& db, const ApplicationKey& key) {
    // The {match} and {headers} placeholders are left for ItemMatch::eachRule, which is given the
    // aliases a and b.
    const QString select =
        QStringLiteral(
            "SELECT a.rowid AS k1, %1, b.rowid AS k2, %2 FROM Rubro7Cab AS a LEFT JOIN Rubro7Det "
            "AS b ON {match} WHERE %3 AND {headers}")
            .arg(columnList(kHeaderColumns, QStringLiteral("a")),
                 columnList(kItemColumns, QStringLiteral("b")),
                 ApplicationKey::condition(1, QStringLiteral("a")));
    // Ordering by k1 keeps each header's rows together, which the grouping below relies on;
    // ordering by k2 keeps the items in stored order.
    Statement st = db.prepare(ItemMatch::eachRule(select, QStringLiteral("a"), QStringLiteral("b")) +
                              QStringLiteral(" ORDER BY k1, k2"));
    if (!st.isValid() || !st.bindAll(key.values()))
        return readFailure(db);
    // k1 plus seven header columns put k2 at column 8, and the first item column at 9.
    const int itemRowid = 1 + int(kHeaderColumns.size());
    QList<StoredOperation> operations;
    qint64 header = -1;
    while (st.next()) {
        // A header rowid that differs from the previous row's starts the next operation.
        if (operations.isEmpty() || st.integer(0) != header) {
            header = st.integer(0);
            operations << StoredOperation{rowOf(st, kHeaderColumns, 1), {}};
        }
        // The LEFT JOIN gives a null k2 for a header without items, so that header keeps an empty
        // list.
        if (!st.isNull(itemRowid))
            operations.last().items << rowOf(st, kItemColumns, itemRowid + 1);
    }
    // A step that fails partway through returns the failure, and the rows read so far are
    // discarded.
    if (st.hasFailed())
        return readFailure(db);
    return operations;
}

QString StoredOperations::operationName(OperationKind kind, const OperationHeader& header) {
    // A CUIT of 0 leaves out the emisor part.
    const QString emisor =
        header.CuitEmisor == 0 ? QString() : QStringLiteral(", emisor ") + dashedCuit(header.CuitEmisor);
    switch (kind) {
        case OperationKind::Vouchers:
            return QStringLiteral("Comprobante %1 %2-%3")
                       .arg(header.TipoComprobante, header.PuntoVenta, header.NroComprobante) +
                   emisor;
        case OperationKind::Dispatches:
            return QStringLiteral("Despacho %1").arg(header.NroComprobante) + emisor;
        case OperationKind::Deposits:
            break;
    }
    // Deposits, and any kind the switch does not list, get this name, which has no emisor part.
    return QStringLiteral("Depósito %1").arg(header.NroComprobante);
}

QString StoredOperations::itemName(const QString& operation, int ordinal, const OperationItemRow& item) {
    return QStringLiteral("%1, ítem %2 (%3)").arg(operation).arg(ordinal).arg(item.descripcion.trimmed());
}
