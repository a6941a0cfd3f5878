/*
 * Builds the template columns of each kind, once and on first use. field() writes each column's
 * user-facing rule from its type and width; lettered() replaces that rule for codes that may hold
 * letters. Every kind's list ends with the same five item figures. of() returns references to
 * function-local statics, so all callers share one list per kind. comparable() gives the form in
 * which sheet captions are matched against these captions.
 */
#include "import/SheetColumns.h"

namespace {

using Type = SheetField::Type;

SheetField field(int orden, const char* caption, Type type, int width, const char* example) {
    // The rule starts empty and the switch fills it from the type. A Code of width 11 reads "hasta
    // 11 dígitos", and a Text rule likewise carries its width.
    SheetField f{orden, QString::fromUtf8(caption), type, width, {}, QString::fromUtf8(example)};
    switch (type) {
        case Type::Code:
            f.rule = QStringLiteral(
                         "Número entero de hasta %1 dígitos, sin puntos ni guiones; los ceros a la "
                         "izquierda pueden omitirse.")
                         .arg(width);
            break;
        case Type::Date:
            f.rule = QStringLiteral("Fecha: una celda de fecha o un texto dd/mm/aaaa o aaaa-mm-dd.");
            break;
        case Type::Amount:
            f.rule = QStringLiteral("Importe en pesos con hasta dos decimales, mayor que cero.");
            break;
        case Type::Rate:
            f.rule =
                QStringLiteral("Porcentaje con hasta dos decimales: 10 es el 10 %, 33,33 es el 33,33 %.");
            break;
        case Type::Text:
            f.rule = QStringLiteral("Texto de hasta %1 caracteres.").arg(width);
            break;
    }
    return f;
}

// Codes that hold letters too: a number typed in them is still padded with zeros.
SheetField lettered(SheetField f, const char* rule) {
    f.rule = QString::fromUtf8(rule);
    return f;
}

// The item's figures that close every kind's record: its net amount and its amortization.
QList<SheetField> itemFigures(int first, const char* net) {
    return {
        field(first, "Importe neto gravado del ítem", Type::Amount, 15, net),
        field(first + 1, "% amortización sin beneficio", Type::Rate, 5, "10.00"),
        field(first + 2, "% amortización con beneficio", Type::Rate, 5, "20.00"),
        field(first + 3, "Vida útil (años)", Type::Code, 2, "10"),
        field(first + 4, "Años de amortización con beneficio", Type::Code, 2, "5"),
    };
}

QList<SheetField> vouchers() {
    // Sixteen fields in all: eleven of the voucher itself plus the item figures.
    return QList<SheetField>{
               field(1, "Tipo de comprobante", Type::Code, 2, "01"),
               field(2, "Fecha del comprobante", Type::Date, 8, "10/03/2020"),
               field(3, "Punto de venta", Type::Code, 4, "0001"),
               field(4, "Número de comprobante", Type::Code, 20, "123"),
               field(5, "CUIT del emisor", Type::Code, 11, "30712345671"),
               field(6, "Apellido y nombre o denominación del emisor", Type::Text, 40, "ACME SA"),
               field(7, "Identificación del bien", Type::Code, 1, "1"),
               field(8, "Descripción del bien", Type::Text, 60, "TORNO CNC"),
               field(9, "Nomenclatura Común del Mercosur (NCM)", Type::Code, 8, "84581100"),
               field(10, "Código de país", Type::Text, 2, "AR"),
               field(11, "Importe neto gravado total", Type::Amount, 15, "1000.00"),
           } +
           itemFigures(12, "1000.00");
}

QList<SheetField> dispatches() {
    // Fourteen fields: nine of the dispatch plus the item figures. The dispatch number and tariff
    // position keep type Code but take a rule of their own.
    return QList<SheetField>{
               field(1, "Fecha del despacho", Type::Date, 8, "20/05/2020"),
               lettered(field(2, "Número de despacho", Type::Code, 16, "08073IC05001234P"),
                        "Los 16 caracteres del despacho: año, aduana, destinación, número y verificador."),
               lettered(field(3, "Posición arancelaria", Type::Code, 12, "84713012000B"),
                        "Los 11 dígitos y la letra de control, sin puntos."),
               field(4, "Número de ítem", Type::Code, 4, "1"),
               field(5, "CUIT del país de origen", Type::Code, 11, "50000000016"),
               field(6, "Apellido y nombre o denominación del emisor", Type::Text, 40, "PROVEEDOR URUGUAYO"),
               field(7, "Importe neto gravado total", Type::Amount, 15, "2000.00"),
               field(8, "Identificación del bien", Type::Code, 1, "1"),
               field(9, "Descripción del bien", Type::Text, 60, "CALDERA"),
           } +
           itemFigures(10, "2000.00");
}

QList<SheetField> deposits() {
    // Ten fields: five of the deposit plus the item figures.
    return QList<SheetField>{
               field(1, "Fecha del depósito", Type::Date, 8, "01/04/2020"),
               field(2, "Número de depósito", Type::Code, 20, "123"),
               field(3, "Importe neto gravado total", Type::Amount, 15, "300.50"),
               field(4, "Identificación del servicio", Type::Code, 1, "1"),
               field(5, "Nombre o descripción del servicio", Type::Text, 60, "ASESORIA TECNICA"),
           } +
           itemFigures(6, "300.50");
}

}  // namespace

namespace SheetColumns {

const QList<SheetField>& of(ImportKind kind) {
    // Function-local statics are built once, on the first call, and C++ makes that first
    // initialization thread-safe.
    static const QList<SheetField> kVouchers = vouchers();
    static const QList<SheetField> kDispatches = dispatches();
    static const QList<SheetField> kDeposits = deposits();
    switch (kind) {
        case ImportKind::Dispatches:
            return kDispatches;
        case ImportKind::Deposits:
            return kDeposits;
        case ImportKind::Vouchers:
            // Vouchers break out to the shared return, so any value outside the listed enumerators
            // also gets the voucher list.
            break;
    }
    return kVouchers;
}

QString comparable(const QString& caption) {
    // Decomposition splits an accented letter into its base letter and a combining mark, which the
    // loop then drops. For example, "Vida útil (años)" becomes "vidautil(anos)": spaces go,
    // accents go, letters are case-folded and the parentheses stay.
    const QString decomposed = caption.normalized(QString::NormalizationForm_D);
    QString kept;
    kept.reserve(decomposed.size());
    for (const QChar c : decomposed)
        if (!c.isMark() && !c.isSpace())
            kept += c.toCaseFolded();
    return kept;
}

}  // namespace SheetColumns
