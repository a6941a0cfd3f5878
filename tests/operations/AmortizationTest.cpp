/*
 * Tests the rules for the amortization figures of an operation item. AmortizationChain checks a
 * typed entry and reports the first failing rule's message with its field, or the quotas and
 * benefit when the entry is accepted. AmortizationRecalc recomputes the shown fields as an entry
 * field changes or is left, and AmortizationText parses, formats and rounds the numbers.
 * AmortizationImportChecks runs the import's checks and keeps every finding in order. One worked
 * item runs through all of them: 1000 at 10 % over 10 years and at 20 % over 5 years with the
 * benefit, which gives quotas of 100 and 200 and a benefit of (20 − 10) × 1000 × 0.35 × 5 / 100 =
 * 175.
 */
#include "operations/Amortization.h"
#include "operations/AmortizationChain.h"
#include "operations/AmortizationImportChecks.h"
#include "operations/AmortizationRecalc.h"
#include "operations/AmortizationText.h"

#include "OperationItemTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <ostream>
#include <random>

namespace {

using AmortizationChain::Entry;
using AmortizationChain::Rules;

// The flag is false for a standard type and true for type B, whose rate with benefit and years
// need not be the fixed ones. 1000 is the total the net may not exceed, and the last value is the
// decimal separator.
const Rules kStandard{false, 1000.0, QLatin1Char('.')};
const Rules kFree{true, 1000.0, QLatin1Char('.')};

// A voucher item that every rule accepts: 1000 at 10 % over 10 years, 20 % over 5 years with the benefit.
Entry accepted() {
    // Fields in order: net, rate without benefit, rate with benefit, life, years. Life × rate
    // gives 10 × 10 = 100 and years × rate with benefit gives 5 × 20 = 100, so both product rules
    // pass.
    return {QStringLiteral("1000.00"), QStringLiteral("10.00"), QStringLiteral("20.00"), QStringLiteral("10"),
            QStringLiteral("5")};
}

struct ChainCase {
    const char* name;
    Entry entry;
    Rules rules;
    const char* message;  // "" when accepted
    const char* field;
};

// Each case starts from the accepted entry and changes only what its lambda sets; a lambda without
// captures converts to this function pointer.
Entry with(void (*change)(Entry&)) {
    Entry entry = accepted();
    change(entry);
    return entry;
}

class AmortizationChainRules : public ::testing::TestWithParam<ChainCase> {};

TEST_P(AmortizationChainRules, FirstFailingRuleGivesItsMessageAndField) {
    const ChainCase& c = GetParam();
    const AmortizationChain::Result result = AmortizationChain::run(c.entry, c.rules);
    EXPECT_EQ(result.message, QString::fromUtf8(c.message)) << c.name;
    EXPECT_EQ(result.field, QString::fromLatin1(c.field)) << c.name;
}

// The field names the chain returns beside each message, written as it reports them.
const char* const kNet = "dblImportes(1)";
const char* const kTs = "dblPorcentaje(0)";
const char* const kTc = "dblPorcentaje(1)";
const char* const kLife = "dblAnios(0)";
const char* const kYears = "dblAnios(1)";

// Most cases change one field, so the rule named is the one that field breaks. The net may equal
// the total of 1000 but may not pass it by one cent. Against a total of -1000.5 with a comma
// separator, the message shows the total as 1000,5. For a standard type the rate with benefit must
// be exactly 20, 25 or 33.33, so 30 and 33.333 both fail.
INSTANTIATE_TEST_SUITE_P(
    Chain, AmortizationChainRules,
    ::testing::Values(
        ChainCase{"accepted", accepted(), kStandard, "", ""},
        ChainCase{"net not numeric", with([](Entry& e) { e.neto = QStringLiteral("12a"); }), kStandard,
                  "Debe ingresar el Importe Neto Gravado de Iva.", kNet},
        ChainCase{"net zero", with([](Entry& e) { e.neto = QStringLiteral("0"); }), kStandard,
                  "El Importe Neto Gravado de Iva debe ser mayor a 0(Cero).", kNet},
        ChainCase{"net equal to the total", with([](Entry& e) { e.neto = QStringLiteral("1000.00"); }),
                  kStandard, "", ""},
        ChainCase{"net one cent above the total", with([](Entry& e) { e.neto = QStringLiteral("1000.01"); }),
                  kStandard,
                  "El Importe Neto Gravado de Iva no debe ser mayor al Importe Neto Gravado Total de $ 1000",
                  kNet},
        ChainCase{
            "net against a negative total", with([](Entry& e) { e.neto = QStringLiteral("1000,51"); }),
            Rules{false, -1000.5, QLatin1Char(',')},
            "El Importe Neto Gravado de Iva no debe ser mayor al Importe Neto Gravado Total de $ 1000,5",
            kNet},
        ChainCase{"rate without benefit empty", with([](Entry& e) { e.tasaSin = QString(); }), kStandard,
                  "Debe ingresar el % de Amortizacion sin beneficio solicitado.", kTs},
        ChainCase{"rate without benefit above 100",
                  with([](Entry& e) { e.tasaSin = QStringLiteral("100.01"); }), kStandard,
                  "El % de Amortizacion sin beneficio solicitado es mayor a 100 %", kTs},
        ChainCase{"rate without benefit zero", with([](Entry& e) { e.tasaSin = QStringLiteral("0"); }),
                  kStandard, "El % de Amortizacion sin beneficio solicitado no puede ser cero (0)", kTs},
        ChainCase{"rate with benefit missing", with([](Entry& e) { e.tasaCon = QStringLiteral("x"); }),
                  kStandard, "Debe ingresar el % de Amortizacion con beneficio solicitado.", kTc},
        ChainCase{"rate with benefit not fixed", with([](Entry& e) { e.tasaCon = QStringLiteral("30"); }),
                  kStandard, "El % de Amortizacion con beneficio solicitado debe ser 20%, 25% o 33,33%", kTc},
        ChainCase{"rate with benefit 33.333", with([](Entry& e) { e.tasaCon = QStringLiteral("33.333"); }),
                  kStandard, "El % de Amortizacion con beneficio solicitado debe ser 20%, 25% o 33,33%", kTc},
        ChainCase{"rate with benefit equal to the other", with([](Entry& e) {
                      // A life of 5 keeps life × rate at 5 × 20 = 100, so the only rule broken is
                      // that the rate with benefit must exceed the rate without it.
                      e.tasaSin = QStringLiteral("20");
                      e.vida = QStringLiteral("5");
                  }),
                  kStandard,
                  "El % de Amortizacion con beneficio debe ser mayor al % de Amortizacion sin beneficio.",
                  kTc},
        ChainCase{"type B takes any rate with benefit", with([](Entry& e) {
                      // Type B accepts 50 % over 2 years, because 2 × 50 = 100, although neither
                      // figure is one a standard type allows.
                      e.tasaCon = QStringLiteral("50");
                      e.anios = QStringLiteral("2");
                  }),
                  kFree, "", ""},
        ChainCase{"life empty", with([](Entry& e) { e.vida = QString(); }), kStandard,
                  "Debe ingresar la vida útil del bien en años.", kLife},
        ChainCase{"life zero", with([](Entry& e) { e.vida = QStringLiteral("0"); }), kStandard,
                  "La vida útil del bien en años debe ser mayor a 0(Cero).", kLife},
        ChainCase{
            "life by rate not 100", with([](Entry& e) { e.vida = QStringLiteral("9"); }), kStandard,
            "La vida útil del bien en años por el % de Amortizacion sin beneficio solicitado debe ser 100.",
            kLife},
        ChainCase{
            "life 3 at 33.33", with([](Entry& e) {
                // 3 × 33.33 = 99.99 fails the life rule even for type B. The rate with benefit of
                // 50 stays above the other rate, and the life failure is reported instead of the
                // years product, 5 × 50 = 250.
                e.tasaSin = QStringLiteral("33.33");
                e.tasaCon = QStringLiteral("50");
                e.vida = QStringLiteral("3");
            }),
            kFree,
            "La vida útil del bien en años por el % de Amortizacion sin beneficio solicitado debe ser 100.",
            kLife},
        ChainCase{"years empty", with([](Entry& e) { e.anios = QString(); }), kStandard,
                  "Debe ingresar los años de amortización con beneficio.", kYears},
        ChainCase{"years zero", with([](Entry& e) { e.anios = QStringLiteral("0"); }), kStandard,
                  "Los años de amortización con beneficio deben ser mayores a 0(Cero).", kYears},
        ChainCase{"years 6 for a standard type", with([](Entry& e) { e.anios = QStringLiteral("6"); }),
                  kStandard, "Los años de amortización con beneficio deben ser 3, 4 o 5", kYears},
        ChainCase{"years above the life", with([](Entry& e) {
                      // 25 × 4 = 100 and 33.33 is an allowed rate, so only the 5 years against a
                      // life of 4 break a rule, and that failure is reported on the life field.
                      e.tasaSin = QStringLiteral("25");
                      e.tasaCon = QStringLiteral("33.33");
                      e.vida = QStringLiteral("4");
                      e.anios = QStringLiteral("5");
                  }),
                  kStandard,
                  "Los años de amortización con beneficio deben ser menores a la vida útil del bien.", kLife},
        ChainCase{"years equal to the life", with([](Entry& e) {
                      // Years equal to the life are accepted: 5 years at 25 % with a life of 5 at
                      // 20 %.
                      e.tasaSin = QStringLiteral("20");
                      e.tasaCon = QStringLiteral("25");
                      e.vida = QStringLiteral("5");
                      e.anios = QStringLiteral("5");
                  }),
                  kStandard, "", ""},
        ChainCase{"type B 3 years at 33.33", with([](Entry& e) {
                      // For type B the years × rate product has a tolerance: 3 × 33.33 = 99.99 and
                      // 7 × 14.3 = 100.1 pass, while 3 × 33 = 99 fails. The life product refuses
                      // 99.99.
                      e.tasaCon = QStringLiteral("33.33");
                      e.anios = QStringLiteral("3");
                  }),
                  kFree, "", ""},
        ChainCase{
            "type B 3 years at 33.00", with([](Entry& e) {
                e.tasaCon = QStringLiteral("33.00");
                e.anios = QStringLiteral("3");
            }),
            kFree,
            "Los años de amortización con beneficio por el % de Amortizacion con beneficio solicitado debe "
            "ser 100.",
            kTc},
        ChainCase{"type B 7 years at 14.3 within the tolerance", with([](Entry& e) {
                      e.tasaCon = QStringLiteral("14.3");
                      e.anios = QStringLiteral("7");
                  }),
                  kFree, "", ""}),
    [](const ::testing::TestParamInfo<ChainCase>& info) {
        return OperationItemTestSupport::caseName(info.param.name);
    });

TEST(AmortizationChain, LifeAndRatePairsThatMakeExactlyOneHundred) {
    struct Pair {
        const char* vida;
        const char* tasa;
        bool passes;
    };
    for (const Pair& p : {Pair{"4", "25", true}, Pair{"5", "20", true}, Pair{"8", "12.5", true},
                          Pair{"10", "10", true}, Pair{"20", "5", true}, Pair{"3", "33.33", false},
                          Pair{"3", "33.34", false}, Pair{"8", "12.49", false}}) {
        // The rate with benefit of 99 over 3 years gives 297 and fails the years rule for type B,
        // so a pass here only means that the reported field is not the life.
        Entry entry{QStringLiteral("100"), QString::fromLatin1(p.tasa), QStringLiteral("99"),
                    QString::fromLatin1(p.vida), QStringLiteral("3")};
        const AmortizationChain::Result result = AmortizationChain::run(entry, kFree);
        // Exact products pass, while 3 × 33.33 = 99.99, 3 × 33.34 = 100.02 and 8 × 12.49 = 99.92
        // all fail.
        EXPECT_EQ(result.field != QLatin1String(kLife), p.passes) << p.vida << " x " << p.tasa;
    }
}

TEST(AmortizationChain, AcceptedFiguresCarryFullPrecisionQuotasAndBenefit) {
    // Figures are typed with a comma against a comma separator and a total of 2000. 33.33 over 3
    // years is allowed for a standard type, and 8 × 12.5 = 100.
    const AmortizationChain::Result result =
        AmortizationChain::run({QStringLiteral("1234,56"), QStringLiteral("12,5"), QStringLiteral("33,33"),
                                QStringLiteral("8"), QStringLiteral("3")},
                               {false, 2000.0, QLatin1Char(',')});
    ASSERT_TRUE(result.accepted()) << result.message.toStdString();
    // Worked by hand: 1234.56 × 12.5%; 1234.56 × 33.33%; (33.33 − 12.5) × 1234.56 × 0.35 × 3 years / 100.
    EXPECT_NEAR(result.cuotaSin, 154.32, 1e-9);
    EXPECT_NEAR(result.cuotaCon, 411.478848, 1e-9);
    EXPECT_NEAR(result.beneficio, 270.0167904, 1e-9);
}

TEST(Amortization, ValuesFormula) {
    // cuota is net × rate / 100: 1000 × 12.5 / 100 = 125.
    EXPECT_DOUBLE_EQ(Amortization::cuota(1000, 12.5), 125);
    EXPECT_DOUBLE_EQ(Amortization::beneficio(10, 25, 1000, 4), 210);  // 15% × 1000 × 0.35 × 4 years
    EXPECT_FALSE(Amortization::rateOutOfRange(100.5));                // halves go to the even 100
    EXPECT_TRUE(Amortization::rateOutOfRange(100.51));
    EXPECT_TRUE(Amortization::rateOutOfRange(101.5));
    // The same rounding applies at the low end: -0.5 goes to 0 and stays in range, while -0.51
    // goes to -1.
    EXPECT_FALSE(Amortization::rateOutOfRange(-0.5));
    EXPECT_TRUE(Amortization::rateOutOfRange(-0.51));
}

// The recomputation of the entry fields on each event.
class AmortizationRecalcTest : public ::testing::Test {
  protected:
    // Both use the comma separator. free sets the type B flag, and the remaining flag starts false
    // in each.
    AmortizationRecalc::Options standard{QLatin1Char(','), false, false};
    AmortizationRecalc::Options free{QLatin1Char(','), true, false};
    // The starting fields are a net of 1000, 10,00 % over a life of 10 and 25,00 % over 4 years
    // with the benefit, with the quotas and benefit empty.
    AmortizationRecalc::Fields fields{
        QStringLiteral("1000"), QStringLiteral("10,00"), QString(), QStringLiteral("25,00"), QString(),
        QStringLiteral("10"),   QStringLiteral("4"),     QString()};
};

TEST_F(AmortizationRecalcTest, NetChangedShowsQuotasAndBenefitWithTwoDecimals) {
    fields.neto = QStringLiteral("1000,5");
    // 1000,5 × 10 % = 100.05 and 1000,5 × 25 % = 250.125, both shown with two decimals.
    const auto f = AmortizationRecalc::netChanged(fields, standard);
    EXPECT_EQ(f.cuotaSin, QStringLiteral("100,05"));
    EXPECT_EQ(f.cuotaCon, QStringLiteral("250,13"));   // 250.125 rounds away from zero
    EXPECT_EQ(f.beneficio, QStringLiteral("210,11"));  // 15 x 1000.5 x 0.35 x 4 / 100 = 210.105
    // netChanged leaves the typed net as it is.
    EXPECT_EQ(f.neto, QStringLiteral("1000,5"));

    fields.tasaCon.clear();
    const auto withoutRate = AmortizationRecalc::netChanged(fields, standard);
    EXPECT_EQ(withoutRate.cuotaCon, QStringLiteral("0,00"));  // a quota without its rate is 0, not the net
    // When a rate is missing, the benefit shows a bare 0 instead of 0,00.
    EXPECT_EQ(withoutRate.beneficio, QStringLiteral("0"));
}

TEST_F(AmortizationRecalcTest, NetLeftShowsQuotasRoundedAsStoredAndFormatsTheNet) {
    fields.neto = QStringLiteral("1000,01");
    fields.tasaSin = QStringLiteral("12,5");
    const auto f = AmortizationRecalc::netLeft(fields, standard);
    EXPECT_EQ(f.cuotaSin, QStringLiteral("125,00"));  // 125.00125
    EXPECT_EQ(f.neto, QStringLiteral("1000,01"));

    fields.neto = QStringLiteral("abc");
    // A net that does not parse is shown as 0,00 and the benefit as 0.
    const auto bad = AmortizationRecalc::netLeft(fields, standard);
    EXPECT_EQ(bad.neto, QStringLiteral("0,00"));
    EXPECT_EQ(bad.beneficio, QStringLiteral("0"));
    EXPECT_EQ(bad.cuotaSin, fields.cuotaSin);  // quotas untouched without a net amount
}

TEST_F(AmortizationRecalcTest, RateLeftSetsTheYearsOfAStandardType) {
    struct Case {
        const char* tasaCon;
        const char* anios;
    };
    // For a standard type, the rate with benefit sets the years: 20 gives 5, 25 gives 4 and 33,33
    // gives 3. A rate of 30 ends with the 4 already typed, and an empty rate gives 0.
    for (const Case& c :
         {Case{"20", "5"}, Case{"25", "4"}, Case{"33,33", "3"}, Case{"30", "4"}, Case{"", "0"}}) {
        fields.tasaCon = QString::fromLatin1(c.tasaCon);
        fields.anios = QStringLiteral("4");
        const auto left = AmortizationRecalc::rateLeft(fields, AmortizationRecalc::Rate::With, standard);
        EXPECT_EQ(left.fields.anios, QString::fromLatin1(c.anios)) << c.tasaCon;
        EXPECT_TRUE(left.message.isEmpty());
        const auto leftFree = AmortizationRecalc::rateLeft(fields, AmortizationRecalc::Rate::With, free);
        EXPECT_EQ(leftFree.fields.anios, QStringLiteral("4")) << "type B keeps the typed years";
    }
}

TEST_F(AmortizationRecalcTest, RateLeftFormatsTheRateAndWorksOutQuotasAndBenefit) {
    fields.tasaCon = QStringLiteral("25");
    // The years start at 0, so a benefit of 210,00 shows that rateLeft fills in the years from the
    // rate before it works out the benefit.
    fields.anios = QStringLiteral("0");
    const auto left = AmortizationRecalc::rateLeft(fields, AmortizationRecalc::Rate::With, standard);
    EXPECT_EQ(left.fields.tasaCon, QStringLiteral("25,00"));
    // 1000 × 10 % = 100 and 1000 × 25 % = 250, formatted with the comma.
    EXPECT_EQ(left.fields.cuotaSin, QStringLiteral("100,00"));
    EXPECT_EQ(left.fields.cuotaCon, QStringLiteral("250,00"));
    EXPECT_EQ(left.fields.anios, QStringLiteral("4"));
    EXPECT_EQ(left.fields.beneficio, QStringLiteral("210,00"));  // (25 - 10) x 1000 x 0.35 x 4 / 100
}

TEST_F(AmortizationRecalcTest, RateLeftRefusesARateOutsideTheRangeAndChangesNothing) {
    fields.tasaSin = QStringLiteral("100,51");
    // 100,51 rounds past 100 and is refused; the fields come back as they were, with the rate
    // still as typed.
    const auto left = AmortizationRecalc::rateLeft(fields, AmortizationRecalc::Rate::Without, standard);
    EXPECT_EQ(left.message, QStringLiteral("% Inválido."));
    EXPECT_EQ(left.field, QStringLiteral("dblPorcentaje(0)"));
    EXPECT_EQ(left.fields.tasaSin, QStringLiteral("100,51"));
    EXPECT_EQ(left.fields.beneficio, fields.beneficio);

    fields.tasaSin = QStringLiteral("100,5");  // rounds to the even 100: refused later by the chain
    EXPECT_TRUE(
        AmortizationRecalc::rateLeft(fields, AmortizationRecalc::Rate::Without, standard).message.isEmpty());
}

TEST_F(AmortizationRecalcTest, RateLeftWithoutNetAsksForItButStillWorksOutTheYears) {
    fields.neto.clear();
    fields.tasaCon = QStringLiteral("20");
    // Without a net the benefit is 0, yet the years still follow from the rate: 20 gives 5.
    const auto left = AmortizationRecalc::rateLeft(fields, AmortizationRecalc::Rate::With, standard);
    EXPECT_EQ(left.message, QStringLiteral("Debe ingresar el Importe neto gravado sin IVA."));
    EXPECT_EQ(left.field, QStringLiteral("dblImportes(1)"));
    EXPECT_EQ(left.fields.anios, QStringLiteral("5"));
    EXPECT_EQ(left.fields.beneficio, QStringLiteral("0"));
}

TEST_F(AmortizationRecalcTest, YearsChangedShowTheBenefitPerKind) {
    fields.tasaSin = QStringLiteral("10");
    fields.tasaCon = QStringLiteral("33,33");
    fields.anios = QStringLiteral("3");
    fields.neto = QStringLiteral("1000,01");
    // (33.33 − 10) × 1000.01 × 0.35 × 3 / 100 = 244.96744965, which type B shows as 244,96745.
    // With beneficioRedondeadoPorAnios it is rounded to 244,97, and without years the benefit is
    // 0.
    EXPECT_EQ(AmortizationRecalc::yearsChanged(fields, free).beneficio, QStringLiteral("244,96745"));
    AmortizationRecalc::Options dispatch = free;
    dispatch.beneficioRedondeadoPorAnios = true;
    EXPECT_EQ(AmortizationRecalc::yearsChanged(fields, dispatch).beneficio, QStringLiteral("244,97"));
    fields.anios.clear();
    EXPECT_EQ(AmortizationRecalc::yearsChanged(fields, free).beneficio, QStringLiteral("0"));
}

TEST(AmortizationText, NumbersAsTypedAndShown) {
    // valueOf trims blanks and takes either '.' or the given separator. More than one separator, a
    // lone sign or exponent notation gives no value.
    EXPECT_EQ(AmortizationText::valueOf(QStringLiteral(" 12,5 "), QLatin1Char(',')), 12.5);
    EXPECT_EQ(AmortizationText::valueOf(QStringLiteral("12.5"), QLatin1Char(',')), 12.5);
    EXPECT_FALSE(AmortizationText::valueOf(QStringLiteral("1,2,3"), QLatin1Char(',')));
    EXPECT_FALSE(AmortizationText::valueOf(QStringLiteral("-"), QLatin1Char(',')));
    EXPECT_FALSE(AmortizationText::valueOf(QStringLiteral("1e5"), QLatin1Char('.')));
    // 1.005 is held in binary just below 1.005, yet it rounds to 1.01 as written; -0.001 rounds to
    // zero and is shown without a sign.
    EXPECT_EQ(AmortizationText::twoDecimalText(1.005, QLatin1Char('.')), QStringLiteral("1.01"));
    EXPECT_EQ(AmortizationText::twoDecimalText(-0.001, QLatin1Char('.')), QStringLiteral("0.00"));
    // groupedText puts its second character between groups of three digits and its first before
    // the two decimals.
    EXPECT_EQ(AmortizationText::groupedText(-1234567.891, QLatin1Char(','), QLatin1Char('.')),
              QStringLiteral("-1.234.567,89"));
    EXPECT_EQ(AmortizationText::groupedText(5, QLatin1Char(','), QLatin1Char('.')), QStringLiteral("5,00"));
}

// Rounding reads a value to 15 significant digits before rounding its half away from zero; values far from
// a half skip that reading. Both ways must agree, above all on values typed with one more decimal than kept
// (2.675 is 2.67499999... in binary, yet rounds to 2.68 as written).
TEST(AmortizationText, RoundingAsWritten) {
    // The reference scales the value, reads the product back at 15 significant digits, rounds half
    // away from zero with std::round, then scales back.
    auto asWritten = [](double value, int decimals) {
        const double scale = std::pow(10.0, decimals);
        const double scaled = QString::number(value * scale, 'g', 15).toDouble();
        const double rounded = std::round(scaled) / scale;
        return rounded == 0 ? 0.0 : rounded;
    };
    const struct {
        double value;
        int decimals;
        double rounded;
    } cases[] = {{2.675, 2, 2.68},
                 {-2.675, 2, -2.68},
                 {1.005, 2, 1.01},
                 {0.125, 2, 0.13},
                 {2.5, 0, 3},
                 {-2.5, 0, -3},
                 {0.49999999999999994, 0, 1},
                 {-0.004, 2, 0},
                 {1234567.885, 2, 1234567.89},
                 {33.333333333333336, 2, 33.33}};
    // 0.49999999999999994 reads back at 15 digits as 0.5 and so rounds to 1; 1234567.885 at two
    // decimals gives 1234567.89.
    for (const auto& c : cases)
        EXPECT_EQ(AmortizationText::roundedTo(c.value, c.decimals), c.rounded) << c.value;
    // Typed amounts and their products with rates, the values an import rounds.
    std::mt19937_64 random(48217);
    // The draws come from a fixed seed, so every run checks the same 50000 values.
    for (int i = 0; i < 50000; ++i) {
        // Amounts are typed with three decimals, one more than kept, from -1000000 up to just
        // under 1000000.
        const double typed = double(std::int64_t(random() % 2000000000) - 1000000000) / 1000.0;
        // Rates go from 0.00 to 100.00 in steps of 0.01.
        const double rate = double(random() % 10001) / 100.0;
        for (const double value : {typed, typed * rate / 100.0, typed / 7.0})
            for (const int decimals : {0, 2})
                ASSERT_EQ(AmortizationText::roundedTo(value, decimals), asWritten(value, decimals))
                    << value << " to " << decimals;
    }
}

// The checks an import applies to the amortization fields of a record.
struct ImportCase {
    const char* name;
    // Fields in order: the rates without and with the benefit as five-digit text with two implied
    // decimals, then the life, the years and the net in cents. In the worked example, 01000 and
    // 02000 on 100000 give quotas of 100 and 200.
    AmortizationImportChecks::Fields fields;
    AmortizationImportChecks::Options options;
    // Every finding the checks produce, in order; an empty list means the record passes.
    QStringList findings;
};

class AmortizationImport : public ::testing::TestWithParam<ImportCase> {};

TEST_P(AmortizationImport, FindingsInOrder) {
    const ImportCase& c = GetParam();
    // Unlike the chain, the import keeps going after a failed check, so the whole ordered list is
    // compared.
    EXPECT_EQ(AmortizationImportChecks::check(c.fields, c.options).findings, c.findings) << c.name;
}

using Options = AmortizationImportChecks::Options;
const QString kLifeBy = QStringLiteral(
    "La vida útil del bien en años por el % de Amortizacion sin beneficio solicitado debe ser 100.");
const QString kYearsBy = QStringLiteral(
    "Los años de amortización con beneficio por el % de Amortizacion con beneficio solicitado debe ser 100.");

// 03333 with 03334 reports both 33.34 as a rate not allowed and 3 × 33.33 = 99.99 failing the life
// rule. Type B lets 7 × 14.30 = 100.1 pass with 7 years. A non-numeric rate leaves no life
// finding, and 12 years against a life of 10 get the 3, 4 or 5 message. For dispatches, the years
// × rate product 3 × 30 = 90 is reported with a life of 0 but not with 7. A deposit rate of 10001
// is above 100.
INSTANTIATE_TEST_SUITE_P(
    Import, AmortizationImport,
    ::testing::Values(
        ImportCase{"valid", {"01000", "02000", "10", "5", 100000}, Options::vouchers(false), {}},
        ImportCase{
            "life 3 at 33.33",
            {"03333", "03334", "3", "3", 100000},
            Options::vouchers(false),
            {QStringLiteral("El % de Amortizacion con beneficio solicitado debe ser 20%, 25% o 33,33%"),
             kLifeBy}},
        ImportCase{"type B 3 years at 33.33 and 7 years",
                   {"01000", "03333", "10", "3", 100},
                   Options::vouchers(true),
                   {}},
        ImportCase{"type B years 7 pass the 3 to 5 test",
                   {"01000", "01430", "10", "7", 100},
                   Options::vouchers(true),
                   {}},
        ImportCase{"wrong years for 20 %",
                   {"01000", "02000", "10", "4", 100},
                   Options::vouchers(false),
                   {QStringLiteral("Los Años de amortización con beneficio debe ser 5 (cinco)")}},
        ImportCase{"rates not numeric and years above life",
                   {"1 000", "", "10", "12", 100},
                   Options::vouchers(false),
                   {QStringLiteral("El % de Amortizacion sin beneficio solicitado no es numérico"),
                    QStringLiteral("El % de Amortizacion con beneficio solicitado no es numérico"),
                    QStringLiteral("Los años de amortización con beneficio deben ser 3, 4 o 5")}},
        ImportCase{
            "rate with benefit not above the other",
            {"02500", "02000", "4", "5", 100},
            Options::vouchers(false),
            {QStringLiteral("El % de Amortizacion con beneficio debe ser mayor al % de Amortizacion sin "
                            "beneficio."),
             QStringLiteral(
                 "Los Años de amort. con beneficio no pueden ser mayores a La Vida útil del bien")}},
        ImportCase{
            "dispatch years against the rate without a valid life",
            {"00000", "03000", "0", "3", 100},
            Options::dispatches(false),
            {QStringLiteral("El % de Amortizacion sin beneficio solicitado es 0(Cero)"),
             QStringLiteral("El % de Amortizacion con beneficio solicitado debe ser 20%, 25% o 33,33%"),
             QStringLiteral("La Vida útil del bien en años es 0(Cero)"), kYearsBy}},
        ImportCase{
            "dispatch life valid without a valid rate",
            {"00000", "03000", "7", "3", 100},
            Options::dispatches(false),
            {QStringLiteral("El % de Amortizacion sin beneficio solicitado es 0(Cero)"),
             QStringLiteral("El % de Amortizacion con beneficio solicitado debe ser 20%, 25% o 33,33%")}},
        ImportCase{"deposit years not numeric",
                   {"01000", "02000", "10", "x", 100},
                   Options::deposits(false),
                   {QStringLiteral("La Años de amort. con beneficio no es numérico")}},
        ImportCase{"deposit life valid without a valid rate",
                   {"10001", "02000", "0", "5", 100},
                   Options::deposits(false),
                   {QStringLiteral("El % de Amortizacion sin beneficio solicitado es mayor a 100 %"),
                    QStringLiteral("La Vida útil del bien en años es 0(Cero)")}}),
    [](const ::testing::TestParamInfo<ImportCase>& info) {
        return OperationItemTestSupport::caseName(info.param.name);
    });

TEST(AmortizationImportChecks, QuotasAndBenefitOfTheWorkedExample) {
    const auto result =
        AmortizationImportChecks::check({"01000", "02000", "10", "5", 100000}, Options::vouchers(false));
    EXPECT_DOUBLE_EQ(result.cuotaSin, 100.00);
    EXPECT_DOUBLE_EQ(result.cuotaCon, 200.00);
    // The benefit of 175 is kept in whole cents, 17500.
    EXPECT_EQ(result.beneficioCentavos, 17500);
    EXPECT_TRUE(result.vidaValida && result.aniosValidos);

    const auto refused =
        AmortizationImportChecks::check({"00000", "02000", "10", "5", 100000}, Options::vouchers(false));
    // A rate without benefit of 0 fails, and neither quota is worked out.
    EXPECT_EQ(refused.cuotaSin, 0);
    EXPECT_EQ(refused.cuotaCon, 0);  // valid only with a valid rate without benefit
}

}  // namespace
