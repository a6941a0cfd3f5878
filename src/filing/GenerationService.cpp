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

const char* const kDatabaseOrigin = "la base de datos";

QString retryText(int number) {
    const QString firstLine = number == GenerationService::PermissionDenied
                                  ? QStringLiteral("El soporte está protegido contra escritura.")
                                  : QStringLiteral("El soporte está dañado o sin formatear.");
    return firstLine + QStringLiteral("\nVerifique el mismo por favor.");
}

bool offersRetry(const Outcome<>& outcome) {
    return outcome.failed() && (outcome.failure().number == GenerationService::PermissionDenied ||
                                outcome.failure().number == GenerationService::DamagedMedium);
}

}  // namespace

GenerationService::GenerationService(ContextoTrabajo& context, Messages& messages)
    : m_context(context), m_messages(messages) {}

ApplicationKey GenerationService::applicationKey() const {
    return {m_context.CuitInformante, m_context.NroExpedienteActivo, m_context.RgMEPActivo};
}

Failure GenerationService::baseFailure() const {
    Database* db = m_context.BaseAplicacion;
    if (!db)
        return {0, QString::fromLatin1(kDatabaseOrigin), QStringLiteral("La base de datos no está abierta.")};
    return {db->lastErrorCode(), QString::fromLatin1(kDatabaseOrigin), db->lastError()};
}

QString GenerationService::failureText(const Failure& failure) {
    if (failure.number == 0)
        return failure.text;
    return QStringLiteral("Error # %1 se generó por %2\n%3")
        .arg(failure.number)
        .arg(failure.origin, failure.text);
}

void GenerationService::show(const Refusal& refusal) {
    switch (TypedResponsible::boxFor(refusal)) {
        case TypedResponsible::Box::Error:
            m_messages.show(Messages::Icon::Critical, QStringLiteral("ERROR"), refusal.message);
            return;
        case TypedResponsible::Box::Attention:
            m_messages.show(Messages::Icon::Critical, QStringLiteral("Atención !!!"), refusal.message);
            return;
        case TypedResponsible::Box::MuestroError:
            m_messages.MuestroError(refusal.message);
            return;
    }
}

QString GenerationService::noFileText() {
    return QStringLiteral(
        "No se puede generar la solicitud, porque en el momento de creación ocurrió un error.");
}

Outcome<GenerationService::Opening> GenerationService::open() const {
    if (!m_context.BaseAplicacion)
        return baseFailure();
    Database& db = *m_context.BaseAplicacion;
    const Outcome<GenerationFigures> figures = GenerationFigures::read(db, applicationKey());
    if (!figures.ok())
        return figures.failure();
    const Outcome<std::optional<StoredResponsible>> responsible =
        StoredResponsible::read(db, applicationKey());
    if (!responsible.ok())
        return responsible.failure();
    return Opening{figures.value(), responsible.value(), GenerationWarnings::first(figures.value())};
}

Outcome<> GenerationService::runStep(const std::function<Outcome<>()>& step) {
    for (;;) {
        const Outcome<> outcome = step();
        if (outcome.ok())
            return outcome;
        if (!offersRetry(outcome)) {
            m_messages.MuestroError(outcome.failed() ? failureText(outcome.failure()) : outcome.message());
            return outcome;
        }
        const Messages::Answer answer = m_messages.ask(
            {Messages::Icon::Critical, QStringLiteral("ERROR"), retryText(outcome.failure().number),
             Messages::Buttons::RetryCancel, Messages::Answer::Retry});
        if (answer != Messages::Answer::Retry)
            return outcome;
    }
}

Outcome<GenerationService::Generated> GenerationService::generate(const TypedResponsible& responsible,
                                                                  const GenerationFigures& figures,
                                                                  const GenerationStepCalls& steps) {
    if (const std::optional<Refusal> refusal = responsible.firstRefusal()) {
        show(*refusal);
        return *refusal;
    }

    const Outcome<> recorded = runStep([&]() -> Outcome<> {
        if (!m_context.BaseAplicacion)
            return baseFailure();
        return responsible.stored().write(*m_context.BaseAplicacion, applicationKey());
    });
    if (!recorded.ok())
        return recorded.passOn<Generated>();

    Generated generated;
    m_context.ArchivoPresentacion.clear();
    const Outcome<> written =
        runStep([&] { return steps.writeFile(double(figures.items), figures.nDestinado()); });
    if (!written.ok())
        return written.passOn<Generated>();
    if (m_context.ArchivoPresentacion.isEmpty())
        return generated;

    generated.file = m_context.ArchivoPresentacion;
    if (!QFileInfo(QDir(m_context.CarpetaTemporal).filePath(generated.file)).isFile()) {
        m_messages.MuestroError(noFileText());
        return Failure{0, QString(), noFileText()};
    }
    const SummaryData summaryData = responsible.forSummary(figures);
    const Outcome<> copied = runStep([&] { return steps.copyToMedium(summaryData); });
    if (!copied.ok())
        return copied.passOn<Generated>();
    generated.copied = true;
    return generated;
}
