#pragma once

#include "filing/GenerationFigures.h"
#include "filing/GenerationResponsibleStore.h"
#include "filing/SummaryData.h"
#include "platform/Outcome.h"

#include <QString>

#include <functional>
#include <optional>

class Messages;
struct ApplicationKey;
struct ContextoTrabajo;
struct TypedResponsible;

// The two steps that follow the generate checks and the save: the filing file, written into the temporary
// folder (it sets the working context's ArchivoPresentacion), and media output with the summary form, run
// only when that file exists. Each answers a refusal when a rule of the program refused it before anything
// was written, or a failure with the error's number (0 when its text alone tells it), the part of the program
// that reported it and its description. The desktop opens their windows; the batch tool and the tests run
// them directly.
struct GenerationStepCalls {
    // nCantidadR2: the item count; nDestinado: the benefit total plus both quota totals.
    std::function<Outcome<>(double nCantidadR2, double nDestinado)> writeFile;
    std::function<Outcome<>(const SummaryData& summary)> copyToMedium;
};

// The generation of the active application's filing: the figures and the warnings that refuse an incomplete
// application, the person responsible for the filing, and the generate sequence (checks, save, filing file,
// media output) with its failure handling. The generation dialog and the batch tool both work through it.
class GenerationService {
  public:
    // The context gives the open application database (BaseAplicacion), the active application, the
    // temporary folder and ArchivoPresentacion, which the filing file step sets.
    GenerationService(ContextoTrabajo& context, Messages& messages);

    // Numbers of a step's failure that are offered a retry: a write-protected medium and a damaged or
    // unformatted one.
    static constexpr int PermissionDenied = 70;
    static constexpr int DamagedMedium = 52;

    // What the dialog loads; the database's failure when the figures or the row cannot be read.
    struct Opening {
        GenerationFigures figures;
        std::optional<StoredResponsible> responsible;  // the stored row, when there is one
        std::optional<QString> warning;                // the first warning that refuses the generation
    };
    Outcome<Opening> open() const;

    // What a generate request that went through left.
    struct Generated {
        QString file;         // the filing file written into the temporary folder (its name)
        bool copied = false;  // media output went through
    };
    // The generate checks, then the save of the responsible person, then the filing file and, when that
    // file exists in the temporary folder, media output. A refusal of the checks names the control to focus
    // and stores or writes nothing; a refusal of a step names none. Every refusal and failure is shown
    // through the messages; a write-protected or damaged medium is offered a retry of the step that failed.
    Outcome<Generated> generate(const TypedResponsible& responsible, const GenerationFigures& figures,
                                const GenerationStepCalls& steps);

    // "Error # 75 se generó por ORIGEN" + line break + the description; the description alone for a
    // failure without a number.
    static QString failureText(const Failure& failure);

    static QString noFileText();

  private:
    ApplicationKey applicationKey() const;
    Failure baseFailure() const;
    void show(const Refusal& refusal);
    // Runs the step until it goes through, the user cancels a retry, or it fails otherwise.
    Outcome<> runStep(const std::function<Outcome<>()>& step);

    ContextoTrabajo& m_context;
    Messages& m_messages;
};
