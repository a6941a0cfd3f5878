/*
 * Deletes one application of the --cuit taxpayer. It checks the APP argument and opens the
 * database; RegisterService then confirms that the key exists and removes it.
 */
#include "cli/DeleteApplicationCommand.h"

#include "application/ApplicationKeyText.h"
#include "application/RegisterService.h"
#include "cli/CliSession.h"
#include "cli/ExitStatus.h"

#include <QCommandLineParser>

int DeleteApplicationCommand::run(CliSession& session, const QCommandLineParser& arguments) {
    const QStringList positional = arguments.positionalArguments();
    if (positional.size() != 1)
        return session.usageError(QStringLiteral("uso: --cuit CUIT delete-application APP"));
    // Use::Open only opens the database, leaving the active application as it was.
    const CliSession::NamedApplication app = session.application(positional.first(), CliSession::Use::Open);
    if (!app)
        return app.status;
    const ApplicationKey key = app.key;
    RegisterService service(session.context(), session.messages());
    const Outcome<std::optional<RegisterRow>> found = service.find(key);
    if (!found.ok())
        return session.failure(found.message());
    // An absent application is Refused, not a failure, and nothing is touched.
    if (!found.value())
        return session.refused(
            QStringLiteral("No existe la solicitud %1 del contribuyente.").arg(app->display()));
    const Outcome<> outcome = service.remove(key);
    // The appended line tells the user that no data was deleted.
    if (!outcome.ok())
        return session.failure(outcome.message() + QStringLiteral("\nNo se eliminó ningún dato."));
    return ExitStatus::Done;
}
