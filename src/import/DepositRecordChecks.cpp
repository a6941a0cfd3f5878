/*
 * Checks one deposit record's ten fields in a fixed order, adding each finding's text to the
 * outcome. It then fills the staged record from the fields and fixed fill values, whether or not
 * there were findings.
 */
#include "import/DepositRecordChecks.h"

#include "import/ImportFields.h"
#include "import/RecordCheckSteps.h"
#include "shell/TextRules.h"

#include <optional>

namespace DepositRecordChecks {
namespace {

// The fields of the deposit design, by field number less one.
enum Campo {
    // Fecha is 0 for field 1, and so on up to Anios, which is 9 for field 10.
    Fecha,
    Numero,
    Total,
    Identificacion,
    Descripcion,
    Neto,
    TasaSin,
    TasaCon,
    Vida,
    Anios,
};

const RecordCheckSteps::DateTexts kFechas{
    QStringLiteral("La Fecha de Depósito no es numérica"),
    QStringLiteral("La Fecha de Depósito es inválida"),
    QStringLiteral("La Fecha de Depósito no puede ser anterior al 01/1990"),
    QStringLiteral("La Fecha de Depósito no puede ser mayor a la Fecha de Presentación en Secretaría"),
};

// A value that does not parse gives the first finding, and a value of exactly zero gives the
// second.
void numero(const QString& campo, QStringList& findings) {
    const std::optional<double> valor = ImportFields::numero(campo);
    if (!valor)
        findings << QStringLiteral("El campo Número de Depósito no es numérico");
    else if (*valor == 0)
        findings << QStringLiteral("El campo Número de Depósito no puede ser igual ó menor a 0(Cero)");
}

}  // namespace

RecordOutcome check(const QStringList& fields, ImportLookups& lookups, const ImportApplication& application) {
    const QStringList& f = fields;
    RecordOutcome out;
    RecordCheckSteps::fecha(f[Fecha], kFechas, true, application.fechaPresentacion, out.findings);
    numero(f[Numero], out.findings);
    // The identification and the description come before the total.
    RecordCheckSteps::identificacion(f[Identificacion], lookups, out.findings);
    // Blanks are trimmed first: " A " leaves one character and gives the finding.
    if (trimBlanks(f[Descripcion]).size() < 2)
        out.findings << QStringLiteral("Error la Denominación / Descripción debe ser informada");
    RecordCheckSteps::importesDocumento(f[Total], f[Neto], out.findings);
    // Takes the whole outcome, not just its findings.
    RecordCheckSteps::amortizacion(f[TasaSin], f[TasaCon], f[Vida], f[Anios], f[Neto],
                                   AmortizationImportChecks::Options::deposits(application.tipoLibre()), out);

    // Staged even when there are findings; type, point of sale, item and the codes are fixed
    // values, and the CUIT is the informant's.
    StagedRecord& s = out.staged;
    s.cTcom = QStringLiteral("67");
    s.cFcom = f[Fecha];
    s.cPvta = QStringLiteral("0000");
    s.cNcom = f[Numero];
    s.cCuit = application.cuitInformante();
    s.cDeno = QStringLiteral("   ");
    s.cNetoT = f[Total];
    s.cNeto = f[Neto];
    s.cBien = ImportFields::limpio(f[Descripcion]);
    s.cItem = QStringLiteral("0000");
    s.cIden = f[Identificacion];
    s.cNCM = QStringLiteral("00000000");
    s.cPais = QStringLiteral("  ");
    s.cPara = QStringLiteral("000000000000");
    return out;
}

}  // namespace DepositRecordChecks
