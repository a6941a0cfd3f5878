#include "cli/ReportCommand.h"

#include "application/ApplicationKeyText.h"
#include "cli/CliSession.h"
#include "cli/ExitStatus.h"
#include "cli/TerminalProgress.h"
#include "reports/ListingBuilder.h"
#include "reports/ListingExport.h"
#include "reports/OperationListings.h"
#include "reports/ReportEngine.h"
#include "storage/ApplicationKey.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QLocale>

#include <optional>

namespace {

std::optional<OperationListing> listingOf(const QString& kind) {
    for (OperationListing listing : {OperationListing::Vouchers, OperationListing::Dispatches,
                                     OperationListing::Deposits, OperationListing::Secretariat})
        if (OperationListings::cTpro(listing) == kind)
            return listing;
    return std::nullopt;
}

// The code's message, then what failed.
QString reportFailure(const Failure& failure) {
    const QString message = ReportCode::message(failure.number);
    return failure.text.isEmpty() ? message : message + QLatin1Char(' ') + failure.text;
}

}  // namespace

void ReportCommand::addOptions(QCommandLineParser& parser) const {
    parser.addOption({QStringLiteral("kind"), QString(), QStringLiteral("K")});
    for (const char* option : {"pdf", "xlsx", "csv"})
        parser.addOption({QString::fromLatin1(option), QString(), QStringLiteral("FILE")});
}

int ReportCommand::run(CliSession& session, const QCommandLineParser& arguments) {
    const QString usage = QStringLiteral(
                              "uso: report %1 (K es 7, 766, 767 o 777; uno o más de --pdf, --xlsx "
                              "y --csv)")
                              .arg(synopsis());
    const QStringList positional = arguments.positionalArguments();
    const std::optional<OperationListing> listing = listingOf(arguments.value(QStringLiteral("kind")));
    const QString pdf = arguments.value(QStringLiteral("pdf"));
    const QList<std::pair<QString, ExportFormat>> exports = {
        {arguments.value(QStringLiteral("xlsx")), ExportFormat::Xlsx},
        {arguments.value(QStringLiteral("csv")), ExportFormat::Csv}};
    const bool anyExport = !exports.at(0).first.isEmpty() || !exports.at(1).first.isEmpty();
    if (positional.size() != 1 || !listing || (pdf.isEmpty() && !anyExport))
        return session.usageError(usage);
    const std::optional<ApplicationKeyText> app = ApplicationKeyText::parse(positional.first());
    if (!app)
        return session.usageError(ApplicationKeyText::notAKey(positional.first()));

    if (const std::optional<int> refused = session.selectApplication(*app))
        return *refused;
    Database* db = session.applicationDatabase();
    ContextoTrabajo& context = session.context();
    const ApplicationKey key{context.CuitInformante, app->NroExpediente, app->RgMEP};

    if (const Outcome<> filled = OperationListings::fillRubro7(*db, *listing, key); !filled.ok())
        return session.failure(QStringLiteral("No se pudo armar el listado: %1").arg(filled.message()));
    const ListingOrder order = OperationListings::order(*listing, context);
    const ProducedReport produced = ListingBuilder::produce(order, context, *db, session.settings());
    if (!produced.ok())
        return session.failure(reportFailure(produced.failure()));
    TerminalProgress progress(session.err(), TerminalProgress::standardErrorIsTerminal());
    if (anyExport) {
        const Outcome<ExportSheet> sheet = ListingExport::fromReport(*produced.value(), order.cTitulo);
        if (!sheet.ok())
            return session.failure(sheet.message());
        const QChar decimalPoint = QLocale().decimalPoint().at(0);
        const auto row = [&](int done, int total) {
            progress.show(QStringLiteral("Exportando la fila %1 de %2").arg(done).arg(total),
                          total > 0 ? done * 100 / total : 100);
            return true;
        };
        for (const auto& [file, format] : exports) {
            if (file.isEmpty())
                continue;
            const Outcome<> written = ListingExport::write(sheet.value(), file, format, decimalPoint, row);
            if (!written.ok()) {
                progress.finish();
                return session.failure(written.message());
            }
        }
    }
    if (pdf.isEmpty()) {
        progress.finish();
        return ExitStatus::Done;
    }
    const auto page = [&](int shown, int pages) {
        progress.show(QStringLiteral("Escribiendo la página %1 de %2").arg(shown).arg(pages),
                      pages > 0 ? shown * 100 / pages : 100);
        return true;
    };
    const Outcome<> written =
        ReportEngine::writePdf(*produced.value(), QFileInfo(pdf).absoluteFilePath(), order.cTitulo, page);
    progress.finish();
    if (!written.ok())
        return session.failure(reportFailure(written.failure()));
    return ExitStatus::Done;
}
