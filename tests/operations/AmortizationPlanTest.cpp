/*
 * Checks the amortization plan read from the application's stored items. For each part and fiscal
 * year, the plan gives the amounts with and without the benefit, their difference, the deferred
 * share and a running total, and the whole must equal WorkedPlan's hand-worked lines. The fixture
 * creates an application closing in December, and plan() reads the plan from the open database and
 * the current context, failing the test but still returning an empty plan when the read fails.
 * Other cases cover credit notes, the fiscal year chosen by the closing month, items left out for
 * a missing figure, and the notices when nothing can be planned.
 */
#include "operations/AmortizationPlan.h"
#include "support/ActiveApplication.h"
#include "support/WorkedPlan.h"

#include <gtest/gtest.h>

namespace {

// The plan as the batch tool prints it, to compare with the lines worked by hand.
QStringList linesOf(const AmortizationPlan& plan) {
    // Parts and their years keep the plan's order; each line is the year, the part code and five
    // amounts through centsText, joined by tabs.
    QStringList lines;
    for (const PlanPart& part : plan.parts)
        for (const PlanYear& year : part.years)
            lines << QStringList{QString::number(year.year),
                                 part.code(),
                                 AmortizationPlan::centsText(year.withBenefit),
                                 AmortizationPlan::centsText(year.withoutBenefit),
                                 AmortizationPlan::centsText(year.difference),
                                 AmortizationPlan::centsText(year.deferred),
                                 AmortizationPlan::centsText(year.runningTotal)}
                         .join(QLatin1Char('\t'));
    return lines;
}

class AmortizationPlanTest : public ::testing::Test, protected ActiveApplication {
  protected:
    void SetUp() override {
        ASSERT_TRUE(create());
        // MesCierre is two-digit text. Cases needing another closing month change it before
        // calling plan(), which reads the context anew on each call.
        context.MesCierre = QStringLiteral("12");
    }

    AmortizationPlan plan() {
        const Outcome<AmortizationPlan> read = AmortizationPlan::ofApplication(*db, context);
        EXPECT_TRUE(read.ok()) << read.message().toStdString();
        // An empty plan on failure lets the case go on after the EXPECT has already reported the
        // message.
        return read.ok() ? read.value() : AmortizationPlan{};
    }

    // The condition is pasted into the SQL text, so callers pass literal SQL.
    double storedBenefit(const QString& condition) const {
        return db->scalar(QStringLiteral("SELECT sum(BeneficioSoli) FROM Rubro7Det WHERE %1").arg(condition))
            .toDouble();
    }
};

TEST_F(AmortizationPlanTest, RunningTotalReachesTheStoredBenefitAtTheLastAcceleratedYear) {
    ASSERT_TRUE(WorkedPlan::storeAll(*db, key()));
    const AmortizationPlan worked = plan();
    EXPECT_EQ(linesOf(worked), WorkedPlan::lines);
    EXPECT_EQ(worked.storedItems, 3);
    EXPECT_TRUE(worked.leftOut.isEmpty());

    // Vouchers: 5 accelerated years from 2021, so 2025; the voucher's 175 less the credit note's 35.
    ASSERT_EQ(worked.parts.size(), 3);
    const PlanPart& vouchers = worked.parts.at(0);
    EXPECT_EQ(vouchers.code(), QStringLiteral("7"));
    EXPECT_EQ(vouchers.years.at(4).year, 2025);
    EXPECT_EQ(AmortizationPlan::centsText(vouchers.years.at(4).runningTotal), QStringLiteral("140.00"));
    // The running total at the last accelerated year equals what is stored for the rows not of
    // type '66', so the plan spreads exactly the stored benefit.
    EXPECT_DOUBLE_EQ(storedBenefit(QStringLiteral("TipoComprobante <> '66'")), 140);
    EXPECT_DOUBLE_EQ(vouchers.beneficio, 140);
    // The dispatch: 3 accelerated years from 2021, so 2023.
    const PlanPart& dispatches = worked.parts.at(1);
    EXPECT_EQ(dispatches.years.at(2).year, 2023);
    // Index 2 is the third year; its running total matches the benefit stored for the '66' rows.
    EXPECT_EQ(AmortizationPlan::centsText(dispatches.years.at(2).runningTotal), QStringLiteral("349.86"));
    EXPECT_DOUBLE_EQ(storedBenefit(QStringLiteral("TipoComprobante = '66'")), 349.86);
    // total() counts the items of all parts, and notice() reports the planned items against the
    // stored ones.
    EXPECT_EQ(worked.total()->items, 3);
    EXPECT_EQ(worked.notice(), QStringLiteral("3 de 3 ítems en el plan."));
}

TEST_F(AmortizationPlanTest, ACreditNoteSubtracts) {
    struct Case {
        const char* name;
        QList<int> operations;  // of WorkedPlan::operations
        QString firstLine;
        QString lastLine;
    };
    const QList<Case> cases = {
        {"the voucher alone",
         {0},
         "2021\t7\t200.00\t100.00\t100.00\t35.00\t35.00",
         "2030\t7\t0.00\t100.00\t-100.00\t-35.00\t0.00"},
        {"the voucher and its credit note",
         {0, 1},
         "2021\t7\t160.00\t80.00\t80.00\t28.00\t28.00",
         "2030\t7\t0.00\t80.00\t-80.00\t-28.00\t0.00"},
        {"the credit note alone",
         {1},
         "2021\t7\t-40.00\t-20.00\t-20.00\t-7.00\t-7.00",
         "2030\t7\t0.00\t-20.00\t20.00\t7.00\t0.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both tables are emptied in each case, so each case runs with only its own operations.
        ASSERT_TRUE(db->exec(QStringLiteral("DELETE FROM Rubro7Cab")));
        ASSERT_TRUE(db->exec(QStringLiteral("DELETE FROM Rubro7Det")));
        for (int index : c.operations)
            ASSERT_TRUE(WorkedPlan::store(*db, key(), WorkedPlan::operations.at(index)));
        const QStringList lines = linesOf(plan());
        ASSERT_EQ(lines.size(), 20);  // the vouchers' ten years, and the same as the total
        // The voucher alone gives 200 with and 100 without the benefit, a difference of 100 of
        // which 35 % is deferred, so 35. Its credit note takes away 40 and 20, leaving 160, 80 and
        // 28, and the credit note alone gives the negatives. By the tenth year, 2030, the deferred
        // amounts have turned back and the running total is 0.
        EXPECT_EQ(lines.first(), c.firstLine);
        EXPECT_EQ(lines.at(9), c.lastLine);
    }
}

TEST_F(AmortizationPlanTest, YearOneIsTheFiscalYearOfTheOperationByTheClosingMonth) {
    struct Case {
        QDate date;
        int closingMonth;
        int year;
    };
    // A date up to the end of the closing month belongs to the fiscal year of its calendar year,
    // and a later date to the next. So 2021-06-30 closing in June falls in 2021, and 2021-07-01 in
    // 2022.
    for (const Case& c :
         {Case{{2021, 3, 15}, 12, 2021}, Case{{2021, 12, 31}, 12, 2021}, Case{{2021, 6, 30}, 6, 2021},
          Case{{2021, 7, 1}, 6, 2022}, Case{{2021, 1, 31}, 1, 2021}, Case{{2021, 2, 1}, 1, 2022}}) {
        SCOPED_TRACE(c.date.toString(Qt::ISODate).toStdString() + " closing " +
                     std::to_string(c.closingMonth));
        EXPECT_EQ(AmortizationPlan::fiscalYear(c.date, c.closingMonth), c.year);
    }
    EXPECT_EQ(AmortizationPlan::closingMonth(QStringLiteral("06")), 6);
    // Text that is not a month from 1 to 12, including an empty string, falls back to 12.
    for (const char* text : {"00", "13", "", "xx"})
        EXPECT_EQ(AmortizationPlan::closingMonth(QLatin1String(text)), 12) << text;

    // Closing in February, the vouchers of March and April fall in the fiscal year that closes in 2022, the
    // dispatch of January in the one that closes in 2021.
    ASSERT_TRUE(WorkedPlan::storeAll(*db, key()));
    // Changed after the operations are stored and before plan() reads them.
    context.MesCierre = QStringLiteral("02");
    const AmortizationPlan plan = this->plan();
    ASSERT_EQ(plan.parts.size(), 3);
    EXPECT_EQ(plan.parts.at(0).years.first().year, 2022);
    EXPECT_EQ(plan.parts.at(1).years.first().year, 2021);
    // The total starts at the earliest first year, the dispatch's 2021, and ends with the
    // vouchers' tenth year counted from 2022, which is 2031.
    EXPECT_EQ(plan.total()->years.first().year, 2021);
    EXPECT_EQ(plan.total()->years.last().year, 2031);
}

TEST_F(AmortizationPlanTest, ItemsWithAMissingFigureAreLeftOutAndNamed) {
    ASSERT_TRUE(WorkedPlan::storeAll(*db, key()));
    // One more voucher has two items lacking figures and another has one. The plan's lines still
    // equal the worked ones, so left-out items add nothing to any part.
    ASSERT_TRUE(
        WorkedPlan::store(*db, key(),
                          {"01",
                           "16032021",
                           "0001",
                           "00000003",
                           30500010912,
                           {{"SIN VIDA UTIL", 500, 10, 20, 0, 0, 0}, {"SIN TASA", 500, 0, 20, 10, 5, 0}}}));
    ASSERT_TRUE(WorkedPlan::store(
        *db, key(), {"01", "", "0001", "00000004", 30500010912, {{"SIN FECHA", 500, 10, 20, 10, 5, 87.5}}}));
    const AmortizationPlan plan = this->plan();
    EXPECT_EQ(linesOf(plan), WorkedPlan::lines);
    QStringList named;
    // Each left-out item names its voucher, issuer, position and description, then what is
    // missing.
    for (const LeftOutItem& item : plan.leftOut)
        named << item.text();
    EXPECT_EQ(
        named,
        QStringList({QStringLiteral("Comprobante 01 0001-00000003, emisor 30-50001091-2, ítem 1 (SIN VIDA "
                                    "UTIL): faltan la vida útil y los años de amortización con beneficio"),
                     QStringLiteral("Comprobante 01 0001-00000003, emisor 30-50001091-2, ítem 2 (SIN TASA): "
                                    "falta el % de amortización sin beneficio"),
                     QStringLiteral("Comprobante 01 0001-00000004, emisor 30-50001091-2, ítem 1 (SIN FECHA): "
                                    "falta la fecha de la operación")}));
    // Stored items include the left-out ones: the 3 planned plus 3 left out make 6.
    EXPECT_EQ(plan.storedItems, 6);
    EXPECT_EQ(plan.notice(), QStringLiteral("3 de 6 ítems en el plan."));
}

TEST_F(AmortizationPlanTest, WithoutItemsThereIsNoPlanAndItSaysSo) {
    EXPECT_TRUE(plan().parts.isEmpty());
    // With no item stored there are no parts, and the notice is noItems.
    EXPECT_EQ(plan().notice(), AmortizationPlan::noItems());

    ASSERT_TRUE(WorkedPlan::store(
        *db, key(),
        {"01", "16032021", "0001", "00000003", 30500010912, {{"SIN VIDA UTIL", 500, 10, 20, 0, 0, 0}}}));
    // A single stored item that is left out still gives no parts, but the notice becomes
    // noItemPlanned instead of noItems.
    EXPECT_TRUE(plan().parts.isEmpty());
    EXPECT_EQ(plan().leftOut.size(), 1);
    EXPECT_EQ(plan().notice(), AmortizationPlan::noItemPlanned());
}

}  // namespace
