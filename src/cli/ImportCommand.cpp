/*
 * Runs the import command. It checks for exactly two positional arguments and a known kind code,
 * then resolves the named application through the session. It hands ImportService a request with
 * the file's absolute path, the optional sheet and, on a terminal, a progress callback. An Ok
 * answer is queued on the session's messages before the run. Refusals and failures from the
 * service map to the session's refused and failure exits. A run that ends with findings prints
 * them and exits Refused.
 */
#include "cli/ImportCommand.h"

#include "application/ApplicationKeyText.h"
#include "cli/CliSession.h"
#include "cli/ExitStatus.h"
#include "cli/TerminalProgress.h"
#include "import/ImportService.h"
#include "storage/Database.h"

#include <QCommandLineParser>
#include <QFileInfo>

#include <optional>

void ImportCommand::addOptions(QCommandLineParser& parser) const {
    parser.addOption({QStringLiteral("kind"), QString(), QStringLiteral("K")});
    parser.addOption({QStringLiteral("sheet"), QString(), QStringLiteral("NAME")});
}

int ImportCommand::run(CliSession& session, const QCommandLineParser& arguments) {
    const QStringList positional = arguments.positionalArguments();
    // A missing or unknown --kind gives an empty optional, which is reported with the same usage
    // text as a wrong count of positional arguments (the application and the file).
    const std::optional<ImportKind> kind = ImportKindRules::fromCode(arguments.value(QStringLiteral("kind")));
    if (positional.size() != 2 || !kind)
        return session.usageError(
            QStringLiteral("uso: import APP --kind K FILE [--sheet NAME] (K es 7, 71 o 72)"));
    const CliSession::NamedApplication app = session.application(positional.first());
    // When the application cannot be resolved, the status the session chose is returned unchanged
    // and the import does not start.
    if (!app)
        return app.status;
    const QString path = positional.at(1).trimmed();

    Database* db = session.applicationDatabase();
    ImportService::Request request;
    request.kind = *kind;
    // The path is made absolute against the process's current directory before it reaches the
    // service.
    request.path = QFileInfo(path).absoluteFilePath();
    request.sheet = arguments.value(QStringLiteral("sheet"));
    // Progress is asked for only when it is shown: it costs a text per line.
    TerminalProgress progress(session.err(), TerminalProgress::standardErrorIsTerminal());
    if (TerminalProgress::standardErrorIsTerminal())
        request.progress = [&](const ImportEngine::Progress& p) { progress.show(p.status, p.percent); };
    // The command itself is the choice to replace the kind's stored operations.
    session.messages().queueAnswer(Messages::Answer::Ok);
    const Outcome<ImportService::Result> outcome =
        ImportService::run(*db, session.context(), session.settings(), session.messages(), request);
    // The progress line is ended before any result, failure or finding is printed, so no text is
    // appended to a half-drawn line.
    progress.finish();
    if (outcome.refused())
        return session.refused(outcome.refusal().message);
    // A failure whose origin is the design origin is prefixed with a sentence about the import
    // design; any other failure's text is printed as it stands.
    if (outcome.failed())
        return session.failure(
            outcome.failure().origin == QLatin1String(ImportService::DesignOrigin)
                ? QStringLiteral("No se puede leer el diseño de importación: %1").arg(outcome.failure().text)
                : outcome.failure().text);
    // Imported and Passed both print the record count, e.g. "imported 120 records", and exit Done;
    // Failed and Cancelled print the run's message as a failure; Findings falls through to the
    // listing below.
    switch (outcome->status) {
        case ImportEngine::RunResult::Status::Imported:
        case ImportEngine::RunResult::Status::Passed:
            session.printLine({QStringLiteral("imported %1 records").arg(outcome->records)});
            return ExitStatus::Done;
        case ImportEngine::RunResult::Status::Failed:
        case ImportEngine::RunResult::Status::Cancelled:
            return session.failure(outcome->message);
        case ImportEngine::RunResult::Status::Findings:
            break;
    }
    // Findings are printed in the order the result holds them, and the exit is Refused although
    // the run itself ended.
    for (const ImportTables::Finding& finding : outcome->findings)
        session.printLine({QString::number(finding.record), finding.text});
    return ExitStatus::Refused;
}
