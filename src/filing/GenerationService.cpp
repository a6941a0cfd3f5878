#include "filing/GenerationService.h"

#include "filing/GenerationFigures.h"
#include "filing/GenerationResponsible.h"
#include "platform/Messages.h"
#include "startup/ContextoTrabajo.h"
#include "storage/ApplicationKey.h"
#include "storage/Database.h"

#include <QDir>
#include <QFileInfo>

namespace {

const char* const kOrigenBase = "la base de datos";

QString textoReintento(int numero) {
    const QString primera = numero == GenerationService::PermisoDenegado
                                ? QStringLiteral("El soporte está protegido contra escritura.")
                                : QStringLiteral("El soporte está dañado o sin formatear.");
    return primera + QStringLiteral("\nVerifique el mismo por favor.");
}

bool seReintenta(const Outcome<>& resultado) {
    return resultado.failed() && (resultado.failure().number == GenerationService::PermisoDenegado ||
                                  resultado.failure().number == GenerationService::ArchivoIncorrecto);
}

}  // namespace

GenerationService::GenerationService(ContextoTrabajo& contexto, Messages& messages)
    : m_context(contexto), m_messages(messages) {}

ApplicationKey GenerationService::clave() const {
    return {m_context.CuitInformante, m_context.NroExpedienteActivo, m_context.RgMEPActivo};
}

Failure GenerationService::falloBase() const {
    Database* db = m_context.BaseAplicacion;
    if (!db)
        return {0, QString::fromLatin1(kOrigenBase), QStringLiteral("La base de datos no está abierta.")};
    return {db->lastErrorCode(), QString::fromLatin1(kOrigenBase), db->lastError()};
}

QString GenerationService::textoFallo(const Failure& fallo) {
    if (fallo.number == 0)
        return fallo.text;
    return QStringLiteral("Error # %1 se generó por %2\n%3").arg(fallo.number).arg(fallo.origin, fallo.text);
}

void GenerationService::muestro(const Refusal& rechazo) {
    switch (TypedResponsible::cajaDe(rechazo)) {
        case TypedResponsible::Caja::Error:
            m_messages.show(Messages::Icon::Critical, QStringLiteral("ERROR"), rechazo.message);
            return;
        case TypedResponsible::Caja::Atencion:
            m_messages.show(Messages::Icon::Critical, QStringLiteral("Atención !!!"), rechazo.message);
            return;
        case TypedResponsible::Caja::MuestroError:
            m_messages.MuestroError(rechazo.message);
            return;
    }
}

QString GenerationService::sinArchivo() {
    return QStringLiteral(
        "No se puede generar la solicitud, porque en el momento de creación ocurrió un error.");
}

Outcome<GenerationService::Apertura> GenerationService::open() const {
    if (!m_context.BaseAplicacion)
        return falloBase();
    Database& db = *m_context.BaseAplicacion;
    const Outcome<GenerationFigures> figuras = GenerationFigures::lee(db, clave());
    if (!figuras.ok())
        return figuras.failure();
    const Outcome<std::optional<StoredResponsible>> responsable = StoredResponsible::lee(db, clave());
    if (!responsable.ok())
        return responsable.failure();
    return Apertura{figuras.value(), responsable.value(), GenerationWarnings::primera(figuras.value())};
}

Outcome<> GenerationService::ejecuto(const std::function<Outcome<>()>& paso) {
    for (;;) {
        const Outcome<> resultado = paso();
        if (resultado.ok())
            return resultado;
        if (!seReintenta(resultado)) {
            m_messages.MuestroError(resultado.failed() ? textoFallo(resultado.failure())
                                                       : resultado.message());
            return resultado;
        }
        const Messages::Answer respuesta = m_messages.ask(
            {Messages::Icon::Critical, QStringLiteral("ERROR"), textoReintento(resultado.failure().number),
             Messages::Buttons::RetryCancel, Messages::Answer::Retry});
        if (respuesta != Messages::Answer::Retry)
            return resultado;
    }
}

Outcome<GenerationService::Generated> GenerationService::generate(const TypedResponsible& responsable,
                                                                  const GenerationFigures& figuras,
                                                                  const GenerationStepCalls& pasos) {
    if (const std::optional<Refusal> rechazo = responsable.primerRechazo()) {
        muestro(*rechazo);
        return *rechazo;
    }

    const Outcome<> guardado = ejecuto([&]() -> Outcome<> {
        if (!m_context.BaseAplicacion)
            return falloBase();
        return responsable.guardado().guarda(*m_context.BaseAplicacion, clave());
    });
    if (!guardado.ok())
        return guardado.passOn<Generated>();

    Generated generado;
    m_context.ArchivoPresentacion.clear();
    const Outcome<> escrito =
        ejecuto([&] { return pasos.escriboArchivo(double(figuras.items), figuras.destinado()); });
    if (!escrito.ok())
        return escrito.passOn<Generated>();
    if (m_context.ArchivoPresentacion.isEmpty())
        return generado;

    generado.archivo = m_context.ArchivoPresentacion;
    if (!QFileInfo(QDir(m_context.CarpetaTemporal).filePath(generado.archivo)).isFile()) {
        m_messages.MuestroError(sinArchivo());
        return Failure{0, QString(), sinArchivo()};
    }
    const DatosResumen datos = responsable.paraResumen(figuras);
    const Outcome<> copiado = ejecuto([&] { return pasos.copioASoporte(datos); });
    if (!copiado.ok())
        return copiado.passOn<Generated>();
    generado.copiado = true;
    return generado;
}
