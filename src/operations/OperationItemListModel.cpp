/*
 * Lists one operation's items from Rubro7Det as a query model. A per-kind column table supplies
 * both the SELECT list and the headers, so a name's position in columnsOf is also its model
 * column. The constructor attaches formatters and alignments by looking names up in that table,
 * and itemAt reads raw stored values back by the same names. headerData centres the headers
 * flagged in the table. The WHERE clause and its bound values both come from the service, so their
 * parameter numbering agrees.
 */
#include "operations/OperationItemListModel.h"

#include "operations/AmortizationText.h"
#include "operations/OperationItemService.h"

#include <QStringList>

namespace {

// The order of a kind's list fixes, all at once, the order of the SELECT columns, the headers and
// the model columns.
struct ListColumn {
    const char* column;  // the stored column, or an expression of it
    QString header;
    bool centred;
};

// Appends the given number of spaces to a UTF-8 header text.
QString padded(const char* text, int blanks) {
    return QString::fromUtf8(text) + QString(blanks, QLatin1Char(' '));
}

// Net amount to benefit, the same for the three kinds.
QList<ListColumn> amountColumns() {
    // Appended after the kind's own columns. The names are the same for every kind, so indexOf
    // finds them whatever the kind.
    return {
        {"ImporteNeto", QStringLiteral("Importe Neto Gravado de IVA / Exento"), false},
        {"TasaSinBene", QStringLiteral("% de Amort. sin benef. solic. "), false},
        {"CuotaSinBene", QStringLiteral("Cuota de Amort. sin benef. solic. $ "), false},
        {"TasaConBene", QStringLiteral("% de Amort. con benef. solicitado "), false},
        {"CuotaConBene", QStringLiteral("Cuota de Amort. con benef. solic. $"), false},
        {"VidaUtil", QStringLiteral("Vida útil del bien en años"), true},
        {"AnioAmorti", QStringLiteral("Años de amort. con beneficio "), true},
        {"BeneficioSoli", padded(" Beneficio solicitado  ", 50), false},
    };
}

QList<ListColumn> columnsOf(OperationItemKind kind) {
    switch (kind) {
        case OperationItemKind::Voucher:
            // Vouchers list identification, description, NCM and country before the eight amount
            // columns, twelve columns in all.
            return QList<ListColumn>{
                       {"Identificacion", QStringLiteral("Dato del Bien servicio u obra "), true},
                       {"Descripcion", padded(" Denominación  /  Descripción ", 150), false},
                       {"NCM", QStringLiteral(" Nomenclador Comun Mercosur "), true},
                       {"Pais", QStringLiteral(" Pais de Origen "), false},
                   } +
                   amountColumns();
        case OperationItemKind::Dispatch:
            // Dispatches store their item number in the PuntoVenta column, which is listed here
            // under the header " Item ".
            return QList<ListColumn>{
                       {"PosicionArancelaria", QStringLiteral("Posición Arancelaria"), true},
                       {"PuntoVenta", QStringLiteral(" Item "), false},
                       {"Identificacion", QStringLiteral("Dato del Bien servicio u obra "), true},
                       {"Descripcion", padded(" Denominación  /  Descripción ", 150), false},
                   } +
                   amountColumns();
        case OperationItemKind::Deposit:
            break;
    }
    // Deposits, and any value outside the enum, list only identification and description before
    // the amounts.
    return QList<ListColumn>{
               {"Identificacion", QStringLiteral("Dato del Bien servicio u obra"), true},
               {"Descripcion", padded(" Denominación  /  Descripción ", 80), false},
           } +
           amountColumns();
}

// itemsCondition numbers its placeholders from ?1, matching the itemsValues the constructor binds
// in the same order.
QString selectOf(OperationItemKind kind, const OperationItemService& service) {
    QStringList names;
    for (const ListColumn& column : columnsOf(kind))
        names << QString::fromLatin1(column.column);
    // Insertion order.
    return QStringLiteral("SELECT %1 FROM Rubro7Det WHERE %2 ORDER BY rowid")
        .arg(names.join(QStringLiteral(", ")), service.itemsCondition());
}

QStringList headersOf(OperationItemKind kind) {
    QStringList headers;
    for (const ListColumn& column : columnsOf(kind))
        headers << column.header;
    return headers;
}

// Rebuilds the kind's list on each call. Returns -1 when the kind has no such column, as for "NCM"
// on a dispatch.
int indexOf(OperationItemKind kind, const char* name) {
    const QList<ListColumn> columns = columnsOf(kind);
    for (int i = 0; i < columns.size(); ++i) {
        if (qstrcmp(columns.at(i).column, name) == 0)
            return i;
    }
    return -1;
}

// "00000000" shown as "0000.00.00".
QString mercosurCode(const QVariant& value) {
    const QString code = value.toString();
    // For example "84710300" is shown as "8471.03.00". A shorter text gives shorter or empty
    // pieces.
    return code.left(4) + QLatin1Char('.') + code.mid(4, 2) + QLatin1Char('.') + code.mid(6, 2);
}

}  // namespace

// The query, the headers and m_kind all take the kind from service.operation(), so they cannot
// disagree.
OperationItemListModel::OperationItemListModel(Database* db, const OperationItemService& service,
                                               QChar separadorDecimal, QObject* parent)
    : QueryModel(db, selectOf(service.operation().kind, service), service.itemsValues(),
                 headersOf(service.operation().kind), parent),
      m_kind(service.operation().kind) {
    // The separator is captured by value, so the formatter keeps working after the constructor
    // returns.
    auto twoDecimals = [separadorDecimal](const QVariant& value) {
        return AmortizationText::twoDecimalText(value.toDouble(), separadorDecimal);
    };
    auto whole = [](const QVariant& value) { return AmortizationText::wholeText(value.toDouble()); };
    // All six names come from amountColumns, so indexOf finds them for every kind.
    for (const char* name :
         {"ImporteNeto", "TasaSinBene", "CuotaSinBene", "TasaConBene", "CuotaConBene", "BeneficioSoli"}) {
        setFormatter(indexOf(m_kind, name), twoDecimals);
        setAlignment(indexOf(m_kind, name), Qt::AlignRight | Qt::AlignVCenter);
    }
    for (const char* name : {"VidaUtil", "AnioAmorti"}) {
        setFormatter(indexOf(m_kind, name), whole);
        setAlignment(indexOf(m_kind, name), Qt::AlignCenter);
    }
    // Only the voucher list has an NCM column.
    if (m_kind == OperationItemKind::Voucher)
        setFormatter(indexOf(m_kind, "NCM"), mercosurCode);
}

OperationItemRow OperationItemListModel::itemAt(int row) const {
    // Gives an empty text for a column the kind lacks, such as NCM and Pais for a dispatch or
    // PosicionArancelaria for a voucher.
    auto text = [&](const char* name) {
        const int column = indexOf(m_kind, name);
        return column < 0 ? QString() : rawValue(row, column).toString();
    };
    // Needs no -1 test, because every name it is given belongs to amountColumns and so exists for
    // every kind.
    auto number = [&](const char* name) { return rawValue(row, indexOf(m_kind, name)).toDouble(); };
    OperationItemRow item;
    item.identificacion = text("Identificacion");
    item.descripcion = text("Descripcion");
    item.ncm = text("NCM");
    item.pais = text("Pais");
    item.posicion = text("PosicionArancelaria");
    item.item = text("PuntoVenta");
    item.neto = number("ImporteNeto");
    item.tasaSin = number("TasaSinBene");
    item.cuotaSin = number("CuotaSinBene");
    item.tasaCon = number("TasaConBene");
    item.cuotaCon = number("CuotaConBene");
    item.vida = number("VidaUtil");
    item.anios = number("AnioAmorti");
    item.beneficio = number("BeneficioSoli");
    return item;
}

QVariant OperationItemListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Only the horizontal alignment role is answered here; every other request goes to QueryModel.
    if (role == Qt::TextAlignmentRole && orientation == Qt::Horizontal) {
        const QList<ListColumn> columns = columnsOf(m_kind);
        // Sections outside the list fall through to QueryModel.
        if (section >= 0 && section < columns.size())
            return QVariant::fromValue(columns.at(section).centred
                                           ? Qt::Alignment(Qt::AlignCenter)
                                           : Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    }
    return QueryModel::headerData(section, orientation, role);
}
