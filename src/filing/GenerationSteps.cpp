/*
 * Builds the generation's steps without windows. The summary callback prints the form through
 * SummaryForm::ImprimoResumen. The returned GenerationStepCalls writes the file with a new
 * FilingWriter on each writeFile call and copies with a new MediaOutput on each copyToMedium call,
 * so only the context carries state from one step to the next. Its retry is left empty.
 */
#include "filing/GenerationSteps.h"

#include "filing/FilingWritten.h"
#include "platform/Settings.h"
#include "startup/ContextoTrabajo.h"

MediaOutput::Summary GenerationSteps::summary(const ContextoTrabajo& context, const Settings& settings,
                                              Messages& messages, SummaryForm::Output output) {
    // The settings are captured by value, but the context and the messages by reference, so the
    // callback must not outlive them.
    return [&context, settings, &messages, output = std::move(output)](
               const SummaryData& datos, const QString& carpeta, const MediaOutput::Status& status) {
        return SummaryForm::ImprimoResumen(context, settings, datos, carpeta, messages, output, status);
    };
}

GenerationStepCalls GenerationSteps::headless(ContextoTrabajo& context, Messages& messages,
                                              const Settings& settings, const QString& folder,
                                              SummaryForm::Output output, FilingWriter::Progress progress) {
    GenerationStepCalls steps;
    steps.writeFile = [&context, progress = std::move(progress)](const FilingRequest& request) {
        // Dereferences BaseAplicacion: the application database must already be open when the step
        // runs.
        FilingWriter writer(*context.BaseAplicacion, context);
        writer.setProgress(progress);
        return writer.GeneroPresentacion(request);
    };
    steps.copyToMedium = [&context, &messages, &settings, folder,
                          output = std::move(output)](const SummaryData& data) {
        MediaOutput media(messages, context, settings);
        media.setSummary(summary(context, settings, messages, output));
        return media.accept(folder, data);
    };
    return steps;
}
