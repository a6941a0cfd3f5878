#include "filing/GenerationSteps.h"

#include "filing/FilingOutcome.h"

Outcome<> GenerationSteps::escritura(const FilingOutcome& escrito) {
    if (escrito.done())
        return {};
    if (escrito.status == FilingOutcome::Status::Refused)
        return Refusal{escrito.message, {}};
    // A failure of the file itself carries its number, so that a write-protected or missing medium is offered
    // a retry as in media output.
    return Failure{escrito.numero, QStringLiteral("GeneroPresentacion"), escrito.message};
}

Outcome<> GenerationSteps::soporte(const Outcome<MediaOutput::End>& copiado) {
    if (!copiado.failed())
        return {};
    return copiado.failure();
}

MediaOutput::Resumen GenerationSteps::resumen(const ContextoTrabajo& contexto, const Settings& settings,
                                              Messages& messages, SummaryForm::Salida salida, bool* impreso) {
    return [&contexto, settings, &messages, salida = std::move(salida), impreso](
               const DatosResumen& datos, const QString& carpeta, const MediaOutput::Estado& estado) {
        const bool hecho =
            SummaryForm::ImprimoResumen(contexto, settings, datos, carpeta, messages, salida, estado);
        if (impreso)
            *impreso = hecho;
    };
}
