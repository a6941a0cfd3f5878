/*
 * Runs the review of one application and prints its findings. The single positional argument names
 * the application, and the session resolves it first. The review is checked against today's date.
 * A refusal or failure of the review ends with its message. Otherwise each finding is printed as
 * one line of its three columns.
 */
#include "cli/ReviewCommand.h"

#include "application/ApplicationKeyText.h"
#include "cli/CliSession.h"
#include "cli/ExitStatus.h"
#include "filing/ApplicationReview.h"
#include "platform/Clock.h"

#include <QCommandLineParser>

int ReviewCommand::run(CliSession& session, const QCommandLineParser& arguments) {
    const QStringList positional = arguments.positionalArguments();
    if (positional.size() != 1)
        return session.usageError(QStringLiteral("uso: --cuit CUIT review ") + synopsis());
    const CliSession::NamedApplication app = session.application(positional.first());
    if (!app)
        return app.status;

    const Outcome<QList<ReviewFinding>> review =
        ApplicationReview(session.context(), session.settings(), session.programFolder(), Clock::today())
            .review();
    if (review.refused())
        return session.refused(review.message());
    if (review.failed())
        return session.failure(review.message());
    for (const ReviewFinding& finding : review.value())
        session.printLine(finding.columns());
    // An empty list is the only case that exits Done; any finding, even one, exits Refused after
    // every finding has been printed.
    return review->isEmpty() ? ExitStatus::Done : ExitStatus::Refused;
}
