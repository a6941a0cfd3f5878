/*
 * Drives the generation dialog's two stages over the working context's database. Opening reads the
 * figures and any stored responsible and picks the first warning. Generating checks the typed
 * responsible, stores it, has the filing file written, confirms that the file exists in the
 * temporary folder and has it copied to the medium, stopping at the first refusal or failure.
 * Writing and copying come through the step calls; each step is rerun while its failure is a
 * write-protected or damaged medium and the retry call accepts.
 */
#include "filing/GenerationService.h"

#include "filing/GenerationFigures.h"
#include "filing/GenerationResponsible.h"
#include "startup/ContextoTrabajo.h"
#include "storage/ApplicationKey.h"
#include "storage/Database.h"

#include <QDir>
#include <QFileInfo>

namespace {

const char* const kDatabaseOrigin = "la base de datos";

// Runs the step until it goes through, the retry is declined, or it fails otherwise.
template <typename T, typename Step>
Outcome<T> runStep(const Step& step, const GenerationStepCalls& steps) {
    // The step reruns only while its failure number offers a retry and the retry call is set and
    // answers true; a success, any other failure, or a declined retry is returned unchanged.
    for (;;) {
        Outcome<T> outcome = step();
        if (!outcome.failed() || !GenerationService::offersRetry(outcome.failure()) || !steps.retry ||
            !steps.retry(outcome.failure()))
            return outcome;
    }
}

}  // namespace

GenerationService::GenerationService(ContextoTrabajo& context) : m_context(context) {}

bool GenerationService::offersRetry(const Failure& failure) {
    return failure.number == PermissionDenied || failure.number == DamagedMedium;
}

QString GenerationService::retryText(int number) {
    const QString firstLine = number == PermissionDenied
                                  ? QStringLiteral("El soporte está protegido contra escritura.")
                                  : QStringLiteral("El soporte está dañado o sin formatear.");
    return firstLine + QStringLiteral("\nVerifique el mismo por favor.");
}

ApplicationKey GenerationService::applicationKey() const {
    return {m_context.CuitInformante, m_context.NroExpedienteActivo, m_context.RgMEPActivo};
}

// Without an open database the number is 0, so failureText shows only the text.
Failure GenerationService::baseFailure() const {
    Database* db = m_context.BaseAplicacion;
    if (!db)
        return {0, QString::fromLatin1(kDatabaseOrigin), QStringLiteral("La base de datos no está abierta.")};
    return {db->lastErrorCode(), QString::fromLatin1(kDatabaseOrigin), db->lastError()};
}

// Number 5, origin "la base de datos" and text "x" give "Error # 5 se generó por la base de
// datos", with "x" on the next line.
QString GenerationService::failureText(const Failure& failure) {
    if (failure.number == 0)
        return failure.text;
    return QStringLiteral("Error # %1 se generó por %2\n%3")
        .arg(failure.number)
        .arg(failure.origin, failure.text);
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

Outcome<GenerationService::Generated> GenerationService::generate(const TypedResponsible& responsible,
                                                                  const GenerationFigures& figures,
                                                                  const GenerationStepCalls& steps) {
    // A refusal returns before anything is stored or written.
    if (const std::optional<Refusal> refusal = responsible.firstRefusal())
        return *refusal;

    const Outcome<> recorded = runStep<Done>(
        [&]() -> Outcome<> {
            if (!m_context.BaseAplicacion)
                return baseFailure();
            return responsible.stored().write(*m_context.BaseAplicacion, applicationKey());
        },
        steps);
    if (!recorded.ok())
        return recorded.passOn<Generated>();

    Generated generated;
    // The name is cleared before writing, so after a failed write the context names no file.
    m_context.ArchivoPresentacion.clear();
    const Outcome<FilingWritten> written = runStep<FilingWritten>(
        [&] {
            return steps.writeFile({double(figures.items), figures.nDestinado()});
        },
        steps);
    if (!written.ok())
        return written.passOn<Generated>();
    // Media output and the summary form name the file from the working context.
    m_context.ArchivoPresentacion = written->fileName;
    // A write that succeeds with an empty name ends as a success with no file and nothing copied.
    if (written->fileName.isEmpty())
        return generated;

    generated.file = written->fileName;
    // When the file is missing from the temporary folder, the failure has number 0 and no origin,
    // so failureText shows only the message.
    if (!QFileInfo(QDir(m_context.CarpetaTemporal).filePath(generated.file)).isFile())
        return Failure{0, QString(), noFileText()};
    const SummaryData summaryData = responsible.forSummary(figures);
    const Outcome<MediaOutput::End> copied =
        runStep<MediaOutput::End>([&] { return steps.copyToMedium(summaryData); }, steps);
    // A copy failure is returned as it is, while the responsible stays stored and
    // ArchivoPresentacion keeps the file name.
    if (copied.failed())
        return copied.failure();
    generated.copied = true;
    return generated;
}
