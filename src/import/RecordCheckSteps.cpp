/*
 * Runs the record checks shared by several kinds. Each function reads cut field texts and appends
 * its findings to the caller's list in a fixed order. amortizacion also fills the staged record
 * from the amortization check's result. Every numeric test goes through ImportFields::numero, so a
 * text it cannot read gets the "not numeric" finding and no further checks on that field.
 */
#include "import/RecordCheckSteps.h"

#include "import/ImportFields.h"
#include "import/ImportLookups.h"

namespace RecordCheckSteps {

void fecha(const QString& campo, const DateTexts& texts, bool full, const QString& fechaPresentacion,
           QStringList& findings) {
    // A non-numeric date gets only that finding, and the range checks below need a number, so the
    // function stops here.
    if (!ImportFields::numero(campo)) {
        findings << texts.noNumerica;
        return;
    }
    if (!full)
        return;
    const qint64 fecha = ImportFields::fechaComparable(campo);
    // At most one range finding is added, tested in this order: invalid, before the minimum, after
    // the filing date. The filing date is read by a different comparable-value reader than the
    // record's date.
    if (!ImportFields::FechaValida(campo))
        findings << texts.invalida;
    else if (fecha < ImportFields::FechaMinima)
        findings << texts.anterior;
    else if (fecha > ImportFields::fechaInvertidaComparable(fechaPresentacion))
        findings << texts.posterior;
}

void identificacion(const QString& campo, ImportLookups& lookups, QStringList& findings) {
    const std::optional<double> valor = ImportFields::numero(campo);
    // The look-up runs only for a nonzero number, so non-numeric or zero codes never reach the
    // reference data.
    if (!valor)
        findings << QStringLiteral("La Identificación no es numérica");
    else if (*valor == 0)
        findings << QStringLiteral("La Identificación no puede ser igual a 0(Cero)");
    else if (!lookups.identificacion(campo))
        findings << QStringLiteral("La Identificación indicada es Inexistente");
}

void importesDocumento(const QString& total, const QString& item, QStringList& findings) {
    const std::optional<double> valorTotal = ImportFields::numero(total);
    // Both amounts are always checked, so one record can get two findings. Item above total is
    // judged only when the total was a usable nonzero number.
    bool totalUsable = false;
    if (!valorTotal)
        findings << QStringLiteral("El campo Importe Neto Gravado Total en $ no es numérico");
    else if (*valorTotal == 0)
        findings << QStringLiteral("Importe Neto Gravado Total en $ es menor o igual a 0(Cero)");
    else
        totalUsable = true;
    const std::optional<double> valorItem = ImportFields::numero(item);
    if (!valorItem)
        findings << QStringLiteral("El campo Importe Neto Gravado de IVA en $ no es numérico");
    else if (*valorItem == 0)
        findings << QStringLiteral("El Importe Neto Gravado de IVA en $ es menor o igual a 0(Cero)");
    else if (totalUsable && *valorItem > *valorTotal)
        findings << QStringLiteral(
            "El Importe Neto Gravado de IVA no puede ser mayor al Importe Neto Gravado Total del Doc. de "
            "Importación");
}

void amortizacion(const QString& tasaSin, const QString& tasaCon, const QString& vida, const QString& anios,
                  const QString& item, const AmortizationImportChecks::Options& options, RecordOutcome& out) {
    AmortizationImportChecks::Fields fields;
    fields.tasaSin = tasaSin;
    fields.tasaCon = tasaCon;
    fields.vida = vida;
    fields.anios = anios;
    // An item that numero cannot read passes as 0, and the conversion drops any fraction.
    fields.netoCentavos = qint64(ImportFields::numero(item).value_or(0));
    const AmortizationImportChecks::Result result = AmortizationImportChecks::check(fields, options);
    out.findings << result.findings;
    // The staged values are set even when the check found something; the rates, life and years are
    // staged as typed.
    out.staged.cPor1 = tasaSin;
    out.staged.cPor2 = tasaCon;
    out.staged.cCuo1 = result.cuotaSin;
    out.staged.cCuo2 = result.cuotaCon;
    out.staged.cVuti = vida;
    out.staged.cAmor = anios;
    out.staged.cBene = result.beneficioCentavos;
}

}  // namespace RecordCheckSteps
