/*
 * Drives PrintOutput::print with its dialog replaced by a hook that changes the QPrinter the way a
 * user would. The tests then check the pages written to a PDF file and the choice stored in
 * UserPreferences. SetUp clears the remembered printer and the pdf-only switch, since both outlive
 * a single test. TearDown removes the hook so later tests get the real dialog.
 */
#include "support/PdfText.h"

#include "platform/UserPreferences.h"
#include "reports/RenderedReport.h"
#include "reports/ui/PrintOutput.h"
#include "support/Succeeded.h"
#include "support/TempProgramFolder.h"

#include <QPageRanges>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A report of three pages, each saying its number.
RichTextReport threePages() {
    // The first paragraph has no page break and the next two break before them, which gives three
    // pages reading "Hoja 1" to "Hoja 3".
    QString body;
    for (int page = 1; page <= 3; ++page)
        body += QStringLiteral("<p style=\"page-break-before:%1\">Hoja %2</p>")
                    .arg(page == 1 ? QStringLiteral("auto") : QStringLiteral("always"))
                    .arg(page);
    return RichTextReport(QPageLayout::Portrait, QMarginsF(10, 10, 10, 10), body, {}, {});
}

class PrintChoice : public ::testing::Test {
  protected:
    void SetUp() override {
        UserPreferences::setPrinter({});
        PrintOutput::pdfOnly(false);  // other suites of this program leave it set
    }
    void TearDown() override { PrintOutput::setDialogHook({}); }

    Outcome<QString> print(const RenderedReport& report) {
        return PrintOutput::print(folder.settings(), QStringLiteral("Prueba"),
                                  [&report](QPagedPaintDevice& device) { return report.print(device); },
                                  {true, true, nullptr});
    }

    TempProgramFolder folder;
    QTemporaryDir output;
};

TEST_F(PrintChoice, TheDialogChoosesCopiesAndPagesAndTheChoiceIsRememberedForTheNextPrintout) {
    const RichTextReport report = threePages();
    ASSERT_EQ(report.pageCount(), 3);
    const QString file = output.filePath(QStringLiteral("impreso.pdf"));
    int copiesShown = 0;
    // The hook records the copy count it was shown, sends the output to a file, and chooses two
    // copies of pages 2-3.
    PrintOutput::setDialogHook([&](QPrinter& printer) {
        copiesShown = printer.copyCount();
        printer.setOutputFileName(file);
        printer.setCopyCount(2);
        printer.setPageRanges(QPageRanges::fromString(QStringLiteral("2-3")));
        return true;
    });
    const Outcome<QString> first = print(report);
    ASSERT_TRUE(succeeded(first));
    // An empty result means the output went to a printer, not to the PDF folder.
    EXPECT_TRUE(first->isEmpty()) << "a printer was there: no PDF folder";
    // The first dialog shows one copy, because SetUp cleared the remembered choice.
    EXPECT_EQ(copiesShown, 1);
    const QStringList pages = pdfPages(file);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(pages.at(0).contains(QStringLiteral("Hoja 2")));
    EXPECT_TRUE(pages.at(1).contains(QStringLiteral("Hoja 3")));
    EXPECT_EQ(UserPreferences::printer().copies, 2);

    print(report);
    // The second print's dialog opens on the two copies chosen in the first.
    EXPECT_EQ(copiesShown, 2) << "the dialog opens on the remembered choice";
}

TEST_F(PrintChoice, CancellingTheDialogPrintsNothingAndKeepsTheChoice) {
    bool painted = false;
    // The hook changes the copy count and then cancels. The change must not be remembered.
    PrintOutput::setDialogHook([](QPrinter& printer) {
        printer.setCopyCount(5);
        return false;
    });
    const Outcome<QString> result = PrintOutput::print(folder.settings(), QStringLiteral("Prueba"),
                                                       [&painted](QPagedPaintDevice&) {
                                                           painted = true;
                                                           return Outcome<>();
                                                       },
                                                       {true, false, nullptr});
    // A cancel counts as refused, not as failed, and the paint callback never runs.
    EXPECT_TRUE(result.refused());
    EXPECT_FALSE(painted);
    EXPECT_EQ(UserPreferences::printer().copies, 1);
}

TEST_F(PrintChoice, WithoutAPrinterTheDocumentGoesToThePdfFolderWithoutAsking) {
    PrintOutput::pdfOnly(true);
    const RichTextReport report = threePages();
    const Outcome<QString> result = print(report);
    // Switched back before the asserts, so a failing ASSERT cannot leave pdf-only mode set for the
    // tests that follow.
    PrintOutput::pdfOnly(false);
    ASSERT_TRUE(succeeded(result));
    // With no printer the result holds the written PDF's path, and all three pages are in it.
    EXPECT_EQ(pdfPages(result.value()).size(), 3);
}

}  // namespace
