/*
 * Runs one import for the context's active application. run() refuses a filing whose sequence was
 * already generated or a file name of the wrong kind, then loads the record design and asks before
 * replacing stored operations. It then calls importFile() and, when there were findings, reads
 * them back. importFile() first turns a workbook or CSV file into records, then opens the
 * reference database and drives an ImportEngine with lookups built on it. outcomeOf() sorts the
 * engine's result into a refusal, a failure or a plain result.
 */
#include "import/ImportService.h"

#include "application/ApplicationKeyText.h"
#include "application/RegisterSequence.h"
#include "import/ImportTables.h"
#include "import/ReferenceLookups.h"
#include "import/SheetRecords.h"
#include "import/WorkingDesign.h"
#include "operations/IdentifierLookups.h"
#include "platform/Messages.h"
#include "platform/Settings.h"
#include "startup/ContextoTrabajo.h"
#include "storage/Database.h"
#include "storage/ReferenceData.h"

namespace ImportService {

ImportEngine::RunResult importFile(Database& aplicacion, const ContextoTrabajo& contexto,
                                   const Settings& settings, ImportKind kind, const RecordDesign& design,
                                   const QString& path,
                                   const std::function<void(const ImportEngine::Progress&)>& progress,
                                   const std::function<bool()>& cancelled, const QString& sheet) {
    // A workbook or CSV file is made into the design's records before anything else is touched.
    std::optional<SheetRecords::Made> rows;
    // For a plain text file, rows stays empty and the engine reads the path itself.
    if (SheetRecords::isSheet(path, kind)) {
        rows = SheetRecords::make(path, sheet, kind, design);
        // A sheet that could not be made into records is refused by format before the reference
        // database is opened.
        if (!rows->source) {
            ImportEngine::RunResult refused;
            refused.reason = ImportEngine::RunResult::Reason::FileFormat;
            refused.message = rows->refusal;
            return refused;
        }
    }
    ReferenceData reference(contexto.CarpetaAplicacion, settings.databasePassword);
    if (const Outcome<> opened = reference.keepOpen(); !opened.ok()) {
        ImportEngine::RunResult outcome;
        outcome.reason = ImportEngine::RunResult::Reason::Storage;
        // The error number is kept only when the open failed; any other non-ok outcome reports 0.
        outcome.number = opened.failed() ? opened.failure().number : 0;
        outcome.message =
            QStringLiteral("No se pudo abrir la base de datos de referencia: %1 No se importó nada.")
                .arg(opened.message());
        return outcome;
    }
    // The lookups read the reference database, and fall back to the host folder's CUIT exception
    // lists when a check digit fails.
    ReferenceLookups lookups(
        reference, IdentifierChecks::hostCuitExceptions(contexto.CarpetaHost, settings.databasePassword));
    ImportEngine engine(aplicacion, lookups, ImportApplication::from(contexto));
    engine.setProgress(progress);
    engine.setCancelled(cancelled);
    // The engine is given a pointer into `rows`, which lives until this function returns and so
    // outlasts the import call below.
    if (rows)
        engine.setSource(&*rows->source);
    return engine.importFile(kind, design, path);
}

// A format refusal carries no focus field. Storage and reading failures take "Importación" as
// their origin. Runs that ended normally or were cancelled pass through unchanged.
Outcome<ImportEngine::RunResult> outcomeOf(const ImportEngine::RunResult& result) {
    using Reason = ImportEngine::RunResult::Reason;
    switch (result.reason) {
        case Reason::FileFormat:
            return Refusal{result.message, {}};
        case Reason::Storage:
        case Reason::Reading:
            return Failure{result.number, QStringLiteral("Importación"), result.message};
        case Reason::None:
        case Reason::Cancelled:
            break;
    }
    return result;
}

namespace {

const char* designTable(DesignSource source) {
    return source == DesignSource::Working ? WorkingDesign::Table : DesignOrigin;
}

// The findings of a run that had them, read back from the findings table.
Outcome<Result> withFindings(Database& aplicacion, const ImportEngine::RunResult& runResult) {
    Result result;
    // Only the base part is copied, so `findings` starts empty.
    static_cast<ImportEngine::RunResult&>(result) = runResult;
    // Only a run whose status is Findings reads the findings table; imported and cancelled runs
    // return at once.
    if (runResult.status != ImportEngine::RunResult::Status::Findings)
        return result;
    const bool read = ImportTables::eachFinding(
        aplicacion, [&result](const ImportTables::Finding& finding) { result.findings << finding; });
    if (!read)
        return Failure{
            aplicacion.lastErrorCode(), QStringLiteral("Tbl_Errores"),
            QStringLiteral("No se pudo leer los errores de la importación: %1").arg(aplicacion.lastError())};
    return result;
}

}  // namespace

// The order of the steps matters: every refusal and question comes before `started` is called and
// before anything is written.
Outcome<Result> run(Database& aplicacion, const ContextoTrabajo& contexto, const Settings& settings,
                    Messages& messages, const Request& request) {
    // The operations of an application whose current sequence was generated are what was filed.
    if (!RegisterSequence::notGenerated(contexto.NroVerificadorActivo)) {
        const ApplicationKeyText app{contexto.NroExpedienteActivo, contexto.RgMEPActivo};
        return Refusal{
            QStringLiteral("La solicitud %1 ya fue generada (N° Verificador %2): sus operaciones no pueden "
                           "modificarse. Agregue la secuencia siguiente en el registro de solicitudes.")
                .arg(app.display(), contexto.NroVerificadorActivo),
            {}};
    }
    // A name the engine would refuse is still accepted when it is a workbook or CSV file of the
    // kind; the refusal puts the focus on the file field.
    if (const QString refusal = ImportEngine::extensionRefusal(request.path);
        !refusal.isEmpty() && !SheetRecords::isSheet(request.path, request.kind))
        return Refusal{refusal, QString::fromLatin1(FileField)};
    const ImportKindRules& rules = ImportKindRules::of(request.kind);
    const QString table = QString::fromLatin1(designTable(request.design));
    // The design is loaded by the kind's code from either the stored table or the working copy,
    // and that table is reported as the failure's origin.
    const Outcome<RecordDesign> design = RecordDesign::load(aplicacion, table, rules.code);
    if (!design.ok())
        return Failure{design.failure().number, table, design.failure().text};
    // Typed operations are replaced too, so the user chooses.
    const std::optional<bool> stored =
        ImportTables(aplicacion).storedOperations(rules, ImportApplication::from(contexto).key);
    if (!stored)
        return Failure{aplicacion.lastErrorCode(), QStringLiteral("Importación"), aplicacion.lastError()};
    // Cancel is the default answer, and any answer other than Ok ends the run unstarted, with
    // nothing changed.
    if (*stored && messages.ask({Messages::Icon::Warning,
                                 {},
                                 rules.replacementWarning(),
                                 Messages::Buttons::OkCancel,
                                 Messages::Answer::Cancel}) != Messages::Answer::Ok) {
        Result cancelled;
        cancelled.status = ImportEngine::RunResult::Status::Cancelled;
        return cancelled;
    }
    if (request.started)
        request.started();
    const Outcome<ImportEngine::RunResult> outcome =
        outcomeOf(importFile(aplicacion, contexto, settings, request.kind, design.value(), request.path,
                             request.progress, request.cancelled, request.sheet));
    if (!outcome.ok())
        return outcome.passOn<Result>();
    return withFindings(aplicacion, outcome.value());
}

}  // namespace ImportService
