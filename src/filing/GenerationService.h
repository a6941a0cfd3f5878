#pragma once

#include "filing/FilingWriter.h"
#include "filing/GenerationFigures.h"
#include "filing/GenerationResponsibleStore.h"
#include "filing/MediaOutput.h"
#include "filing/SummaryData.h"
#include "platform/Outcome.h"

#include <QString>

#include <functional>
#include <optional>

struct ApplicationKey;
struct ContextoTrabajo;
struct TypedResponsible;

// The two steps that follow the generate checks and the save: the filing file, written into the temporary
// folder, and media output with the summary form, run only when that file exists. Each answers a refusal
// when a rule of the program refused it before anything was written, or a failure with the error's number
// (0 when its text alone tells it), the part of the program that reported it and its description.
// GenerationSteps::headless runs them without windows; the desktop opens its windows around the same writer
// and media output.
struct GenerationStepCalls {
    // The request carries the item count and the benefit total plus both quota totals.
    std::function<Outcome<FilingWritten>(const FilingRequest& request)> writeFile;
    std::function<Outcome<MediaOutput::End>(const SummaryData& summary)> copyToMedium;
    // Asked when a step failed on a write-protected or damaged medium (GenerationService::offersRetry):
    // true runs the step again. Without it such a failure ends the generation like any other.
    std::function<bool(const Failure& failure)> retry;
};

// The generation of the active application's filing: the figures and the warnings that refuse an incomplete
// application, the person responsible for the filing, and the generate sequence (checks, save, filing file,
// media output) with its failure handling. The generation dialog and the batch tool both work through it;
// the service shows nothing, its caller shows what it answers.
class GenerationService {
  public:
    // The context gives the open application database (BaseAplicacion), the active application and the
    // temporary folder; generate() sets its ArchivoPresentacion to the file written.
    explicit GenerationService(ContextoTrabajo& context);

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
    // and stores or writes nothing; a refusal of a step names none. A write-protected or damaged medium is
    // offered a retry of the step that failed through the steps' retry.
    Outcome<Generated> generate(const TypedResponsible& responsible, const GenerationFigures& figures,
                                const GenerationStepCalls& steps);

    // Whether a failure is one a retry may mend (PermissionDenied, DamagedMedium).
    static bool offersRetry(const Failure& failure);
    // The question that offers the retry of such a failure.
    static QString retryText(int number);

    // "Error # 75 se generó por ORIGEN" + line break + the description; the description alone for a
    // failure without a number.
    static QString failureText(const Failure& failure);

    static QString noFileText();

  private:
    ApplicationKey applicationKey() const;
    Failure baseFailure() const;

    ContextoTrabajo& m_context;
};
