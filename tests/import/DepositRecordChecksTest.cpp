/*
 * Checks DepositRecordChecks::check on deposit records derived from ImportSamples::deposit(),
 * using the lookups and application of RecordChecksFixture. The valid sample has to give no
 * findings. Each broken case replaces one field, by its order, through ImportSamples::with, and
 * expects the exact list of findings in the same order. A last test reads the staged record by
 * column name to check the values that would be stored.
 */
#include "import/DepositRecordChecks.h"
#include "import/RecordChecksFixture.h"

namespace {

class DepositRecordChecksTest : public RecordChecksFixture {
  protected:
    // Passes the fixture's lookups and application along, so each test only supplies the record's
    // fields.
    RecordOutcome check(const QStringList& fields) {
        return DepositRecordChecks::check(fields, *lookups, application);
    }
};

TEST_F(DepositRecordChecksTest, ValidRecordHasNoFinding) {
    EXPECT_EQ(check(ImportSamples::deposit()).findings, QStringList());
}

// Each case gives a name, the order of the field it replaces, the new value and the full list of
// findings expected. Comparing whole lists catches both missing and extra findings.
TEST_F(DepositRecordChecksTest, EachFieldBrokenGivesItsFindings) {
    // One bad value can give more than one finding: years of 11 are outside 3 to 5 and also above
    // the life, so both findings are listed in that order. The item value "000000000030051" is one
    // cent above the sample's total.
    const QList<Case> cases = {
        {"date not numeric", 1, "O1042020", {"La Fecha de Depósito no es numérica"}},
        {"date 29 February 2019", 1, "29022019", {"La Fecha de Depósito es inválida"}},
        {"date before 1990", 1, "31121989", {"La Fecha de Depósito no puede ser anterior al 01/1990"}},
        {"date after filing",
         1,
         "16062020",
         {"La Fecha de Depósito no puede ser mayor a la Fecha de Presentación en Secretaría"}},
        {"number not numeric", 2, "12 3", {"El campo Número de Depósito no es numérico"}},
        {"number zero",
         2,
         "00000000000000000000",
         {"El campo Número de Depósito no puede ser igual ó menor a 0(Cero)"}},
        {"identification zero", 4, "0", {"La Identificación no puede ser igual a 0(Cero)"}},
        {"description of one character", 5, "X", {"Error la Denominación / Descripción debe ser informada"}},
        {"total zero", 3, "000000000000000", {"Importe Neto Gravado Total en $ es menor o igual a 0(Cero)"}},
        {"item above total",
         6,
         "000000000030051",
         {"El Importe Neto Gravado de IVA no puede ser mayor al Importe Neto Gravado Total del Doc. de "
          "Importación"}},
        {"years not numeric, with La", 10, "  ", {"La Años de amort. con beneficio no es numérico"}},
        {"years above the life",
         10,
         "11",
         {"Los años de amortización con beneficio deben ser 3, 4 o 5",
          "Los Años de amort. con beneficio no pueden ser mayores a La Vida útil del bien"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts again from a fresh sample, so only the field named in the case differs
        // from the valid record.
        EXPECT_EQ(check(ImportSamples::with(ImportSamples::deposit(), c.orden, QString::fromUtf8(c.value)))
                      .findings,
                  c.expected);
    }
}

// The identification and the description are tested before the total.
TEST_F(DepositRecordChecksTest, IdentificationBeforeTotal) {
    // The identification 9 is not among the fixture's lookups. With the total also zero, the
    // expected order shows the identification is reported before the total, and that a failed
    // identification does not stop the total check.
    QStringList record = ImportSamples::with(ImportSamples::deposit(), 4, QStringLiteral("9"));
    record = ImportSamples::with(record, 3, QStringLiteral("000000000000000"));
    EXPECT_EQ(check(record).findings,
              (QStringList{"La Identificación indicada es Inexistente",
                           "Importe Neto Gravado Total en $ es menor o igual a 0(Cero)"}));
}

TEST_F(DepositRecordChecksTest, StagedValues) {
    const RecordOutcome out = check(ImportSamples::deposit());
    // values lines up with StagedRecord::columns(), so the lambda finds a value by the index of
    // its column name.
    const QVariantList values = out.staged.values(application.key);
    const QStringList columns = StagedRecord::columns();
    auto value = [&](const char* column) { return values.at(columns.indexOf(QLatin1String(column))); };
    EXPECT_EQ(value("TipoComprobante").toString(), QStringLiteral("67"));
    EXPECT_EQ(value("PuntoVenta").toString(), QStringLiteral("0000"));
    EXPECT_EQ(value("CuitEmisor").toDouble(), 20123456786.0);
    // The issuer's name is staged as three spaces, and amounts are staged as decimals: a total of
    // 30050 cents becomes 300.5.
    EXPECT_EQ(value("DenoEmisor").toString(), QStringLiteral("   "));
    EXPECT_EQ(value("ImpNetototal").toDouble(), 300.5);
    EXPECT_EQ(value("CuotaSinBene").toDouble(), 30.05);
}

}  // namespace
