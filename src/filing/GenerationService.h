#pragma once

#include "filing/GenerationFigures.h"
#include "filing/GenerationRefusal.h"
#include "filing/GenerationResponsibleStore.h"
#include "filing/GenerationStep.h"

#include <QString>

#include <functional>
#include <optional>

class Messages;
struct ApplicationKey;
struct ContextoTrabajo;
struct TypedResponsible;

// The generation of the active application's filing: the figures and the warnings that refuse an incomplete
// application, the person responsible for the filing, and the generate sequence (checks, save, filing file,
// media output) with its failure handling. The generation dialog and the batch tool both work through it.
class GenerationService {
  public:
    // The context gives the open application database (BaseAplicacion), the active application, the
    // temporary folder and ArchivoPresentacion, which the filing file step sets.
    GenerationService(ContextoTrabajo& contexto, Messages& messages);

    // What the dialog loads.
    struct Apertura {
        GenerationFigures figuras;
        std::optional<StoredResponsible> responsable;  // the stored row, when there is one
        std::optional<QString> advertencia;            // the first warning that refuses the generation
        std::optional<StepFailure> fallo;              // the figures or the row could not be read
    };
    Apertura open() const;

    // How a generate request ended.
    struct Result {
        std::optional<GenerationRefusal> rechazo;  // a check refused it: nothing was stored or written
        std::optional<StepFailure> fallo;          // a step failed and the user did not retry (shown)
        QString archivo;       // the filing file written into the temporary folder (its name)
        bool copiado = false;  // media output went through

        bool generado() const { return !rechazo && !fallo && copiado; }
    };
    // The generate checks, then the save of the responsible person, then the filing file and, when that
    // file exists in the temporary folder, media output. Every failure is shown through the messages; a
    // write-protected or damaged medium is offered a retry of the step that failed.
    Result generate(const TypedResponsible& responsable, const GenerationFigures& figuras,
                    const GenerationStepCalls& pasos);

    // "Error # 75 se generó por ORIGEN" + line break + the description; the description alone for a
    // failure without a number.
    static QString textoFallo(const StepFailure& fallo);

    static QString sinArchivo();

  private:
    ApplicationKey clave() const;
    StepFailure falloBase() const;
    // Runs the step until it goes through, the user cancels a retry, or it fails otherwise.
    StepResult ejecuto(const std::function<StepResult()>& paso);

    ContextoTrabajo& m_context;
    Messages& m_messages;
};
