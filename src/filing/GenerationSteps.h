#pragma once

#include "filing/FilingWriter.h"
#include "filing/GenerationService.h"
#include "filing/MediaOutput.h"
#include "filing/SummaryForm.h"

struct ContextoTrabajo;
struct Settings;
class Messages;

// The generation's steps as filing runs them, shared by the batch tool and the generation dialog's windows:
// the summary form that media output prints, and the steps without windows.
namespace GenerationSteps {

// The summary form that media output prints: ImprimoResumen with the dialog's values and the folder text,
// through `output`.
MediaOutput::Summary summary(const ContextoTrabajo& context, const Settings& settings, Messages& messages,
                             SummaryForm::Output output);

// The steps without windows: the filing writer writes the file of the active application, telling
// `progress` after each record; media output takes the file to `folder` (the folder text, ending in its
// separator) and makes the summary form through `output`. No retry is offered. The context, the messages and
// the settings are the caller's and outlive the steps.
GenerationStepCalls headless(ContextoTrabajo& context, Messages& messages, const Settings& settings,
                             const QString& folder, SummaryForm::Output output,
                             FilingWriter::Progress progress = {});

}  // namespace GenerationSteps
