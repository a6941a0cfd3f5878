#include "cli/ImportCommand.h"

#include "application/ApplicationKeyText.h"
#include "application/RegisterSequence.h"
#include "cli/CliSession.h"
#include "cli/ExitStatus.h"
#include "cli/TerminalProgress.h"
#include "import/ImportService.h"
#include "import/ImportTables.h"
#include "import/RecordDesign.h"
#include "storage/Database.h"

#include <QCommandLineParser>
#include <QFileInfo>

#include <functional>
#include <optional>

namespace {

// A run stopped by the file's own format is a refusal; anything else (a missing file, the databases) a
// failure.
int stoppedStatus(const QString& message) {
    return message == ImportEngine::FormatoIncorrecto || message == ImportEngine::FormatoODisenio
               ? ExitStatus::Refused
               : ExitStatus::Failure;
}

}  // namespace

void ImportCommand::addOptions(QCommandLineParser& parser) const {
    parser.addOption({QStringLiteral("kind"), QString(), QStringLiteral("K")});
}

int ImportCommand::run(CliSession& session, const QCommandLineParser& arguments) {
    const QStringList positional = arguments.positionalArguments();
    const std::optional<ImportKind> kind = ImportKindRules::fromCode(arguments.value(QStringLiteral("kind")));
    if (positional.size() != 2 || !kind)
        return session.usageError(QStringLiteral("uso: import APP --kind K FILE (K es 7, 71 o 72)"));
    const std::optional<ApplicationKeyText> app = ApplicationKeyText::parse(positional.first());
    if (!app)
        return session.usageError(ApplicationKeyText::notAKey(positional.first()));
    const QString path = positional.at(1).trimmed();

    if (const std::optional<int> refused = session.selectApplication(*app))
        return *refused;
    Database* db = session.applicationDatabase();
    ContextoTrabajo& contexto = session.context();
    // The operation screens open only while the application's current sequence has no generated filing.
    if (!RegisterSequence::notGenerated(contexto.NroVerificadorActivo))
        return session.refused(
            QStringLiteral("La solicitud %1 ya fue generada (N° Verificador %2): sus operaciones no pueden "
                           "modificarse. Agregue la secuencia siguiente en el registro de solicitudes.")
                .arg(app->display(), contexto.NroVerificadorActivo));
    if (const QString refusal = ImportEngine::extensionRefusal(path); !refusal.isEmpty())
        return session.refused(refusal);

    const RecordDesign::Loaded design =
        RecordDesign::load(*db, QStringLiteral("DisenioImportacion"), ImportKindRules::of(*kind).code);
    if (!design.ok())
        return session.failure(
            QStringLiteral("No se puede leer el diseño de importación: %1").arg(design.error));
    // Progress is asked for only when it is shown: it costs a text per line.
    TerminalProgress progress(session.err(), TerminalProgress::standardErrorIsTerminal());
    std::function<void(const ImportEngine::Progress&)> shown;
    if (TerminalProgress::standardErrorIsTerminal())
        shown = [&](const ImportEngine::Progress& p) { progress.show(p.status, p.percent); };
    const ImportEngine::Outcome outcome =
        ImportService::importo(*db, contexto, session.settings(), session.messages(), *kind, design.design,
                               QFileInfo(path).absoluteFilePath(), shown);
    progress.finish();
    switch (outcome.status) {
        case ImportEngine::Outcome::Status::Imported:
        case ImportEngine::Outcome::Status::Passed:
            session.printLine({QStringLiteral("imported %1 records").arg(outcome.records)});
            return ExitStatus::Done;
        case ImportEngine::Outcome::Status::Failed:
        case ImportEngine::Outcome::Status::Cancelled:
            return stoppedStatus(outcome.message) == ExitStatus::Refused ? session.refused(outcome.message)
                                                                         : session.failure(outcome.message);
        case ImportEngine::Outcome::Status::Findings:
            break;
    }
    const bool listed = ImportTables::eachFinding(*db, [&](const ImportTables::Finding& finding) {
        session.printLine({QString::number(finding.record), finding.text});
    });
    if (!listed)
        return session.failure(
            QStringLiteral("No se pudo leer los errores de la importación: %1").arg(db->lastError()));
    return ExitStatus::Refused;
}
