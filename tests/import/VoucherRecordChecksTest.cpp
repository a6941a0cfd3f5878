/*
 * Tests VoucherRecordChecks::check on single fixed-width voucher records, using
 * RecordChecksFixture's reference lookups and application. Each test starts from
 * ImportSamples::voucher(), replaces fields by number with ImportSamples::with and compares the
 * exact findings in order, or the values staged for storage. The application's key, filing date
 * 20200615, investment type A and decimal comma from the fixture's SetUp drive the rules on dates,
 * the issuer's CUIT and amortization years, so changing them shifts the expected findings.
 */
#include "import/RecordChecksFixture.h"
#include "import/VoucherRecordChecks.h"

namespace {

// Runs the checks with the fixture's lookups and application, so a test can change the application
// before calling check to try other settings.
class VoucherRecordChecksTest : public RecordChecksFixture {
  protected:
    RecordOutcome check(const QStringList& fields) {
        return VoucherRecordChecks::check(fields, *lookups, application);
    }
};

// Zero-filled texts as wide as the voucher number (20) and the amount fields (15), giving zero
// values in the fixed-width layout.
const QString kZero20(20, QLatin1Char('0'));
const QString kZero15(15, QLatin1Char('0'));

// The unchanged sample passes every check; every other case starts from it and breaks something.
TEST_F(VoucherRecordChecksTest, ValidRecordHasNoFinding) {
    EXPECT_EQ(check(ImportSamples::voucher()).findings, QStringList());
}

TEST_F(VoucherRecordChecksTest, EachFieldBrokenGivesItsFindings) {
    // Worked values: with the filing date 20200615 the voucher date 16062020 is too late; rates
    // are five digits with two implied decimals, so 02200 is 22%, 00500 is 5% (below the 10%
    // without benefit) and 10001 is above 100%; a total of 999.99 is below the item's 1000; the
    // 10% rate by a life of 08 gives 80, not 100; with the 20% benefit rate the years must be 5,
    // so 04 fails once and 06 fails twice.
    const QList<Case> cases = {
        {"type not numeric", 1, "A1", {"Error en Tipo de Comprobante"}},
        {"type missing from the table", 1, "42", {"Tipo de Comprobante Inexistente"}},
        {"dispatch type", 1, "66", {"Error no puede importar este Tipo de Comprobante por esta opción"}},
        {"deposit type", 1, "67", {"Error no puede importar este Tipo de Comprobante por esta opción"}},
        {"date not numeric", 2, "1003202A", {"La Fecha del Comprobante no es numérica"}},
        {"date 31 February", 2, "31022020", {"La Fecha del Comprobante es inválida"}},
        {"date before 1990", 2, "31121989", {"La Fecha del Comprobante no puede ser anterior al 01/1990"}},
        {"date after filing",
         2,
         "16062020",
         {"La Fecha del Comprobante no puede ser mayor a la Fecha de Presentación en Secretaría"}},
        {"date of day 00", 2, "00032020", {}},
        {"point of sale blank", 3, "   1", {"El campo Punto de Venta no es numérico"}},
        {"number with a sign", 4, "-0000000000000000123", {"El campo Número de Comprobante no es numérico"}},
        {"number zero",
         4,
         "00000000000000000000",
         {"El campo Número de Comprobante no puede ser igual ó menor a 0(Cero)"}},
        {"CUIT with dashes", 5, "30-71234567", {"El campo C.U.I.T. Emisor no es numérico"}},
        {"CUIT zero", 5, "00000000000", {"La C.U.I.T. Emisor no puede ser igual a 0(Cero)"}},
        {"CUIT check digit", 5, "30712345672", {"C.U.I.T. Emisor inválida"}},
        {"CUIT of the taxpayer",
         5,
         "20123456786",
         {"C.U.I.T. del Emisor no puede ser la misma del informado"}},
        {"country CUIT on a local voucher",
         5,
         "50000000016",
         {"C.U.I.T. del Emisor no puede ser la de un país para el tipo de comprobante informado"}},
        {"name blank", 6, "", {"La Denominación Emisor debe ser informada"}},
        // Reported once: the further blank-description test for every type is not applied.
        {"description blank", 8, "", {"La Descripción del Bien debe ser informada"}},
        {"identification not numeric", 7, "A", {"La Identificación no es numérica"}},
        {"identification zero", 7, "0", {"La Identificación no puede ser igual a 0(Cero)"}},
        {"identification missing", 7, "9", {"La Identificación indicada es Inexistente"}},
        {"nomenclature with a point", 9, "8458.110", {"El Nomenclador Común del Mercosurn no es numérico"}},
        {"country missing", 10, "ZZ", {"El Pais indicado es Inexistente"}},
        {"country in lower case", 10, "ar", {"El Pais indicado es Inexistente"}},
        {"total not numeric",
         11,
         "00000000010000,",
         {"El campo Importe Neto Gravado Total en $ no es numérico"}},
        {"total zero", 11, "000000000000000", {"Importe Neto Gravado Total en $ es menor o igual a 0(Cero)"}},
        {"total below item",
         11,
         "000000000099999",
         {"El Importe Neto Gravado de Iva no debe ser mayor al Importe Neto Gravado Total."}},
        {"item not numeric",
         12,
         "               ",
         {"El campo Importe Neto Gravado de IVA en $ no es numérico"}},
        {"item zero",
         12,
         "000000000000000",
         {"El Importe Neto Gravado de IVA en $ es menor o igual a 0(Cero)"}},
        {"rate without benefit not numeric",
         13,
         "1000 ",
         {"El % de Amortizacion sin beneficio solicitado no es numérico"}},
        {"rate without benefit zero",
         13,
         "00000",
         {"El % de Amortizacion sin beneficio solicitado es 0(Cero)"}},
        {"rate without benefit above 100",
         13,
         "10001",
         {"El % de Amortizacion sin beneficio solicitado es mayor a 100 %"}},
        {"rate with benefit not numeric",
         14,
         "2O00",
         {"El % de Amortizacion con beneficio solicitado no es numérico"}},
        {"rate with benefit zero", 14, "00000", {"El % de Amortizacion con beneficio solicitado es 0(Cero)"}},
        {"rate with benefit not a fixed one",
         14,
         "02200",
         {"El % de Amortizacion con beneficio solicitado debe ser 20%, 25% o 33,33%"}},
        {"rate with benefit below the other",
         14,
         "00500",
         {"El % de Amortizacion con beneficio solicitado debe ser 20%, 25% o 33,33%",
          "El % de Amortizacion con beneficio debe ser mayor al % de Amortizacion sin beneficio."}},
        {"life not numeric", 15, "1O", {"La Vida útil del bien en años no es numérico"}},
        {"life zero", 15, "00", {"La Vida útil del bien en años es 0(Cero)"}},
        {"life by rate not 100",
         15,
         "08",
         {"La vida útil del bien en años por el % de Amortizacion sin beneficio solicitado debe ser 100."}},
        {"years not numeric", 16, " 5", {"Los Años de amort. con beneficio no es numérico"}},
        {"years above 5",
         16,
         "06",
         {"Los años de amortización con beneficio deben ser 3, 4 o 5",
          "Los Años de amortización con beneficio debe ser 5 (cinco)"}},
        {"years not those of the rate",
         16,
         "04",
         {"Los Años de amortización con beneficio debe ser 5 (cinco)"}},
    };
    // SCOPED_TRACE tags any failure with the case's name, since all cases share one EXPECT.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case breaks a fresh sample, so the breaks never add up across cases.
        EXPECT_EQ(check(ImportSamples::with(ImportSamples::voucher(), c.orden, QString::fromUtf8(c.value)))
                      .findings,
                  c.expected);
    }
}

TEST_F(VoucherRecordChecksTest, RulesThatDependOnTheType) {
    const QStringList voucher = ImportSamples::voucher();
    // Type 20 requires a country's CUIT, so the sample's local issuer fails and the country CUIT
    // 50000000016 clears the finding.
    const QStringList foreign = ImportSamples::with(voucher, 1, QStringLiteral("20"));
    EXPECT_EQ(
        check(foreign).findings,
        QStringList{"C.U.I.T. del Emisor debe ser la de un país para el tipo de comprobante informado"});
    EXPECT_EQ(check(ImportSamples::with(foreign, 5, QStringLiteral("50000000016"))).findings, QStringList());

    // A type that does not exist gets only the numeric tests of the fields that depend on it.
    QStringList unknown = ImportSamples::with(voucher, 1, QStringLiteral("42"));
    unknown = ImportSamples::with(unknown, 2, QStringLiteral("31022020"));
    unknown = ImportSamples::with(unknown, 4, kZero20);
    unknown = ImportSamples::with(unknown, 6, QString());
    unknown = ImportSamples::with(unknown, 11, kZero15);
    // Each of these fields is numeric but would fail a value test for a known type; none of them
    // is reported, only the unknown type.
    EXPECT_EQ(check(unknown).findings, QStringList{"Tipo de Comprobante Inexistente"});
}

// Vouchers of types 96 and 97 carry no issuer name, description, point of sale or amounts.
TEST_F(VoucherRecordChecksTest, Types96And97) {
    // The base form for type 96: point of sale 0000, blank name and description and both amounts
    // zero.
    QStringList form = ImportSamples::voucher();
    form = ImportSamples::with(form, 1, QStringLiteral("96"));
    form = ImportSamples::with(form, 3, QStringLiteral("0000"));
    form = ImportSamples::with(form, 6, QString());
    form = ImportSamples::with(form, 8, QString());
    form = ImportSamples::with(form, 11, kZero15);
    form = ImportSamples::with(form, 12, kZero15);
    EXPECT_EQ(check(form).findings, QStringList());
    EXPECT_EQ(check(ImportSamples::with(form, 1, QStringLiteral("97"))).findings, QStringList());

    // Each check below breaks one of the fields that must stay zero or blank on a type 96 form and
    // expects only that field's finding.
    EXPECT_EQ(check(ImportSamples::with(form, 3, QStringLiteral("0001"))).findings,
              QStringList{"Para Tipo de Comprobante 96 el campo Punto de Venta debe ser 0(Cero)"});
    EXPECT_EQ(check(ImportSamples::with(form, 6, QStringLiteral("X"))).findings,
              QStringList{"Para Tipo de Comprobante 96  o 97 la Denominación Emisor debe venir en blanco"});
    EXPECT_EQ(check(ImportSamples::with(form, 8, QStringLiteral("X"))).findings,
              QStringList{"Para Tipo de Comprobante 96 o 97 la Descripción del Bien debe venir en blanco"});
    EXPECT_EQ(
        check(ImportSamples::with(form, 11, QStringLiteral("000000000000001"))).findings,
        QStringList{"Para Tipo de Comprobante 96 o 97 el Importe Neto Gravado Total en $ debe ser 0(Cero) "});
    EXPECT_EQ(check(ImportSamples::with(form, 12, QStringLiteral("000000000000001"))).findings,
              QStringList{
                  "Para Tipo de Comprobante 96 o 97 el Importe Neto Gravado de IVA en $ debe ser 0(Cero) "});
}

// Values are read by column name through StagedRecord::columns(), so the checks hold whatever the
// column order is.
TEST_F(VoucherRecordChecksTest, StagedValuesOfAnAddingAndASubtractingType) {
    const RecordOutcome invoice = check(ImportSamples::voucher());
    const QVariantList values = invoice.staged.values(application.key);
    const QStringList columns = StagedRecord::columns();
    auto value = [&](const QVariantList& v, const char* column) {
        return v.at(columns.indexOf(QLatin1String(column)));
    };
    // Type and number keep their zero padding as text, while CUIT, amounts, rates and years are
    // staged as numbers.
    EXPECT_EQ(value(values, "TipoComprobante").toString(), QStringLiteral("01"));
    EXPECT_EQ(value(values, "NroComprobante").toString(), QStringLiteral("00000000000000000123"));
    EXPECT_EQ(value(values, "CuitEmisor").toDouble(), 30712345671.0);
    EXPECT_EQ(value(values, "DenoEmisor").toString(), QStringLiteral("ACME SA"));
    EXPECT_EQ(value(values, "ImporteNeto").toDouble(), 1000.0);
    EXPECT_EQ(value(values, "ImpNetototal").toDouble(), 1000.0);
    EXPECT_EQ(value(values, "TasaSinBene").toDouble(), 10.0);
    EXPECT_EQ(value(values, "TasaConBene").toDouble(), 20.0);
    // Here the quotas are the net amount times each rate: 1000 × 10% gives 100 and 1000 × 20%
    // gives 200.
    EXPECT_EQ(value(values, "CuotaSinBene").toDouble(), 100.0);
    EXPECT_EQ(value(values, "CuotaConBene").toDouble(), 200.0);
    EXPECT_EQ(value(values, "VidaUtil").toDouble(), 10.0);
    EXPECT_EQ(value(values, "AnioAmorti").toDouble(), 5.0);
    EXPECT_EQ(value(values, "BeneficioSoli").toDouble(), 175.0);
    EXPECT_EQ(value(values, "Item").toString(), QStringLiteral("0000"));
    EXPECT_EQ(value(values, "PosicionArancelaria").toString(), QStringLiteral("000000000000"));
    EXPECT_EQ(value(values, "Pais").toString(), QStringLiteral("AR"));

    // A credit note subtracts: amounts, quotas and benefit negative, rates positive.
    const RecordOutcome credit =
        check(ImportSamples::with(ImportSamples::voucher(), 1, QStringLiteral("03")));
    // The credit note has to pass its checks before its staged values are read.
    ASSERT_TRUE(credit.passed());
    const QVariantList negative = credit.staged.values(application.key);
    EXPECT_EQ(value(negative, "ImporteNeto").toDouble(), -1000.0);
    EXPECT_EQ(value(negative, "ImpNetototal").toDouble(), -1000.0);
    EXPECT_EQ(value(negative, "CuotaSinBene").toDouble(), -100.0);
    EXPECT_EQ(value(negative, "CuotaConBene").toDouble(), -200.0);
    EXPECT_EQ(value(negative, "BeneficioSoli").toDouble(), -175.0);
    // The rate keeps its sign while every amount-based value is negated.
    EXPECT_EQ(value(negative, "TasaConBene").toDouble(), 20.0);
}

TEST_F(VoucherRecordChecksTest, InvestmentTypeBTakesFreeYears) {
    // Investment type B drops the fixed 20, 25 or 33.33% choice: 3 × 33.33 = 99.99 and 7 × 14.29 =
    // 100.03 both pass, while 8 × 14.29 = 114.32 fails the rule that years by benefit rate be 100.
    application.tipoInversion = QStringLiteral("B");
    QStringList record = ImportSamples::voucher();
    record = ImportSamples::with(record, 13, QStringLiteral("01000"));
    record = ImportSamples::with(record, 14, QStringLiteral("03333"));
    record = ImportSamples::with(record, 16, QStringLiteral("03"));
    EXPECT_EQ(check(record).findings, QStringList());
    record = ImportSamples::with(record, 14, QStringLiteral("01429"));
    record = ImportSamples::with(record, 16, QStringLiteral("07"));
    EXPECT_EQ(check(record).findings, QStringList());
    EXPECT_EQ(check(ImportSamples::with(record, 16, QStringLiteral("08"))).findings,
              QStringList{
                  "Los años de amortización con beneficio por el % de Amortizacion con beneficio solicitado "
                  "debe ser 100."});
}

}  // namespace
