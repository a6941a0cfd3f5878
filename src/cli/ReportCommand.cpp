/*
 * Writes one of the operation listings of the named application into the files given by --pdf,
 * --xlsx or --csv. The kind code picks the listing, and OperationListings fills the Rubro7 data
 * for it. ListingBuilder then produces the report that ListingFiles writes. No output to standard
 * output is offered, so at least one file option is required.
 */
#include "cli/ReportCommand.h"

#include "application/ApplicationKeyText.h"
#include "cli/CliSession.h"
#include "cli/ExitStatus.h"
#include "cli/ListingFiles.h"
#include "reports/ListingBuilder.h"
#include "reports/OperationListings.h"
#include "storage/ApplicationKey.h"

#include <QCommandLineParser>

#include <optional>

namespace {

// The kind text is compared with each listing's code as cTpro returns it; the first match wins,
// and an unknown code gives no listing.
std::optional<OperationListing> listingOf(const QString& kind) {
    for (OperationListing listing : {OperationListing::Vouchers, OperationListing::Dispatches,
                                     OperationListing::Deposits, OperationListing::Secretariat})
        if (OperationListings::cTpro(listing) == kind)
            return listing;
    return std::nullopt;
}

}  // namespace

void ReportCommand::addOptions(QCommandLineParser& parser) const {
    parser.addOption({QStringLiteral("kind"), QString(), QStringLiteral("K")});
    ListingFiles::addOptions(parser);
}

int ReportCommand::run(CliSession& session, const QCommandLineParser& arguments) {
    const QString usage = QStringLiteral(
                              "uso: report %1 (K es 7, 766, 767 o 777; uno o más de --pdf, --xlsx "
                              "y --csv)")
                              .arg(synopsis());
    const QStringList positional = arguments.positionalArguments();
    const std::optional<OperationListing> listing = listingOf(arguments.value(QStringLiteral("kind")));
    const ListingFiles files = ListingFiles::of(arguments);
    // A wrong count of positional arguments, an unknown kind and a missing file option all give
    // the same usage text.
    if (positional.size() != 1 || !listing || !files.any())
        return session.usageError(usage);
    const CliSession::NamedApplication app = session.application(positional.first());
    if (!app)
        return app.status;

    Database* db = session.applicationDatabase();
    ContextoTrabajo& context = session.context();
    const ApplicationKey key = app.key;

    // The Rubro7 data is filled for the listing and key before the order is built; a failure here
    // stops before any file is written.
    if (const Outcome<> filled = OperationListings::fillRubro7(*db, *listing, key); !filled.ok())
        return session.failure(QStringLiteral("No se pudo armar el listado: %1").arg(filled.message()));
    // The order's title is also used as the title of each written file.
    const ListingOrder order = OperationListings::order(*listing, context);
    const ProducedReport produced = ListingBuilder::produce(order, context, *db, session.settings());
    return files.write(session, produced, order.cTitulo);
}
