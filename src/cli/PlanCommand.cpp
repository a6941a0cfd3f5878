/*
 * Shows the amortization plan of the named application. With no file option the plan is printed as
 * lines; with any of --pdf, --xlsx or --csv, the plan listing is written into those files through
 * ListingFiles. AmortizationPlan::toShow runs first in both cases, so a refusal or failure stops
 * the command before any line or file is written.
 */
#include "cli/PlanCommand.h"

#include "application/ApplicationKeyText.h"
#include "cli/CliSession.h"
#include "cli/ExitStatus.h"
#include "cli/ListingFiles.h"
#include "operations/AmortizationPlan.h"
#include "reports/ListingBuilder.h"

#include <QCommandLineParser>

namespace {

void printPlan(CliSession& session, const AmortizationPlan& plan) {
    // Each part's years are printed in turn, with the amounts formatted by centsText and the
    // part's code in the second field.
    for (const PlanPart& part : plan.parts)
        for (const PlanYear& year : part.years)
            session.printLine(
                {QString::number(year.year), part.code(), AmortizationPlan::centsText(year.withBenefit),
                 AmortizationPlan::centsText(year.withoutBenefit),
                 AmortizationPlan::centsText(year.difference), AmortizationPlan::centsText(year.deferred),
                 AmortizationPlan::centsText(year.runningTotal)});
    // Items left out come after every year line, with the data they lack joined by commas.
    for (const LeftOutItem& item : plan.leftOut)
        session.printLine({QStringLiteral("left-out"), item.item, item.missing.join(QStringLiteral(", "))});
}

}  // namespace

void PlanCommand::addOptions(QCommandLineParser& parser) const {
    ListingFiles::addOptions(parser);
}

int PlanCommand::run(CliSession& session, const QCommandLineParser& arguments) {
    const QStringList positional = arguments.positionalArguments();
    if (positional.size() != 1)
        return session.usageError(QStringLiteral("uso: --cuit CUIT plan ") + synopsis());
    const CliSession::NamedApplication app = session.application(positional.first());
    if (!app)
        return app.status;
    Database& db = *session.applicationDatabase();

    const Outcome<AmortizationPlan> plan = AmortizationPlan::toShow(db, session.context());
    // A refusal is checked before a general failure so that it gets the refused exit status.
    if (plan.refused())
        return session.refused(plan.message());
    if (!plan.ok())
        return session.failure(plan.message());
    const ListingFiles files = ListingFiles::of(arguments);
    // Without file options the plan is printed and no listing is produced.
    if (!files.any()) {
        printPlan(session, plan.value());
        return ExitStatus::Done;
    }
    // The order carries the title, the plan listing kind and an empty third field; the same title
    // is passed to the files.
    const ListingOrder order{
        QStringLiteral("Plan de amortización"), QString::fromLatin1(ListingBuilder::KindPlan), {}};
    return files.write(session, ListingBuilder::produce(order, session.context(), db, session.settings()),
                       order.cTitulo);
}
