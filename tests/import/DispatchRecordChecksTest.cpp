/*
 * Checks DispatchRecordChecks::check on dispatch records derived from ImportSamples::dispatch().
 * Each case breaks one field and compares the full ordered list of findings. The number of a
 * dispatch is split into year, customs office, destination, permit and check letter, and the
 * tariff position ends in a check letter. A further test shows the years with benefit being
 * checked against the rate with benefit when the life is not valid. The staged values are read for
 * a passing record that was typed in lower case.
 */
#include "import/DispatchRecordChecks.h"
#include "import/RecordChecksFixture.h"

namespace {

class DispatchRecordChecksTest : public RecordChecksFixture {
  protected:
    RecordOutcome check(const QStringList& fields) {
        return DispatchRecordChecks::check(fields, *lookups, application);
    }
};

// Shared because two expectations in the years test use this finding.
const QString kYearsByRate = QStringLiteral(
    "Los años de amortización con beneficio por el % de Amortizacion con beneficio solicitado debe ser 100.");

TEST_F(DispatchRecordChecksTest, ValidRecordHasNoFinding) {
    EXPECT_EQ(check(ImportSamples::dispatch()).findings, QStringList());
}

TEST_F(DispatchRecordChecksTest, EachFieldBrokenGivesItsFindings) {
    // The sample number "08073IC05001234P" is read in parts: "08" year, "073" customs office, "IC"
    // destination, "05001234" permit and "P" check letter. Breaking the year, the office or the
    // destination also leaves the check letter wrong, so those cases list both findings.
    // Lower-case numbers and tariff positions pass. The expected tariff-position check-letter
    // finding ends in a space, and that space has to match. A valid CUIT of a person, 30712345671,
    // is refused as the CUIT of a country of origin.
    const QList<Case> cases = {
        {"date not numeric", 1, "2005202 ", {"Error la Fecha del Despacho no es numérica"}},
        {"date 31 April", 1, "31042020", {"La Fecha del Despacho es inválida"}},
        {"date before 1990", 1, "31121989", {"La Fecha del Despacho no puede ser anterior al 01/01/1990"}},
        {"date after filing",
         1,
         "16062020",
         {"La Fecha del Despacho no puede ser mayor a la Fecha de Presentación en Secretaría"}},
        {"number blank", 2, "", {"El Número de Despacho debe ser informado"}},
        {"number in lower case", 2, "08073ic05001234p", {}},
        {"year not numeric",
         2,
         "0A073IC05001234P",
         {"El año de exportación en el número de despacho es incorrecto",
          "El Dígito Verificador para el Número de Despacho es Erróneo"}},
        {"customs office unknown",
         2,
         "08999IC05001234P",
         {"La aduana de número de despacho es incorrecta",
          "El Dígito Verificador para el Número de Despacho es Erróneo"}},
        {"customs office not numeric",
         2,
         "08A73IC05001234P",
         {"La aduana en el número de despacho es incorrecta",
          "El Dígito Verificador para el Número de Despacho es Erróneo"}},
        {"destination blank, other parts still tested",
         2,
         "08073    001234P",
         {"El tipo de destinación en el Número de Despacho es incorrecto",
          "El Dígito Verificador para el Número de Despacho es Erróneo"}},
        {"destination unknown",
         2,
         "08073XX05001234P",
         {"El tipo de destinación en el Número de Despacho es incorrecto",
          "El Dígito Verificador para el Número de Despacho es Erróneo"}},
        {"permit not numeric",
         2,
         "08073IC050012A4P",
         {"El número de permiso de embarque en el Número de Despacho es incorrecto"}},
        {"check letter wrong",
         2,
         "08073IC05001234Q",
         {"El Dígito Verificador para el Número de Despacho es Erróneo"}},
        {"permit zero after the check character",
         2,
         "08073IC05000000Z",
         {"El Dígito Verificador para el Número de Despacho es Erróneo",
          "El número de permiso de embarque en el Número de Despacho no puede ser igual a 0(Cero)"}},
        {"tariff position blank", 3, "", {"Posición Arancelaria es incorrecta"}},
        {"tariff position check letter wrong",
         3,
         "84713012000C",
         {"El Dígito Verificador de la Posición Arancelaria es Erróneo "}},
        {"tariff position ending in a digit",
         3,
         "847130120001",
         {"El Dígito Verificador de la Posición Arancelaria es Erróneo ",
          "Posición Arancelaria es incorrecta"}},
        {"tariff position with a letter inside", 3, "8471301200AB", {"Posición Arancelaria es incorrecta"}},
        {"tariff position in lower case", 3, "84713012000b", {}},
        {"item not numeric", 4, "1   ", {"El item es incorrecto o no es numérico"}},
        {"item zero", 4, "0000", {"El item no puede ser 0(Cero)"}},
        {"country CUIT not numeric", 5, "5000000001 ", {"Error la CUIT del país de origen no es numérica"}},
        {"country CUIT of a person", 5, "30712345671", {"Error la CUIT del país de origen es inválida"}},
        {"country CUIT check digit", 5, "50000000017", {"Error la CUIT del país de origen es inválida"}},
        {"country CUIT zero", 5, "00000000000", {"Error la CUIT del país de origen es inválida"}},
        {"name of one character", 6, " X ", {"Error la Denominación del Emisor debe ser informada"}},
        {"identification missing", 8, "8", {"La Identificación indicada es Inexistente"}},
        {"description of one character", 9, "X", {"Error la Descripción del Bien debe ser informada"}},
        {"total not numeric", 7, "", {"El campo Importe Neto Gravado Total en $ no es numérico"}},
        {"total zero", 7, "000000000000000", {"Importe Neto Gravado Total en $ es menor o igual a 0(Cero)"}},
        {"item above total",
         10,
         "000000000200001",
         {"El Importe Neto Gravado de IVA no puede ser mayor al Importe Neto Gravado Total del Doc. de "
          "Importación"}},
        {"item amount zero",
         10,
         "000000000000000",
         {"El Importe Neto Gravado de IVA en $ es menor o igual a 0(Cero)"}},
        {"life by rate not 100",
         13,
         "08",
         {"La vida útil del bien en años por el % de Amortizacion sin beneficio solicitado debe ser 100."}},
        // Without a valid rate without benefit a life above 0 counts as valid, and the years are tested
        // against it.
        {"rate without benefit zero",
         11,
         "00000",
         {"El % de Amortizacion sin beneficio solicitado es 0(Cero)"}},
        {"years not numeric", 14, "X5", {"Los Años de amort. con beneficio no es numérico"}},
    };
    // Each case starts from a fresh sample, so each list of findings comes from the one changed
    // field alone.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(check(ImportSamples::with(ImportSamples::dispatch(), c.orden, QString::fromUtf8(c.value)))
                      .findings,
                  c.expected);
    }
}

// When the life is not valid the years are tested against the rate with benefit, whatever the investment
// type.
TEST_F(DispatchRecordChecksTest, YearsAgainstTheRateWhenTheLifeIsNotValid) {
    // A life of 08 breaks the life-by-rate rule, so years of 04 are checked against the rate with
    // benefit and give kYearsByRate.
    QStringList record = ImportSamples::with(ImportSamples::dispatch(), 13, QStringLiteral("08"));
    record = ImportSamples::with(record, 14, QStringLiteral("04"));
    const QString lifeByRate = QStringLiteral(
        "La vida útil del bien en años por el % de Amortizacion sin beneficio solicitado debe ser 100.");
    EXPECT_EQ(check(record).findings, (QStringList{lifeByRate, kYearsByRate}));
    // A rate with benefit of 02500, that is 25.00%, makes 4 years come to 100, so only the life
    // finding is left.
    EXPECT_EQ(check(ImportSamples::with(record, 12, QStringLiteral("02500"))).findings,
              QStringList{lifeByRate});
}

TEST_F(DispatchRecordChecksTest, StagedValues) {
    // The number is typed in lower case here to show that it is staged in upper case.
    const RecordOutcome out =
        check(ImportSamples::with(ImportSamples::dispatch(), 2, QStringLiteral("08073ic05001234p")));
    // Checked first so that the staged values below are read only from a record that passed.
    ASSERT_TRUE(out.passed());
    const QVariantList values = out.staged.values(application.key);
    const QStringList columns = StagedRecord::columns();
    auto value = [&](const char* column) { return values.at(columns.indexOf(QLatin1String(column))); };
    EXPECT_EQ(value("TipoComprobante").toString(), QStringLiteral("66"));
    EXPECT_EQ(value("NroComprobante").toString(), QStringLiteral("08073IC05001234P"));
    EXPECT_EQ(value("PuntoVenta").toString(), QStringLiteral("0001"));
    EXPECT_EQ(value("Item").toString(), QStringLiteral("0000"));
    // The tariff position is also staged in upper case, "84713012000B".
    EXPECT_EQ(value("PosicionArancelaria").toString(), QStringLiteral("84713012000B"));
    EXPECT_EQ(value("NCM").toString(), QStringLiteral("00000000"));
    EXPECT_EQ(value("Pais").toString(), QStringLiteral("  "));
    // The CUIT and the amount are staged as numbers, not as the record's digit strings.
    EXPECT_EQ(value("CuitEmisor").toDouble(), 50000000016.0);
    EXPECT_EQ(value("ImporteNeto").toDouble(), 2000.0);
}

}  // namespace
