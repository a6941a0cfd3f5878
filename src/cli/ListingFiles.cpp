/*
 * Registers and reads the --pdf, --xlsx and --csv options and writes a produced listing into
 * whichever were given. write converts the report once into an export sheet shared by the workbook
 * and CSV outputs, then renders the PDF through the report engine. Both steps report on the same
 * TerminalProgress line. Any failure stops the remaining outputs and is printed through the
 * session.
 */
#include "cli/ListingFiles.h"

#include "cli/CliSession.h"
#include "cli/ExitStatus.h"
#include "cli/TerminalProgress.h"
#include "reports/ListingExport.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QLocale>

#include <utility>

namespace {

// The code's message, then what failed.
QString reportFailure(const Failure& failure) {
    // The failure's number picks the report code's message; its text, when not empty, is appended
    // after one space.
    const QString message = ReportCode::message(failure.number);
    return failure.text.isEmpty() ? message : message + QLatin1Char(' ') + failure.text;
}

}  // namespace

void ListingFiles::addOptions(QCommandLineParser& parser) {
    for (const char* option : {"pdf", "xlsx", "csv"})
        parser.addOption({QString::fromLatin1(option), QString(), QStringLiteral("FILE")});
}

ListingFiles ListingFiles::of(const QCommandLineParser& arguments) {
    return {arguments.value(QStringLiteral("pdf")), arguments.value(QStringLiteral("xlsx")),
            arguments.value(QStringLiteral("csv"))};
}

int ListingFiles::write(CliSession& session, const ProducedReport& produced, const QString& title) const {
    // A report that was not produced stops here, before any file or progress line is written.
    if (!produced.ok())
        return session.failure(reportFailure(produced.failure()));
    TerminalProgress progress(session.err(), TerminalProgress::standardErrorIsTerminal());
    // The sheet is built only when a workbook or CSV file is asked for, and only once for both.
    if (!xlsx.isEmpty() || !csv.isEmpty()) {
        const Outcome<ExportSheet> sheet = ListingExport::fromReport(*produced.value(), title);
        if (!sheet.ok())
            return session.failure(sheet.message());
        // The decimal separator comes from the process's default locale and is passed to each
        // export.
        const QChar decimalPoint = QLocale().decimalPoint().at(0);
        const auto row = [&](int done, int total) {
            progress.show(QStringLiteral("Exportando la fila %1 de %2").arg(done).arg(total),
                          total > 0 ? done * 100 / total : 100);
            return true;
        };
        // The workbook is written before the CSV file; an empty file name skips that format.
        for (const auto& [file, format] :
             {std::pair{xlsx, ExportFormat::Xlsx}, std::pair{csv, ExportFormat::Csv}}) {
            if (file.isEmpty())
                continue;
            const Outcome<> written = ListingExport::write(sheet.value(), file, format, decimalPoint, row);
            // A failed write ends the progress line and returns at once, so the CSV file is not
            // attempted after a failed workbook.
            if (!written.ok()) {
                progress.finish();
                return session.failure(written.message());
            }
        }
    }
    // Without a PDF file the work ends once the sheets are written, and the progress line is still
    // closed.
    if (pdf.isEmpty()) {
        progress.finish();
        return ExitStatus::Done;
    }
    const auto page = [&](int shown, int pages) {
        progress.show(QStringLiteral("Escribiendo la página %1 de %2").arg(shown).arg(pages),
                      pages > 0 ? shown * 100 / pages : 100);
        return true;
    };
    // The PDF path is made absolute here, while the workbook and CSV names are passed to the
    // export as given.
    const Outcome<> written =
        ReportEngine::writePdf(*produced.value(), QFileInfo(pdf).absoluteFilePath(), title, page);
    progress.finish();
    if (!written.ok())
        return session.failure(reportFailure(written.failure()));
    return ExitStatus::Done;
}
