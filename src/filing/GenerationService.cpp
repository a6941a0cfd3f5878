#include "filing/GenerationService.h"

#include "filing/GenerationResponsible.h"
#include "filing/GenerationWarnings.h"
#include "platform/Messages.h"
#include "startup/ContextoTrabajo.h"
#include "storage/ApplicationKey.h"
#include "storage/Database.h"

#include <QDir>
#include <QFileInfo>

namespace {

const char* const kOrigenBase = "la base de datos";

QString textoReintento(int numero) {
    const QString primera = numero == StepFailure::PermisoDenegado
                                ? QStringLiteral("El soporte está protegido contra escritura.")
                                : QStringLiteral("El soporte está dañado o sin formatear.");
    return primera + QStringLiteral("\nVerifique el mismo por favor.");
}

// A failure of the database as the generation dialog reports it.
StepFailure falloDe(const Failure& failure) {
    return {failure.number, QString::fromLatin1(kOrigenBase), failure.text, false};
}

bool seReintenta(const StepFailure& fallo) {
    return fallo.numero == StepFailure::PermisoDenegado || fallo.numero == StepFailure::ArchivoIncorrecto;
}

}  // namespace

GenerationService::GenerationService(ContextoTrabajo& contexto, Messages& messages)
    : m_context(contexto), m_messages(messages) {}

ApplicationKey GenerationService::clave() const {
    return {m_context.CuitInformante, m_context.NroExpedienteActivo, m_context.RgMEPActivo};
}

StepFailure GenerationService::falloBase() const {
    Database* db = m_context.BaseAplicacion;
    if (!db)
        return {0, QString::fromLatin1(kOrigenBase), QStringLiteral("La base de datos no está abierta."),
                false};
    return {db->lastErrorCode(), QString::fromLatin1(kOrigenBase), db->lastError(), false};
}

QString GenerationService::textoFallo(const StepFailure& fallo) {
    if (fallo.numero == 0)
        return fallo.descripcion;
    return QStringLiteral("Error # %1 se generó por %2\n%3")
        .arg(fallo.numero)
        .arg(fallo.origen, fallo.descripcion);
}

QString GenerationService::sinArchivo() {
    return QStringLiteral(
        "No se puede generar la solicitud, porque en el momento de creación ocurrió un error.");
}

GenerationService::Apertura GenerationService::open() const {
    Apertura apertura;
    if (!m_context.BaseAplicacion) {
        apertura.fallo = falloBase();
        return apertura;
    }
    Database& db = *m_context.BaseAplicacion;
    QString error;
    int numero = 0;
    if (!GenerationFigures::lee(db, clave(), &apertura.figuras, &error, &numero)) {
        apertura.fallo = StepFailure{numero, QString::fromLatin1(kOrigenBase), error, false};
        return apertura;
    }
    const Outcome<std::optional<StoredResponsible>> responsable = StoredResponsible::lee(db, clave());
    if (!responsable.ok()) {
        apertura.fallo = falloDe(responsable.failure());
        return apertura;
    }
    apertura.responsable = responsable.value();
    apertura.advertencia = GenerationWarnings::primera(apertura.figuras);
    return apertura;
}

StepResult GenerationService::ejecuto(const std::function<StepResult()>& paso) {
    for (;;) {
        const StepResult resultado = paso();
        if (!resultado)
            return resultado;
        if (!seReintenta(*resultado)) {
            m_messages.MuestroError(textoFallo(*resultado));
            return resultado;
        }
        const Messages::Answer respuesta = m_messages.ask(
            {Messages::Icon::Critical, QStringLiteral("ERROR"), textoReintento(resultado->numero),
             Messages::Buttons::RetryCancel, Messages::Answer::Retry});
        if (respuesta != Messages::Answer::Retry)
            return resultado;
    }
}

GenerationService::Result GenerationService::generate(const TypedResponsible& responsable,
                                                      const GenerationFigures& figuras,
                                                      const GenerationStepCalls& pasos) {
    Result resultado;
    resultado.rechazo = responsable.primerRechazo();
    if (resultado.rechazo)
        return resultado;

    resultado.fallo = ejecuto([&]() -> StepResult {
        if (!m_context.BaseAplicacion)
            return falloBase();
        if (const Outcome<> guardado = responsable.guardado().guarda(*m_context.BaseAplicacion, clave());
            !guardado.ok())
            return falloDe(guardado.failure());
        return std::nullopt;
    });
    if (resultado.fallo)
        return resultado;

    m_context.ArchivoPresentacion.clear();
    resultado.fallo =
        ejecuto([&] { return pasos.escriboArchivo(double(figuras.items), figuras.destinado()); });
    if (resultado.fallo || m_context.ArchivoPresentacion.isEmpty())
        return resultado;

    resultado.archivo = m_context.ArchivoPresentacion;
    if (!QFileInfo(QDir(m_context.CarpetaTemporal).filePath(resultado.archivo)).isFile()) {
        m_messages.MuestroError(sinArchivo());
        resultado.fallo = StepFailure{0, QString(), sinArchivo(), false};
        return resultado;
    }
    const DatosResumen datos = responsable.paraResumen(figuras);
    resultado.fallo = ejecuto([&] { return pasos.copioASoporte(datos); });
    resultado.copiado = !resultado.fallo;
    return resultado;
}
