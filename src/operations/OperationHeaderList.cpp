/*
 * Builds the grid model of one kind's header screen. columnsOf chooses the shown columns, and
 * selectOf, headersOf and valuesOf turn them into the query, the header texts and the bound values
 * handed to QueryModel. The select appends the kStored columns after the shown ones, so each row
 * holds m_shown formatted cells followed by raw values that header() reads by offset. The
 * constructor then attaches a formatter for each column's format and records which headers are
 * centred, for headerData.
 */
#include "operations/OperationHeaderList.h"

#include "operations/AmortizationText.h"
#include "operations/VoucherNumberText.h"
#include "storage/ApplicationKey.h"

namespace {

// The stored columns read after the shown ones, in OperationHeader's order.
const QString kStored = QStringLiteral(
    "TipoComprobante, FechaComprobante, PuntoVenta, NroComprobante, CuitEmisor, DenoEmisor, ImpNetototal");
// Must equal the number of names in kStored: headersOf adds this many blank headers, and header()
// reads offsets 0 to 6 after the shown columns.
constexpr int kStoredColumns = 7;

struct Column {
    QString expression;
    QString header;
    bool centred;
    // How a cell's value becomes text; AsStored columns get no formatter.
    enum Format { AsStored, Date, VoucherNumber, Cuit, Amount } format;
};

// A header text widened by trailing blanks, which widen its column.
QString widened(const QString& text, int blanks) {
    // For example, widened("Nº de Despacho", 30) appends 30 blanks to the text.
    return text + QString(blanks, QLatin1Char(' '));
}

QList<Column> columnsOf(OperationKind kind) {
    // Only this column's expression is reused; each kind gives its own header text for the date.
    const Column date{QStringLiteral("FechaComprobante"), QString(), true, Column::Date};
    const Column total{QStringLiteral("ImpNetototal"), QStringLiteral("Importe Neto Gravado Total"), false,
                       Column::Amount};
    switch (kind) {
        case OperationKind::Vouchers:
            // The number column joins point of sale and number with a dash in SQL, giving
            // "0001-00000123", which shownPointAndNumber splits again.
            return {
                {QStringLiteral("TipoComprobante"), QStringLiteral("Tipo Comprobante"), true,
                 Column::AsStored},
                {date.expression, QStringLiteral("Fecha Comprobante"), true, Column::Date},
                {QStringLiteral("PuntoVenta || '-' || NroComprobante"),
                 widened(QStringLiteral("Nº Comprobante"), 30), true, Column::VoucherNumber},
                {QStringLiteral("CuitEmisor"), QStringLiteral("C.U.I.T. Proveedor"), true, Column::Cuit},
                {QStringLiteral("DenoEmisor"), widened(QStringLiteral("Razon Social del Proveedor"), 85),
                 false, Column::AsStored},
                total,
            };
        case OperationKind::Dispatches:
            return {
                {date.expression, QStringLiteral("Fecha Despacho"), true, Column::Date},
                {QStringLiteral("NroComprobante"), widened(QStringLiteral("Nº de Despacho"), 30), true,
                 Column::AsStored},
                {QStringLiteral("CuitEmisor"), QStringLiteral("C.U.I.T. Pais de Origen"), true, Column::Cuit},
                {QStringLiteral("DenoEmisor"), widened(QStringLiteral("Razon Social del Emisor"), 85), false,
                 Column::AsStored},
                total,
            };
        case OperationKind::Deposits:
            break;
    }
    // Deposits, and any value no case returns, show no CUIT or name columns; completeRow fills
    // those columns from the taxpayer.
    return {
        {date.expression, widened(QStringLiteral("Fecha Depósito"), 15), true, Column::Date},
        {QStringLiteral("NroComprobante"), widened(QStringLiteral("Nº de Depósito"), 33), true,
         Column::AsStored},
        {total.expression, widened(total.header, 15), false, Column::Amount},
    };
}

// The key binds ?1 to ?3 and the kind's type condition starts at ?4, matching the order of
// valuesOf.
QString selectOf(const QList<Column>& columns, const OperationHeaderKind& kind) {
    QStringList expressions;
    for (const Column& column : columns)
        expressions << column.expression;
    // Rows come in the order they were stored.
    return QStringLiteral("SELECT %1, %2 FROM Rubro7Cab WHERE %3 AND %4 ORDER BY rowid")
        .arg(expressions.join(QStringLiteral(", ")), kStored, ApplicationKey::condition(1),
             kind.typeCondition(4));
}

QStringList headersOf(const QList<Column>& columns) {
    QStringList headers;
    for (const Column& column : columns)
        headers << column.header;
    // One empty header per stored column, so the header list covers every column of the select.
    for (int i = 0; i < kStoredColumns; ++i)
        headers << QString();
    return headers;
}

QVariantList valuesOf(const ApplicationKey& key, const OperationHeaderKind& kind) {
    // The key's values first, then the type values, in the order of selectOf's placeholders.
    QVariantList values = key.values();
    values << kind.typeValues();
    return values;
}

// The stored ddmmyyyy date shown as dd/mm/yyyy.
QString shownDate(const QVariant& value) {
    const QString text = value.toString();
    // Text of any length other than eight is shown as stored; otherwise ddmmyyyy gets two slashes
    // inserted.
    if (text.size() != 8)
        return text;
    return text.left(2) + QLatin1Char('/') + text.mid(2, 2) + QLatin1Char('/') + text.mid(4);
}

// "pppp-nnnnnnnn", the number as a typed one is shown.
QString shownPointAndNumber(const QVariant& value) {
    const QString text = value.toString();
    const qsizetype dash = text.indexOf(QLatin1Char('-'));
    // Only the part after the first dash goes through shownVoucherNumber; text without a dash is
    // shown unchanged.
    return dash < 0 ? text : text.left(dash + 1) + shownVoucherNumber(text.mid(dash + 1));
}

QString shownCuit(const QVariant& value) {
    // The CUIT is stored as a real. Converting it to a 64-bit integer prints it with no decimals
    // or exponent, and without padding it to 11 digits.
    return QString::number(qint64(value.toDouble()));
}

}  // namespace

OperationHeaderList::OperationHeaderList(Database* db, OperationKind kind, const ApplicationKey& key,
                                         QChar decimalSeparator, QObject* parent)
    : QueryModel(db, selectOf(columnsOf(kind), OperationHeaderKind::of(kind)),
                 valuesOf(key, OperationHeaderKind::of(kind)), headersOf(columnsOf(kind)), parent) {
    const QList<Column> columns = columnsOf(kind);
    // The count of shown columns, which is also the offset where header() finds the first stored
    // column.
    m_shown = int(columns.size());
    for (int i = 0; i < m_shown; ++i) {
        const Column& column = columns.at(i);
        m_centredHeaders.push_back(column.centred);
        switch (column.format) {
            case Column::AsStored:
                break;
            case Column::Date:
                setFormatter(i, shownDate);
                break;
            case Column::VoucherNumber:
                setFormatter(i, shownPointAndNumber);
                break;
            case Column::Cuit:
                setFormatter(i, shownCuit);
                break;
            case Column::Amount:
                // The separator is captured by value, so the formatter keeps the one given at
                // construction.
                setFormatter(i, [decimalSeparator](const QVariant& value) {
                    return AmortizationText::twoDecimalText(value.toDouble(), decimalSeparator);
                });
                // Only amounts are right-aligned.
                setAlignment(i, Qt::AlignRight | Qt::AlignVCenter);
                break;
        }
    }
}

OperationHeader OperationHeaderList::header(int row) const {
    OperationHeader header;
    // A row outside the list gives a default OperationHeader, with empty texts and zero CUIT and
    // total.
    if (row < 0 || row >= rowCount())
        return header;
    const int first = m_shown;
    // Offsets follow kStored: type, date, point of sale, number, CUIT, name, total.
    header.TipoComprobante = rawValue(row, first).toString();
    header.FechaComprobante = rawValue(row, first + 1).toString();
    header.PuntoVenta = rawValue(row, first + 2).toString();
    header.NroComprobante = rawValue(row, first + 3).toString();
    header.CuitEmisor = rawValue(row, first + 4).toDouble();
    header.DenoEmisor = rawValue(row, first + 5).toString();
    header.ImpNetototal = rawValue(row, first + 6).toDouble();
    return header;
}

QVariant OperationHeaderList::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role == Qt::TextAlignmentRole && orientation == Qt::Horizontal) {
        // Negative sections and sections past the shown ones, which are the hidden stored columns,
        // are left-aligned.
        const bool centred =
            section >= 0 && section < int(m_centredHeaders.size()) && m_centredHeaders.at(section);
        return QVariant::fromValue(
            Qt::Alignment(centred ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter));
    }
    // Other roles and the vertical header are answered by QueryModel.
    return QueryModel::headerData(section, orientation, role);
}
