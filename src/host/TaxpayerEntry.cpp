/*
 * Checks a typed taxpayer registration and, when it passes, copies it trimmed into the
 * HostWriter::Taxpayer the writer takes. On the first problem it returns only the message and the
 * field to point at, with the taxpayer left unfilled.
 */
#include "host/TaxpayerEntry.h"

namespace {

// A failed result: the non-empty problem makes ok() false, and field names the entry the user must
// correct.
TaxpayerEntry::Checked refused(TaxpayerEntry::Field field, const QString& problem) {
    TaxpayerEntry::Checked checked;
    checked.field = field;
    checked.problem = problem;
    return checked;
}

}  // namespace

TaxpayerEntry::Checked TaxpayerEntry::check() const {
    using Field = TaxpayerEntry::Field;
    // The checks run in a fixed order (CUIT, name, closing month), so only the first problem found
    // is reported.
    if (cuit.trimmed().isEmpty())
        return refused(Field::Cuit, QStringLiteral("Falta la CUIT del contribuyente."));
    if (name.trimmed().isEmpty())
        return refused(Field::Name, QStringLiteral("Falta el nombre del contribuyente."));
    Checked checked;
    // Only a non-empty month is parsed: "7" gives 7, while "0", "13" or "x" are refused.
    if (!closingMonth.trimmed().isEmpty()) {
        bool numeric = false;
        checked.taxpayer.closingMonth = closingMonth.trimmed().toInt(&numeric);
        if (!numeric || checked.taxpayer.closingMonth < 1 || checked.taxpayer.closingMonth > 12)
            return refused(Field::ClosingMonth,
                           QStringLiteral("El mes de cierre debe ser un número de 1 a 12."));
    }
    checked.taxpayer.cuit = cuit.trimmed();
    checked.taxpayer.name = name.trimmed();
    checked.taxpayer.withDomicile = withDomicile;
    checked.taxpayer.street = street.trimmed();
    checked.taxpayer.number = number.trimmed();
    checked.taxpayer.locality = locality.trimmed();
    checked.taxpayer.postalCode = postalCode.trimmed();
    checked.taxpayer.province = province.trimmed();
    checked.taxpayer.withActivity = withActivity;
    return checked;
}
