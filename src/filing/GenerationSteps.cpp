#include "filing/GenerationSteps.h"

#include "filing/FilingWritten.h"

Outcome<> GenerationSteps::fileStep(const Outcome<FilingWritten>& written) {
    // A failure of the file itself carries its number, so that a write-protected or missing medium is offered
    // a retry as in media output.
    if (written.ok())
        return {};
    return written.passOn<Done>();
}

Outcome<> GenerationSteps::mediaStep(const Outcome<MediaOutput::End>& copied) {
    if (!copied.failed())
        return {};
    return copied.failure();
}

MediaOutput::Summary GenerationSteps::summary(const ContextoTrabajo& context, const Settings& settings,
                                              Messages& messages, SummaryForm::Output output) {
    return [&context, settings, &messages, output = std::move(output)](
               const SummaryData& datos, const QString& carpeta, const MediaOutput::Status& status) {
        return SummaryForm::ImprimoResumen(context, settings, datos, carpeta, messages, output, status);
    };
}
