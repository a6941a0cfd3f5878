#pragma once

#include "filing/GenerationService.h"
#include "filing/MediaOutput.h"
#include "filing/SummaryForm.h"

struct ContextoTrabajo;
struct FilingWritten;
struct Settings;
class Messages;

// How the filing writer and media output report to the generation sequence, and the summary form that media
// output prints: shared by the generation dialog's windows and the batch tool.
namespace GenerationSteps {

// A written file goes on; a refusal (before anything was written) or a failure stops the generation, a
// failure of the file with its number (70 and 52 are offered a retry).
Outcome<> fileStep(const Outcome<FilingWritten>& written);

// A failure of media output stops the generation with its number (70 and 52 are offered a retry); a copy, or
// the user leaving the window, ends it normally.
Outcome<> mediaStep(const Outcome<MediaOutput::End>& copied);

// The summary form that media output prints: ImprimoResumen with the dialog's values and the folder text,
// through `output`.
MediaOutput::Summary summary(const ContextoTrabajo& context, const Settings& settings, Messages& messages,
                             SummaryForm::Output output);

}  // namespace GenerationSteps
