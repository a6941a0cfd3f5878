#pragma once

#include "filing/GenerationService.h"
#include "filing/MediaOutput.h"
#include "filing/SummaryForm.h"

struct ContextoTrabajo;
struct FilingOutcome;
struct Settings;
class Messages;

// How the filing writer and media output report to the generation sequence, and the summary form that media
// output prints: shared by the generation dialog's windows and the batch tool.
namespace GenerationSteps {

// A written file goes on; a refusal (before anything was written) or a failure stops the generation, a
// failure of the file with its number (70 and 52 are offered a retry).
Outcome<> escritura(const FilingOutcome& escrito);

// A failure of media output stops the generation with its number (70 and 52 are offered a retry); a copy, or
// the user leaving the window, ends it normally.
Outcome<> soporte(const Outcome<MediaOutput::End>& copiado);

// The summary form that media output prints: ImprimoResumen with the dialog's values and the folder text,
// through `salida`. *impreso, when given, tells whether the form was made.
MediaOutput::Resumen resumen(const ContextoTrabajo& contexto, const Settings& settings, Messages& messages,
                             SummaryForm::Salida salida, bool* impreso = nullptr);

}  // namespace GenerationSteps
