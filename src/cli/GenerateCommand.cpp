#include "cli/GenerateCommand.h"

#include "application/ApplicationKeyText.h"
#include "cli/CliSession.h"
#include "cli/ExitStatus.h"
#include "cli/TerminalProgress.h"
#include "filing/FilingWriter.h"
#include "filing/GenerationResponsible.h"
#include "filing/GenerationService.h"
#include "filing/GenerationSteps.h"
#include "filing/MediaOutput.h"
#include "filing/SummaryForm.h"
#include "reports/ReportEngine.h"
#include "shell/TextRules.h"
#include "storage/ReferenceData.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>

namespace {

// The widest document number the dialog's number box takes.
constexpr int kLargoNumero = 11;

// The list entry whose code is the given one (a one-digit code gets its leading zero); empty, as a list
// without a selection, when there is none.
QString entrada(const Outcome<QStringList>& lista, const QString& codigo) {
    if (!lista.ok())
        return QString();
    const QString buscado = trimBlanks(codigo).rightJustified(2, QLatin1Char('0'));
    const int indice = indexOfCode(lista.value(), buscado, 2);
    return indice < 0 ? QString() : lista->at(indice);
}

TypedResponsible tipeado(const QCommandLineParser& arguments, const ReferenceData& referencias) {
    TypedResponsible r;
    r.documentType = entrada(referencias.documentTypes(), arguments.value(QStringLiteral("doc-type")));
    const QString numero = arguments.value(QStringLiteral("doc-number"));
    // The CUIT box keeps the digits of a whole CUIT only; the number box takes what fits in it.
    const QString digitos = digitsOf(numero);
    r.cuit = digitos.size() == 11 ? digitos : QString();
    r.number = numero.left(kLargoNumero);
    r.name = arguments.value(QStringLiteral("name"));
    r.position = entrada(referencias.positions(), arguments.value(QStringLiteral("position")));
    return r;
}

// The summary form beside the filing file: its name with ".pdf" in place of ".TXT".
QString archivoResumen(const QString& carpeta, const QString& archivo) {
    return QDir(carpeta).filePath(QFileInfo(archivo).completeBaseName() + QStringLiteral("-resumen.pdf"));
}

}  // namespace

void GenerateCommand::addOptions(QCommandLineParser& parser) const {
    for (const char* name : {"doc-type", "doc-number", "name", "position", "to"})
        parser.addOption({QLatin1String(name), QString(), QStringLiteral("VALUE")});
}

int GenerateCommand::run(CliSession& session, const QCommandLineParser& arguments) {
    const QStringList positional = arguments.positionalArguments();
    const QString to = arguments.value(QStringLiteral("to"));
    if (positional.size() != 1 || to.trimmed().isEmpty())
        return session.usageError(QStringLiteral("uso: --cuit CUIT generate ") + synopsis());
    const std::optional<ApplicationKeyText> app = ApplicationKeyText::parse(positional.first());
    if (!app)
        return session.usageError(ApplicationKeyText::notAKey(positional.first()));
    // An absolute folder never begins with "A", so media output takes the folder route.
    const QString carpeta = QDir(to).absolutePath();
    if (!QDir().mkpath(carpeta))
        return session.failure(
            QStringLiteral("No se puede crear la carpeta %1. No se generó la solicitud.").arg(carpeta));

    if (const std::optional<int> refused = session.selectApplication(*app))
        return *refused;
    Database* db = session.applicationDatabase();
    ContextoTrabajo& contexto = session.context();

    GenerationService generacion(contexto, session.messages());
    const Outcome<GenerationService::Opening> apertura = generacion.open();
    if (!apertura.ok())
        return session.failure(GenerationService::failureText(apertura.failure()));
    if (apertura->warning)
        return session.refused(*apertura->warning);

    const ReferenceData referencias(session.programFolder(), session.settings().databasePassword);
    bool resumenEscrito = false;
    GenerationStepCalls pasos;
    pasos.writeFile = [&](double nCantidadR2, double nDestinado) {
        TerminalProgress progress(session.err(), TerminalProgress::standardErrorIsTerminal());
        FilingWriter writer(*db, contexto);
        if (TerminalProgress::standardErrorIsTerminal())
            writer.setProgress([&](int nReg, int nMaximo) {
                progress.show(
                    QStringLiteral("Generando el archivo: registro %1 de %2").arg(nReg).arg(nMaximo),
                    nMaximo > 0 ? int(qint64(nReg) * 100 / nMaximo) : 100);
            });
        const Outcome<FilingWritten> written = writer.GeneroPresentacion({nCantidadR2, nDestinado});
        progress.finish();
        return GenerationSteps::fileStep(written);
    };
    pasos.copyToMedium = [&](const SummaryData& datos) {
        MediaOutput soporte(session.messages(), contexto, session.settings());
        const MediaOutput::Summary printSummary = GenerationSteps::summary(
            contexto, session.settings(), session.messages(), [&](const RenderedReport& formulario) {
                return ReportEngine::writePdf(formulario,
                                              archivoResumen(carpeta, contexto.ArchivoPresentacion),
                                              QStringLiteral("Formulario resúmen"));
            });
        soporte.setSummary([&resumenEscrito, printSummary](const SummaryData& summary, const QString& folder,
                                                           const MediaOutput::Status& status) {
            resumenEscrito = printSummary(summary, folder, status);
            return resumenEscrito;
        });
        // Asking for this command is the user's word that the form is to be written.
        session.messages().queueAnswer(Messages::Answer::Ok);
        return GenerationSteps::mediaStep(soporte.accept(carpeta + QLatin1Char('/'), datos));
    };

    // The service has told every refusal and failure through the messages, which print them.
    const Outcome<GenerationService::Generated> resultado =
        generacion.generate(tipeado(arguments, referencias), apertura->figures, pasos);
    if (!resultado.ok())
        return resultado.refused() ? ExitStatus::Refused : ExitStatus::Failure;
    const QString copia = QDir(carpeta).filePath(resultado->file);
    if (!QFileInfo(copia).isFile())
        return session.failure(
            QStringLiteral("El archivo de la presentación no llegó a la carpeta %1.").arg(carpeta));
    session.out() << QDir::toNativeSeparators(copia) << '\n';
    return resumenEscrito ? ExitStatus::Done : ExitStatus::Failure;
}
