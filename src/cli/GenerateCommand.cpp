/*
 * Generates an application's filing without the dialog. It checks APP and --to, makes the
 * application the active one, creates the target folder and opens GenerationService, stopping on
 * its warning. It then runs the headless generation steps with the responsible person taken from
 * the options. Those steps write the summary form as a PDF, show progress on a terminal and copy
 * to the target folder. Finally the command checks that the filing arrived and prints its path.
 */
#include "cli/GenerateCommand.h"

#include "application/ApplicationKeyText.h"
#include "cli/CliSession.h"
#include "cli/ExitStatus.h"
#include "cli/TerminalProgress.h"
#include "filing/FilingWriter.h"
#include "filing/GenerationResponsible.h"
#include "filing/GenerationService.h"
#include "filing/GenerationSteps.h"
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
    // Example: --doc-type 5 looks up 05; an unknown code gives empty text.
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
    // Example: --doc-number 20-12345678-9 has 11 digits, so cuit gets 20123456789, while number
    // keeps its first 11 characters, 20-12345678.
    r.cuit = digits.size() == 11 ? digits : QString();
    r.number = number.left(kNumberWidth);
    r.name = arguments.value(QStringLiteral("name"));
    r.position = entryWithCode(reference.positions(), arguments.value(QStringLiteral("position")));
    return r;
}

// The summary form beside the filing file: its name with ".pdf" in place of ".TXT".
QString summaryPathFor(const QString& target, const QString& file) {
    // Example: target /out and file X.TXT give /out/X-resumen.pdf; completeBaseName drops only the
    // last suffix.
    return QDir(target).filePath(QFileInfo(file).completeBaseName() + QStringLiteral("-resumen.pdf"));
}

}  // namespace

void GenerateCommand::addOptions(QCommandLineParser& parser) const {
    // Each option takes a value shown as VALUE and has no description here. The parser requires
    // none of them, so run checks --to itself and the others may arrive empty.
    for (const char* name : {"doc-type", "doc-number", "name", "position", "to"})
        parser.addOption({QLatin1String(name), QString(), QStringLiteral("VALUE")});
}

int GenerateCommand::run(CliSession& session, const QCommandLineParser& arguments) {
    const QStringList positional = arguments.positionalArguments();
    const QString to = arguments.value(QStringLiteral("to"));
    // A --to made only of blanks counts as missing.
    if (positional.size() != 1 || to.trimmed().isEmpty())
        return session.usageError(QStringLiteral("uso: --cuit CUIT generate ") + synopsis());
    // The default Use::Select makes this the active application, which the generation then works
    // on through the context.
    const CliSession::NamedApplication app = session.application(positional.first());
    if (!app)
        return app.status;
    // An absolute folder never begins with "A", so media output takes the folder route.
    const QString target = QDir(to).absolutePath();
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(target))
        return session.failure(
            QStringLiteral("No se puede crear la carpeta %1. No se generó la solicitud.").arg(target));
    ContextoTrabajo& context = session.context();

    GenerationService generation(context);
    const Outcome<GenerationService::Opening> opening = generation.open();
    if (!opening.ok())
        return session.failure(GenerationService::failureText(opening.failure()));
    // A warning from opening ends the command as Refused, before anything is written.
    if (opening->warning)
        return session.refused(*opening->warning);

    const ReferenceData reference(session.programFolder(), session.settings().databasePassword);
    bool summaryWritten = false;
    // The path reads context.ArchivoPresentacion when the form is written, not when the lambda is
    // made; summaryWritten keeps the result for the exit status.
    const SummaryForm::Output pdf = [&](const RenderedReport& form) {
        const Outcome<> written = ReportEngine::writePdf(
            form, summaryPathFor(target, context.ArchivoPresentacion), QStringLiteral("Formulario resúmen"));
        summaryWritten = written.ok();
        return written;
    };
    TerminalProgress progress(session.err(), TerminalProgress::standardErrorIsTerminal());
    FilingWriter::Progress writing;
    // Without a terminal, the progress callback stays empty.
    if (TerminalProgress::standardErrorIsTerminal())
        writing = [&](int nReg, int nMaximo) {
            progress.show(QStringLiteral("Generando el archivo: registro %1 de %2").arg(nReg).arg(nMaximo),
                          nMaximo > 0 ? int(qint64(nReg) * 100 / nMaximo) : 100);
        };
    GenerationStepCalls steps = GenerationSteps::headless(context, session.messages(), session.settings(),
                                                          target + QLatin1Char('/'), pdf, writing);
    // The wrapper holds its own copy of the original step and ends the progress line after
    // writing, whatever the outcome.
    steps.writeFile = [&progress, write = steps.writeFile](const FilingRequest& request) {
        const Outcome<FilingWritten> written = write(request);
        progress.finish();
        return written;
    };
    steps.copyToMedium = [&session, copy = steps.copyToMedium](const SummaryData& summary) {
        // Asking for this command is the user's word that the form is to be written.
        session.messages().queueAnswer(Messages::Answer::Ok);
        return copy(summary);
    };

    const Outcome<GenerationService::Generated> generated =
        generation.generate(typedResponsible(arguments, reference), opening->figures, steps);
    if (generated.refused())
        return session.refused(generated.refusal().message);
    if (generated.failed())
        return session.failure(GenerationService::failureText(generated.failure()));
    // generated->file is taken relative to the target folder.
    const QString copied = QDir(target).filePath(generated->file);
    if (!QFileInfo(copied).isFile())
        return session.failure(
            QStringLiteral("El archivo de la presentación no llegó a la carpeta %1.").arg(target));
    session.out() << QDir::toNativeSeparators(copied) << '\n';
    // The filing can be in place and its path printed while the exit status still reports a
    // summary form that was not written.
    return summaryWritten ? ExitStatus::Done : ExitStatus::Failure;
}
