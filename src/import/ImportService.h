#pragma once

#include "import/ImportEngine.h"
#include "import/ImportTables.h"
#include "import/RecordDesign.h"
#include "platform/Outcome.h"

#include <QList>

#include <functional>

class Database;
class Messages;
struct ContextoTrabajo;
struct Settings;

// An import as the window and the batch tool start it: the reference database of the program folder is held
// open for the whole run, the host's CUIT exception lists are asked when a check digit fails, and the engine
// imports the file for the context's active application.
namespace ImportService {

ImportEngine::RunResult importFile(Database& aplicacion, const ContextoTrabajo& contexto,
                                   const Settings& settings, ImportKind kind, const RecordDesign& design,
                                   const QString& path,
                                   const std::function<void(const ImportEngine::Progress&)>& progress = {},
                                   const std::function<bool()>& cancelled = {}, const QString& sheet = {});

// The origin of the failure given when the stored record design could not be read: its table.
inline constexpr const char* DesignOrigin = "DisenioImportacion";
// The field a refused file name puts the focus on.
inline constexpr const char* FileField = "txtArchivo";

// Which record design the run reads: the stored one, or the import window's working copy of it.
enum class DesignSource { Stored, Working };

struct Request {
    ImportKind kind = ImportKind::Vouchers;
    QString path;
    DesignSource design = DesignSource::Stored;
    std::function<void(const ImportEngine::Progress&)> progress;
    std::function<bool()> cancelled;
    // The sheet of a workbook to read; empty: the first.
    QString sheet;
    // Called once the checks before reading have passed, just before the file is read.
    std::function<void()> started;
};

// The outcome of a run by the reason it stopped: by the file's own format a refusal, by the storage or the
// reading of the file a failure; otherwise the run's result (imported, findings or cancelled).
Outcome<ImportEngine::RunResult> outcomeOf(const ImportEngine::RunResult& result);

// What a whole run came to: the engine's result and, when the records had findings, the findings in the
// order they were written.
struct Result : ImportEngine::RunResult {
    QList<ImportTables::Finding> findings;
};

// One whole run for the context's active application: refused when its filing was already generated or the
// file is neither a workbook, a CSV file of the kind nor a text file by its name; a design that could not be
// read is a failure whose origin is its table.
// When the kind already has operations, `messages` asks with Aceptar and Cancelar before anything is read:
// Cancelar ends the run unstarted with the status Cancelled and nothing changed. Otherwise outcomeOf() the
// engine's result, with the findings read back; findings that cannot be read are a failure.
Outcome<Result> run(Database& aplicacion, const ContextoTrabajo& contexto, const Settings& settings,
                    Messages& messages, const Request& request);

}  // namespace ImportService
