/*
 * Holds the fixed rules of the three import kinds as three constant ImportKindRules tables, and
 * answers questions about them. of() maps a kind to its table; fromCode() finds a kind by its
 * code. typeCondition() and typeValues() are used as a pair: the first writes the SQL filter on
 * TipoComprobante with one placeholder per type, and the second gives the values to bind to those
 * placeholders in the same order. checksDuplicates() picks the voucher types the duplicate checks
 * cover, and replacementWarning() joins the two warning lines with the kind's line break.
 */
#include "import/ImportKind.h"

#include "import/DepositRecordChecks.h"
#include "import/DispatchRecordChecks.h"
#include "import/VoucherRecordChecks.h"
#include "storage/SqlText.h"

namespace {

// Vouchers and deposits split the replacement warning with a bare carriage return, while
// dispatches use CR LF.
const QString kCr = QStringLiteral("\r");
const QString kCrLf = QStringLiteral("\r\n");
const QString kNoExiste = QStringLiteral("No existe el archivo a importar.");

// Deposits carry the point of sale "0000", so the voucher order is also theirs (issuer, type, number).
const QStringList kVoucherOrder = {QStringLiteral("CuitEmisor"), QStringLiteral("TipoComprobante"),
                                   QStringLiteral("PuntoVenta"), QStringLiteral("NroComprobante"),
                                   QStringLiteral("Descripcion")};
// Vouchers also key their headers on date and point of sale, so a change in either opens a new
// header. kOtherKey leaves both out.
const QStringList kVoucherKey = {QStringLiteral("TipoComprobante"), QStringLiteral("FechaComprobante"),
                                 QStringLiteral("PuntoVenta"), QStringLiteral("NroComprobante"),
                                 QStringLiteral("CuitEmisor")};
// A dispatch's items are told apart by tariff position and item number (carried in the point of sale).
const QStringList kDispatchOrder = {QStringLiteral("CuitEmisor"), QStringLiteral("TipoComprobante"),
                                    QStringLiteral("NroComprobante"), QStringLiteral("PosicionArancelaria"),
                                    QStringLiteral("PuntoVenta")};
const QStringList kOtherKey = {QStringLiteral("TipoComprobante"), QStringLiteral("NroComprobante"),
                               QStringLiteral("CuitEmisor")};

// These are the constants written into item columns in place of the staged values.
const QString kOchoCeros = QStringLiteral("00000000");
const QString kCuatroCeros = QStringLiteral("0000");
const QString kDosBlancos = QStringLiteral("  ");

// The aggregate is positional, in field order. Vouchers have code "7" and 16 fields, and their
// types are excluded: a voucher is any stored operation that is not a dispatch (66) or a deposit
// (67). The header point of sale is empty, so the staged point of sale is used, and
// PosicionArancelaria is written as eight zeros.
const ImportKindRules kVouchers{
    ImportKind::Vouchers,
    QStringLiteral("7"),
    16,
    true,
    {QStringLiteral("66"), QStringLiteral("67")},
    kCr,
    kNoExiste,
    false,
    kVoucherOrder,
    4,
    kVoucherKey,
    {},
    {{QStringLiteral("PosicionArancelaria"), kOchoCeros}},
    &VoucherRecordChecks::check,
};

// Dispatches are only type 66. They empty the findings table before the file check, and their
// headers take "0000" as point of sale, because the staged point of sale carries the item number.
const ImportKindRules kDispatches{
    ImportKind::Dispatches,
    QStringLiteral("71"),
    14,
    false,
    {QStringLiteral("66")},
    kCrLf,
    QStringLiteral("El archivo indicado no existe."),
    true,
    kDispatchOrder,
    3,
    kOtherKey,
    kCuatroCeros,
    {{QStringLiteral("NCM"), kOchoCeros}, {QStringLiteral("Pais"), kDosBlancos}},
    &DispatchRecordChecks::check,
};

// Deposits are only type 67. Their items get fixed zeros for point of sale, item, tariff and NCM,
// blanks for country, and the taxpayer's own CUIT in place of the issuer.
const ImportKindRules kDeposits{
    ImportKind::Deposits,
    QStringLiteral("72"),
    10,
    false,
    {QStringLiteral("67")},
    kCr,
    kNoExiste,
    false,
    kVoucherOrder,
    4,
    kOtherKey,
    kCuatroCeros,
    {{QStringLiteral("PuntoVenta"), kCuatroCeros},
     {QStringLiteral("CuitEmisor"), QStringLiteral("CUIT")},
     {QStringLiteral("Item"), kCuatroCeros},
     {QStringLiteral("PosicionArancelaria"), kOchoCeros},
     {QStringLiteral("NCM"), kOchoCeros},
     {QStringLiteral("Pais"), kDosBlancos}},
    &DepositRecordChecks::check,
};

}  // namespace

// Vouchers, and any value outside the three listed, fall through to the voucher table.
const ImportKindRules& ImportKindRules::of(ImportKind kind) {
    switch (kind) {
        case ImportKind::Dispatches:
            return kDispatches;
        case ImportKind::Deposits:
            return kDeposits;
        case ImportKind::Vouchers:
            break;
    }
    return kVouchers;
}

// The code is trimmed before comparing, so " 71 " gives Dispatches. A code that matches no kind
// gives nothing.
std::optional<ImportKind> ImportKindRules::fromCode(const QString& code) {
    for (ImportKind kind : {ImportKind::Vouchers, ImportKind::Dispatches, ImportKind::Deposits})
        if (of(kind).code == code.trimmed())
            return kind;
    return std::nullopt;
}

// With no alias the bare column is used; alias "c" gives "c.TipoComprobante". Vouchers produce NOT
// IN with two placeholders numbered from firstParameter, while dispatches and deposits produce IN
// with one.
QString ImportKindRules::typeCondition(int firstParameter, const QString& alias) const {
    const QString column = alias.isEmpty() ? QStringLiteral("TipoComprobante") : alias + ".TipoComprobante";
    return column + (typesExcluded ? QStringLiteral(" NOT IN (") : QStringLiteral(" IN (")) +
           SqlText::parameters(int(types.size()), firstParameter) + QLatin1Char(')');
}

// The values follow the order of `types`, which is the order of the placeholders typeCondition()
// writes.
QVariantList ImportKindRules::typeValues() const {
    QVariantList values;
    for (const QString& type : types)
        values << type;
    return values;
}

// Vouchers use a wider list than their own excluded types, so 84, 85 and 86 are also left out of
// the checks. Other kinds check membership: for dispatches "66" is true and "67" is false.
bool ImportKindRules::checksDuplicates(const QString& tipoComprobante) const {
    // Vouchers leave out dispatches, deposits and the types 84, 85 and 86.
    static const QStringList voucherExclusions = {QStringLiteral("66"), QStringLiteral("67"),
                                                  QStringLiteral("84"), QStringLiteral("85"),
                                                  QStringLiteral("86")};
    if (kind == ImportKind::Vouchers)
        return !voucherExclusions.contains(tipoComprobante);
    return types.contains(tipoComprobante);
}

QString ImportKindRules::replacementWarning() const {
    return QStringLiteral("Ya existe información cargada para el período: ") + warningBreak +
           QStringLiteral("El proceso de importación la reemplazará en su totalidad.");
}
