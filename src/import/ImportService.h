#pragma once

#include "import/ImportEngine.h"

#include <functional>

class Database;
class Messages;
struct ContextoTrabajo;
struct Settings;

// An import as the window and the batch tool start it: the reference database of the program folder is held
// open for the whole run, the host's CUIT exception lists are asked when a check digit fails, and the engine
// imports the file for the context's active application.
namespace ImportService {

ImportEngine::Outcome importo(Database& aplicacion, const ContextoTrabajo& contexto, const Settings& settings,
                              Messages& messages, ImportKind kind, const RecordDesign& design,
                              const QString& path,
                              const std::function<void(const ImportEngine::Progress&)>& progress = {},
                              const std::function<bool()>& cancelled = {});

}  // namespace ImportService
