#include "import/ImportService.h"

#include "import/ReferenceLookups.h"
#include "operations/IdentifierLookups.h"
#include "platform/Settings.h"
#include "startup/ContextoTrabajo.h"
#include "storage/ReferenceData.h"

namespace ImportService {

ImportEngine::Outcome importo(Database& aplicacion, const ContextoTrabajo& contexto, const Settings& settings,
                              Messages& messages, ImportKind kind, const RecordDesign& design,
                              const QString& path,
                              const std::function<void(const ImportEngine::Progress&)>& progress,
                              const std::function<bool()>& cancelled) {
    ReferenceData reference(contexto.CarpetaAplicacion, settings);
    if (const ReferenceData::Result opened = reference.keepOpen(); !opened.ok()) {
        ImportEngine::Outcome outcome;
        outcome.message =
            QStringLiteral("No se pudo abrir la base de datos de referencia: %1 No se importó nada.")
                .arg(opened.error);
        return outcome;
    }
    ReferenceLookups lookups(reference, IdentifierChecks::hostCuitExceptions(contexto.CarpetaHost, settings));
    ImportEngine engine(aplicacion, lookups, messages, ImportApplication::from(contexto));
    engine.setProgress(progress);
    engine.setCancelled(cancelled);
    return engine.importFile(kind, design, path);
}

}  // namespace ImportService
