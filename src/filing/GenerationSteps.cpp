#include "filing/GenerationSteps.h"

#include "filing/FilingOutcome.h"

Outcome<> GenerationSteps::fileStep(const FilingOutcome& written) {
    if (written.done())
        return {};
    if (written.status == FilingOutcome::Status::Refused)
        return Refusal{written.message, {}};
    // A failure of the file itself carries its number, so that a write-protected or missing medium is offered
    // a retry as in media output.
    return Failure{written.errorNumber, QStringLiteral("GeneroPresentacion"), written.message};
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
