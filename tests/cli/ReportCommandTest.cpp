/*
 * Runs the report command end to end through the command-line entry point, against a listing
 * folder that holds one taxpayer and two operations, and checks both the files it writes and the
 * exit status it returns. Every test goes through report(), which puts the folder and taxpayer
 * options and the command name before the test's own arguments and expects nothing on standard
 * output. The first operation's item "Planos" is expected in the listings. The second's "Horno" is
 * checked to be absent from the PDF and the CSV, so the tests also pin which operations a listing
 * picks.
 */
#include "support/ListingFixture.h"
#include "support/PdfText.h"
#include "support/XlsxContent.h"

#include "cli/CommandRegistry.h"
#include "cli/ExitStatus.h"
#include "support/CliRun.h"

namespace {

class ReportCommandFixture : public ListingFixture {
  protected:
    void SetUp() override {
        ListingFixture::SetUp();
        // The base setup may already have failed fatally; the steps below rely on what it
        // prepares, so they are skipped in that case.
        if (HasFatalFailure())
            return;
        // The same CUIT that report() passes with --cuit, so the command finds this taxpayer in
        // the host.
        ASSERT_TRUE(folder.addToHost({.cuit = "20-12345678-6", .name = "BIOCOMBUSTIBLES DEL SUR S.A."}));
        // Both operations share date and point of sale but differ in type, number, issuer name and
        // item; the tests below expect only this first one in the listings.
        addOperation(firstKey, QStringLiteral("96"), QStringLiteral("01022024"), QStringLiteral("0003"),
                     QStringLiteral("00000010"), QStringLiteral("Sin importe SA"),
                     {item(QStringLiteral("1"), QStringLiteral("Planos"), 0)});
        addOperation(secondKey, QStringLiteral("01"), QStringLiteral("01022024"), QStringLiteral("0003"),
                     QStringLiteral("00000011"), QStringLiteral("Otra SA"),
                     {item(QStringLiteral("1"), QStringLiteral("Horno"), 10)});
    }

    // Returns the process's exit status and, when err is given, copies standard error into it so
    // callers can print it on failure.
    int report(const QStringList& arguments, QString* err = nullptr) {
        const CliRun run =
            runCli(QStringList{QStringLiteral("--folder"), folder.path(), QStringLiteral("--cuit"),
                               QStringLiteral("20-12345678-6"), QStringLiteral("report")} +
                       arguments,
                   folder.path());
        // Non-fatal, so the status and error text still reach the caller when something was
        // printed; a report is expected to go only to files and standard error.
        EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
        if (err)
            *err = run.err;
        return run.status;
    }
};

// Formatted application id, kind 777 and a PDF target. The PDF must show the heading, the BORRADOR
// mark, the file number taken from the id's part before the colon and the first operation's item,
// but not the second's.
TEST_F(ReportCommandFixture, WritesTheListingOfTheApplicationAsPdf) {
    const QString pdf = folder.file(QStringLiteral("secretaria.pdf"));
    QString err;
    ASSERT_EQ(report({QStringLiteral("S01-0000123-2020:0012/2020"), QStringLiteral("--kind"),
                      QStringLiteral("777"), QStringLiteral("--pdf"), pdf},
                     &err),
              ExitStatus::Done)
        << err.toStdString();
    // Pages are joined so each expected text can be found on whichever page it lands.
    const QString all = pdfPages(pdf).join(QString());
    for (const char* text : {"DETALLE DE OPERACIONES SOBRE LAS CUALES SOLICITA EL BENEFICIO", "BORRADOR",
                             "N° DE EXPEDIENTE: S01-0000123-2020", "Planos"})
        EXPECT_TRUE(all.contains(QString::fromUtf8(text))) << text << "\n" << all.toStdString();
    EXPECT_FALSE(all.contains(QStringLiteral("Horno")));
}

// All three export options in one call: each file must be written, and standard error must stay
// empty as well as the status being Done.
TEST_F(ReportCommandFixture, WritesTheListingAsWorkbookCsvAndPdfInOneCall) {
    const QString xlsx = folder.file(QStringLiteral("secretaria.xlsx"));
    const QString csv = folder.file(QStringLiteral("secretaria.csv"));
    const QString pdf = folder.file(QStringLiteral("secretaria.pdf"));
    QString err;
    ASSERT_EQ(
        report({QStringLiteral("S01-0000123-2020:0012/2020"), QStringLiteral("--kind"), QStringLiteral("777"),
                QStringLiteral("--xlsx"), xlsx, QStringLiteral("--csv"), csv, QStringLiteral("--pdf"), pdf},
               &err),
        ExitStatus::Done)
        << err.toStdString();
    EXPECT_TRUE(err.isEmpty()) << err.toStdString();
    EXPECT_TRUE(pdfPages(pdf).join(QString()).contains(QStringLiteral("Planos")));
    const XlsxContent book = XlsxContent::load(xlsx);
    ASSERT_TRUE(book.read);
    const QStringList texts = book.texts();
    // "Planos" must be a whole cell text, while "BORRADOR" below is searched in the joined texts,
    // so it may sit inside a longer cell.
    EXPECT_TRUE(texts.contains(QStringLiteral("Planos")));
    EXPECT_TRUE(texts.join('\n').contains(QStringLiteral("BORRADOR")));
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("Planos")));
    EXPECT_FALSE(text.contains(QStringLiteral("Horno")));
}

// For each of the workbook and the CSV, the target lies in folders that do not exist. The command
// must end in Failure, say the folder is missing and leave no file behind. The id is given here in
// its compact form, without dashes or slash.
TEST_F(ReportCommandFixture, AnExportThatCannotBeWrittenFailsAndLeavesNothing) {
    for (const char* option : {"--xlsx", "--csv"}) {
        const QString target = folder.file(QStringLiteral("no/existe/listado"));
        QString err;
        EXPECT_EQ(report({QStringLiteral("S0100001232020:00122020"), QStringLiteral("--kind"),
                          QStringLiteral("7"), QString::fromLatin1(option), target},
                         &err),
                  ExitStatus::Failure)
            << option;
        EXPECT_TRUE(err.contains(QStringLiteral("No existe la carpeta"))) << err.toStdString();
        EXPECT_FALSE(QFile::exists(target));
    }
}

// Kind 17 with a PDF or a CSV, kind 7 with no export option, and a truncated id each give Usage.
// An id the taxpayer does not have gives Refused, and a PDF inside a missing folder gives Failure.
// Every case must write something to standard error.
TEST_F(ReportCommandFixture, RefusesWrongUsageAndUnknownApplications) {
    const QString pdf = folder.file(QStringLiteral("x.pdf"));
    struct Case {
        QStringList arguments;
        int status;
    };
    const QList<Case> cases = {
        {{QStringLiteral("S0100001232020:00122020"), QStringLiteral("--kind"), QStringLiteral("17"),
          QStringLiteral("--pdf"), pdf},
         ExitStatus::Usage},
        {{QStringLiteral("S0100001232020:00122020"), QStringLiteral("--kind"), QStringLiteral("7")},
         ExitStatus::Usage},
        {{QStringLiteral("S0100001232020:00122020"), QStringLiteral("--kind"), QStringLiteral("17"),
          QStringLiteral("--csv"), pdf},
         ExitStatus::Usage},
        {{QStringLiteral("S01"), QStringLiteral("--kind"), QStringLiteral("7"), QStringLiteral("--pdf"), pdf},
         ExitStatus::Usage},
        {{QStringLiteral("S0100009992020:00122020"), QStringLiteral("--kind"), QStringLiteral("7"),
          QStringLiteral("--pdf"), pdf},
         ExitStatus::Refused},
        {{QStringLiteral("S0100001232020:00122020"), QStringLiteral("--kind"), QStringLiteral("7"),
          QStringLiteral("--pdf"), folder.file(QStringLiteral("no/existe/x.pdf"))},
         ExitStatus::Failure},
    };
    for (const Case& c : cases) {
        QString err;
        EXPECT_EQ(report(c.arguments, &err), c.status) << c.arguments.join(' ').toStdString();
        EXPECT_FALSE(err.isEmpty());
    }
    // Checked once after the loop, so none of the three cases that name x.pdf may have created it.
    EXPECT_FALSE(QFile::exists(pdf));
}

}  // namespace
