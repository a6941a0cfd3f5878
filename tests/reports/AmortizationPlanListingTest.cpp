/*
 * Exercises the accelerated amortization plan end to end. It covers the batch tool's text output
 * and its PDF, workbook and CSV exports, the screen's table and chart for each part of the plan,
 * its help page and preview, and the refusal when an application has no items. The fixture
 * registers the taxpayer in the host folder and stores WorkedPlan's operations for the first
 * application. addItemWithoutLife then adds one item with no useful life, which the plan leaves
 * out and reports, so the expected figures follow from that data. ScreenOpener's hook is
 * process-wide and catches dialogs instead of showing them, and TearDown clears it so it does not
 * reach later tests.
 */
#include "support/ListingFixture.h"
#include "support/PdfText.h"
#include "support/XlsxContent.h"

#include "cli/ExitStatus.h"
#include "mainwindow/MainWindowHelp.h"
#include "operations/AmortizationPlan.h"
#include "reports/ListingBuilder.h"
#include "reports/ListingExport.h"
#include "reports/ui/AmortizationPlanScreen.h"
#include "reports/ui/FrmListado.h"
#include "shell/ui/ScreenOpener.h"
#include "support/ChildOf.h"
#include "support/CliRun.h"
#include "support/RecordingMessages.h"
#include "support/WorkedPlan.h"

#include <QBarSeries>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineSeries>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

namespace {

const QString kApp = QStringLiteral("S01-0000123-2020:0012/2020");
const QString kEmptyApp = QStringLiteral("S01-0000456-2021:0034/2021");

// The worked operations in the first application; the second has none. The taxpayer closes in December.
class AmortizationPlanListingTest : public ListingFixture {
  protected:
    void SetUp() override {
        ListingFixture::SetUp();
        // An ASSERT inside the base SetUp ends only that function, so this returns early rather
        // than storing into a database that was never opened.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(folder.addToHost({.cuit = "20-12345678-6", .name = "BIOCOMBUSTIBLES DEL SUR S.A."}));
        ASSERT_TRUE(WorkedPlan::storeAll(*db, firstKey));
        context.MesCierre = QStringLiteral("12");
    }
    void TearDown() override { ScreenOpener::setHook({}); }

    // The global options --folder and --cuit come before the "plan" subcommand, then the caller's
    // arguments follow. The program folder is also passed as runCli's second argument.
    CliRun plan(const QStringList& arguments) {
        return runCli(QStringList{QStringLiteral("--folder"), folder.path(), QStringLiteral("--cuit"),
                                  QStringLiteral("20-12345678-6"), QStringLiteral("plan")} +
                          arguments,
                      folder.path());
    }

    // Adds a fourth operation whose only item, "SIN VIDA UTIL", the plan leaves out for lack of a
    // useful life, giving "3 de 4 ítems" in the reports.
    void addItemWithoutLife() {
        ASSERT_TRUE(WorkedPlan::store(*db, firstKey,
                                      {"01",
                                       "16032021",
                                       "0001",
                                       "00000003",
                                       30500010912,
                                       {{"SIN VIDA UTIL", 500, 10, 20, 0, 5, 87.5}}}));
    }

    // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a value.
    // On failure an empty plan comes back and the test carries on with recorded failures.
    AmortizationPlan workedPlan() {
        const Outcome<AmortizationPlan> read = AmortizationPlan::ofApplication(*db, context);
        EXPECT_TRUE(read.ok()) << read.message().toStdString();
        return read.ok() ? read.value() : AmortizationPlan{};
    }

    // Collects the messages the screen would show; tests read them through boxes and lastText.
    RecordingMessages messages;
};

TEST_F(AmortizationPlanListingTest, BatchToolPrintsOneYearALineThenTheItemsLeftOut) {
    const CliRun run = plan({kApp});
    EXPECT_EQ(run.status, ExitStatus::Done) << run.err.toStdString();
    EXPECT_EQ(run.err, QString());
    // Standard output must be exactly WorkedPlan::lines, one year per line, with nothing on
    // standard error.
    EXPECT_EQ(run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts), WorkedPlan::lines);

    addItemWithoutLife();
    const CliRun withLeftOut = plan({kApp});
    EXPECT_EQ(withLeftOut.status, ExitStatus::Done);
    const QStringList lines = withLeftOut.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // With the left-out item, every worked line stays the same and exactly one tab-separated line
    // follows. In it the issuer number 30500010912 is printed with dashes as 30-50001091-2.
    EXPECT_EQ(lines.mid(0, lines.size() - 1), WorkedPlan::lines);
    EXPECT_EQ(lines.last(),
              QStringLiteral("left-out\tComprobante 01 0001-00000003, emisor 30-50001091-2, ítem 1 "
                             "(SIN VIDA UTIL)\tla vida útil"));

    const CliRun empty = plan({kEmptyApp});
    // An application without items is Refused: nothing on standard output, and the noItems text
    // plus a newline on standard error.
    EXPECT_EQ(empty.status, ExitStatus::Refused);
    EXPECT_EQ(empty.out, QString());
    EXPECT_EQ(empty.err, AmortizationPlan::noItems() + QLatin1Char('\n'));
}

TEST_F(AmortizationPlanListingTest, BatchToolWritesThePlanAsPdfWorkbookAndCsv) {
    addItemWithoutLife();
    const QString pdf = folder.file(QStringLiteral("plan.pdf"));
    const QString xlsx = folder.file(QStringLiteral("plan.xlsx"));
    const QString csv = folder.file(QStringLiteral("plan.csv"));
    const CliRun run = plan(
        {kApp, QStringLiteral("--pdf"), pdf, QStringLiteral("--xlsx"), xlsx, QStringLiteral("--csv"), csv});
    // ASSERT, so the file checks below are not reached when the tool failed.
    ASSERT_EQ(run.status, ExitStatus::Done) << run.err.toStdString();
    EXPECT_EQ(run.out, QString());
    // When LEY_PLAN_PICTURES is set, the three outputs are copied there to be looked at; when it
    // is unset, nothing is copied.
    if (const QString pictures = qEnvironmentVariable("LEY_PLAN_PICTURES"); !pictures.isEmpty())
        for (const QString& file : {pdf, xlsx, csv})
            QFile::copy(file, QDir(pictures).filePath(QFileInfo(file).fileName()));

    const QString pages = pdfPages(pdf).join(QLatin1Char('\n'));
    for (const char* text :
         {"PLAN DE AMORTIZACION ACELERADA", "N° DE EXPEDIENTE: S01-0000123-2020",
          "71 - Despachos de importación", "3 de 4 ítems en el plan.", "(SIN VIDA UTIL): falta la vida útil"})
        EXPECT_TRUE(pages.contains(QString::fromUtf8(text))) << text << "\n" << pages.toStdString();

    // The workbook: the captions, then the 24 years, the figures as numbers with two decimals.
    const XlsxContent book = XlsxContent::load(xlsx);
    ASSERT_TRUE(book.read);
    int captions = 0;
    // Searches the first column of at most 20 rows for the "Clase" caption row, so the test does
    // not depend on how many title rows precede it.
    while (captions < 20 && book.at(captions, 0).text != QStringLiteral("Clase"))
        ++captions;
    ASSERT_LT(captions, 20);
    EXPECT_EQ(book.at(captions, 6).text, QStringLiteral("Acumulado"));
    // The year rows follow the caption row. The last one, 24 rows below it, belongs to the Total
    // part: the year 2030 stored as a number, and an accumulated -0.14 shown with two decimals.
    const int lastTotal = captions + 24;
    EXPECT_EQ(book.at(lastTotal, 0).text, QStringLiteral("Total"));
    EXPECT_EQ(book.at(lastTotal, 1).value, 2030);
    EXPECT_EQ(book.at(lastTotal, 1).kind, XlsxContent::Cell::Kind::Number);
    EXPECT_DOUBLE_EQ(book.at(lastTotal, 6).value, -0.14);
    EXPECT_EQ(book.at(lastTotal, 6).format, QStringLiteral("#,##0.00"));
    // No cell may follow that last row.
    EXPECT_FALSE(book.has(XlsxContent::reference(lastTotal + 1, 0)));

    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines =
        QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // 25 lines: one caption line plus the same 24 year lines as the workbook. Lines end in CRLF.
    ASSERT_EQ(lines.size(), 25);
    EXPECT_TRUE(lines.first().endsWith(QStringLiteral("Impuesto diferido,Acumulado")))
        << lines.first().toStdString();
    // The CSV writes plain '.' decimals with no thousands separator, for example 1333.20, while
    // the screen shows 1.493,20.
    EXPECT_EQ(lines.at(11),
              QStringLiteral("71 - Despachos de importación,2021,1333.20,1000.00,333.20,116.62,116.62"));
}

TEST_F(AmortizationPlanListingTest, ScreenShowsEachPartAsTableAndChart) {
    addItemWithoutLife();
    AmortizationPlanScreen screen(workedPlan(), messages, context, settings);
    screen.show();
    auto* parts = childOf<QComboBox>(screen, "cmbClase");
    ASSERT_TRUE(parts);
    // Total comes first and then one entry per class, so index 2 is class 71.
    ASSERT_EQ(parts->count(), 3);
    EXPECT_EQ(parts->itemText(0), QStringLiteral("Total"));
    EXPECT_EQ(parts->itemText(2), QStringLiteral("Despachos de importación (71)"));

    // The total first: ten years, figures with the user's separators.
    QTableWidget* table = screen.table();
    ASSERT_EQ(table->rowCount(), 10);
    EXPECT_EQ(table->item(0, 0)->text(), QStringLiteral("2021"));
    EXPECT_EQ(table->item(0, 1)->text(), QStringLiteral("1.493,20"));
    EXPECT_EQ(table->item(9, 5)->text(), QStringLiteral("-0,14"));
    QChart* chart = screen.chartView()->chart();
    // Two series: bars with two sets, and a running-total line with one point per year; the third
    // year's running value is 433.86.
    ASSERT_EQ(chart->series().size(), 2);
    auto* bars = qobject_cast<QBarSeries*>(chart->series().at(0));
    ASSERT_TRUE(bars);
    EXPECT_EQ(bars->count(), 2);
    auto* running = qobject_cast<QLineSeries*>(chart->series().at(1));
    ASSERT_TRUE(running);
    ASSERT_EQ(running->count(), 10);
    EXPECT_NEAR(running->at(2).y(), 433.86, 1e-6);

    // Switching the part refills the same table object but replaces the chart's series, so the
    // series are read again through chartView.
    parts->setCurrentIndex(2);
    ASSERT_EQ(table->rowCount(), 4);
    EXPECT_EQ(table->item(2, 5)->text(), QStringLiteral("349,86"));
    EXPECT_EQ(qobject_cast<QLineSeries*>(screen.chartView()->chart()->series().at(1))->count(), 4);

    const QString notes = childOf<QPlainTextEdit>(screen, "txtNotas")->toPlainText();
    EXPECT_TRUE(notes.contains(QStringLiteral("3 de 4 ítems en el plan."))) << notes.toStdString();
    EXPECT_TRUE(notes.contains(QStringLiteral("(SIN VIDA UTIL): falta la vida útil"))) << notes.toStdString();

    // F1 opens its own help page.
    const QString page = MainWindowHelp::pageFor(&screen);
    EXPECT_EQ(page, QStringLiteral("frmPlanAmortizacion.html"));
    EXPECT_TRUE(QFile::exists(QStringLiteral(LEY_SOURCE_DIR "/data/help/") + page));

    // It fits a 1280 x 720 screen, and shows the plan in the listing preview.
    EXPECT_LE(screen.width(), 1280);
    EXPECT_LE(screen.height(), 720 - 40);
    QStringList opened;
    // The hook records each dialog's title and returns 0 as the dialog's result, so the test never
    // waits on a modal dialog. For an FrmListado it also checks that the plan listing kind was
    // requested.
    ScreenOpener::setHook([&](QDialog& dialog) {
        opened << dialog.windowTitle();
        if (auto* runner = qobject_cast<FrmListado*>(&dialog)) {
            EXPECT_EQ(runner->cTpro, QString::fromLatin1(ListingBuilder::KindPlan));
        }
        return 0;
    });
    // The preview must open exactly one dialog, the listing titled "Plan de amortización".
    childOf<QPushButton>(screen, "BtnVistaPrevia")->click();
    EXPECT_EQ(opened, QStringList{QStringLiteral("Plan de amortización")});

    const QString picture = qEnvironmentVariable("LEY_PLAN_PICTURES");
    if (!picture.isEmpty()) {
        // The Total part is selected before the optional screenshot is saved.
        parts->setCurrentIndex(0);
        screen.grab().save(QDir(picture).filePath(QStringLiteral("plan-screen.png")));
    }
}

TEST_F(AmortizationPlanListingTest, OpeningTellsWhenThereIsNothingToPlan) {
    QStringList opened;
    ScreenOpener::setHook([&](QDialog& dialog) {
        opened << dialog.objectName();
        return 0;
    });
    // With items present, open shows one dialog named frmPlanAmortizacion and no message box.
    AmortizationPlanScreen::open(messages, context, settings);
    EXPECT_EQ(opened, QStringList{QStringLiteral("frmPlanAmortizacion")});
    EXPECT_TRUE(messages.boxes.isEmpty());

    // Deleting every Rubro7Det row leaves nothing to plan. open must then show noItems and open no
    // further dialog, so the count stays at 1.
    ASSERT_TRUE(db->exec(QStringLiteral("DELETE FROM Rubro7Det")));
    AmortizationPlanScreen::open(messages, context, settings);
    EXPECT_EQ(opened.size(), 1);
    EXPECT_EQ(messages.lastText(), AmortizationPlan::noItems());
}

}  // namespace
