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
constexpr int kNumberWidth = 11;

// The list entry whose code is the given one (a one-digit code gets its leading zero); empty, as a list
// without a selection, when there is none.
QString entryWithCode(const Outcome<QStringList>& list, const QString& code) {
    if (!list.ok())
        return QString();
    const QString wanted = trimBlanks(code).rightJustified(2, QLatin1Char('0'));
    const int index = indexOfCode(list.value(), wanted, 2);
    return index < 0 ? QString() : list->at(index);
}

TypedResponsible typedResponsible(const QCommandLineParser& arguments, const ReferenceData& reference) {
    TypedResponsible r;
    r.documentType = entryWithCode(reference.documentTypes(), arguments.value(QStringLiteral("doc-type")));
    const QString number = arguments.value(QStringLiteral("doc-number"));
    // The CUIT box keeps the digits of a whole CUIT only; the number box takes what fits in it.
    const QString digits = digitsOf(number);
    r.cuit = digits.size() == 11 ? digits : QString();
    r.number = number.left(kNumberWidth);
    r.name = arguments.value(QStringLiteral("name"));
    r.position = entryWithCode(reference.positions(), arguments.value(QStringLiteral("position")));
    return r;
}

// The summary form beside the filing file: its name with ".pdf" in place of ".TXT".
QString summaryPathFor(const QString& target, const QString& file) {
    return QDir(target).filePath(QFileInfo(file).completeBaseName() + QStringLiteral("-resumen.pdf"));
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
    const QString target = QDir(to).absolutePath();
    if (!QDir().mkpath(target))
        return session.failure(
            QStringLiteral("No se puede crear la carpeta %1. No se generó la solicitud.").arg(target));

    if (const std::optional<int> refused = session.selectApplication(*app))
        return *refused;
    Database* db = session.applicationDatabase();
    ContextoTrabajo& context = session.context();

    GenerationService generation(context, session.messages());
    const Outcome<GenerationService::Opening> opening = generation.open();
    if (!opening.ok())
        return session.failure(GenerationService::failureText(opening.failure()));
    if (opening->warning)
        return session.refused(*opening->warning);

    const ReferenceData reference(session.programFolder(), session.settings().databasePassword);
    bool summaryWritten = false;
    GenerationStepCalls steps;
    steps.writeFile = [&](double nCantidadR2, double nDestinado) {
        TerminalProgress progress(session.err(), TerminalProgress::standardErrorIsTerminal());
        FilingWriter writer(*db, context);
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
    steps.copyToMedium = [&](const SummaryData& summaryData) {
        MediaOutput media(session.messages(), context, session.settings());
        const MediaOutput::Summary printSummary = GenerationSteps::summary(
            context, session.settings(), session.messages(), [&](const RenderedReport& form) {
                return ReportEngine::writePdf(form, summaryPathFor(target, context.ArchivoPresentacion),
                                              QStringLiteral("Formulario resúmen"));
            });
        media.setSummary([&summaryWritten, printSummary](const SummaryData& summary, const QString& folder,
                                                         const MediaOutput::Status& status) {
            summaryWritten = printSummary(summary, folder, status);
            return summaryWritten;
        });
        // Asking for this command is the user's word that the form is to be written.
        session.messages().queueAnswer(Messages::Answer::Ok);
        return GenerationSteps::mediaStep(media.accept(target + QLatin1Char('/'), summaryData));
    };

    // The service has told every refusal and failure through the messages, which print them.
    const Outcome<GenerationService::Generated> generated =
        generation.generate(typedResponsible(arguments, reference), opening->figures, steps);
    if (!generated.ok())
        return generated.refused() ? ExitStatus::Refused : ExitStatus::Failure;
    const QString copied = QDir(target).filePath(generated->file);
    if (!QFileInfo(copied).isFile())
        return session.failure(
            QStringLiteral("El archivo de la presentación no llegó a la carpeta %1.").arg(target));
    session.out() << QDir::toNativeSeparators(copied) << '\n';
    return summaryWritten ? ExitStatus::Done : ExitStatus::Failure;
}
