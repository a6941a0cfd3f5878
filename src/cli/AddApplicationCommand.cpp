/*
 * Turns the add-application options into a RegisterEntry and passes it to RegisterService::accept,
 * the same call the register screen's save makes. The three list options are codes, matched
 * against the reference lists' entries. The resolution and the file number are split into their
 * parts. --yes queues a Yes answer for the service's question. The outcome becomes the exit
 * status: Done when saved, failure for a storage failure, refused otherwise.
 */
#include "cli/AddApplicationCommand.h"

#include "application/Register.h"
#include "application/RegisterService.h"
#include "cli/CliSession.h"
#include "cli/ExitStatus.h"
#include "shell/TextRules.h"
#include "storage/ReferenceData.h"

#include <QCommandLineParser>

namespace {

// The list entry whose code (the text before "-") is the given one; empty, as an unselected list, when
// there is none.
QString entryOf(const QStringList& entries, const QString& code) {
    // The entries are scanned in order and the first whose leading section equals the code is
    // returned; for an entry "12-X" that section is "12".
    for (const QString& entry : entries) {
        if (entry.section(QLatin1Char('-'), 0, 0) == code)
            return entry;
    }
    return QString();
}

// The three blocks of "S01-NNNNNNN-YYYY", or of the same 14 characters without separators.
void fileNumberInto(const QString& text, RegisterEntry& entry) {
    // With the dashes, "S01-1234567-2020" gives three blocks. Without them, the 14 characters
    // split 3 + 7 + 4. Any other text lands whole in exp1, with the other two parts empty, and
    // goes to accept that way.
    const QStringList blocks = text.split(QLatin1Char('-'));
    if (blocks.size() == 3) {
        entry.exp1 = blocks.at(0);
        entry.exp2 = blocks.at(1);
        entry.exp3 = blocks.at(2);
    } else if (text.size() == 14) {
        entry.exp1 = text.left(3);
        entry.exp2 = text.mid(3, 7);
        entry.exp3 = text.right(4);
    } else {
        entry.exp1 = text;
        entry.exp2.clear();
        entry.exp3.clear();
    }
}

}  // namespace

void AddApplicationCommand::addOptions(QCommandLineParser& parser) const {
    // The seven value options and the three flags are long names only, and have no help text of
    // their own.
    for (const char* name :
         {"fuel", "promoted", "investment", "resolution", "file-number", "sequence", "filing-date"})
        parser.addOption({QLatin1String(name), QString(), QStringLiteral("VALUE")});
    for (const char* flag : {"sme", "exporter", "yes"})
        parser.addOption({QLatin1String(flag), QString()});
}

int AddApplicationCommand::run(CliSession& session, const QCommandLineParser& arguments) {
    // The command takes no positional arguments.
    if (!arguments.positionalArguments().isEmpty())
        return session.usageError(QStringLiteral("uso: --cuit CUIT add-application ") + synopsis());
    // When the application database is missing, the run ends with Failure and prints nothing here.
    if (!session.applicationDatabase())
        return ExitStatus::Failure;

    const ReferenceData reference(session.programFolder(), session.settings().databasePassword);
    const Outcome<QStringList> lists[] = {reference.fuelTypes(), reference.promotedMarks(),
                                          reference.investmentTypes()};
    // Every list must read, or the run stops before any entry is built.
    for (const Outcome<QStringList>& list : lists) {
        if (!list.ok())
            return session.failure(list.message());
    }
    RegisterEntry entry;
    entry.combustible = entryOf(lists[0].value(), arguments.value(QStringLiteral("fuel")));
    entry.promovido = entryOf(lists[1].value(), arguments.value(QStringLiteral("promoted")));
    entry.inversion = entryOf(lists[2].value(), arguments.value(QStringLiteral("investment")));
    const QString resolution = arguments.value(QStringLiteral("resolution"));
    // "123/2020" gives nroRG "123" and anioRG "2020"; without a slash the whole text becomes nroRG
    // and anioRG is empty.
    entry.nroRG = resolution.section(QLatin1Char('/'), 0, 0);
    entry.anioRG = resolution.section(QLatin1Char('/'), 1);
    fileNumberInto(arguments.value(QStringLiteral("file-number")), entry);
    const QString sequence = arguments.value(QStringLiteral("sequence"));
    // Only up to three digits are accepted as a sequence: "12" gives 12, while "1234" or "a" gives
    // -1, the value of an unselected list.
    entry.secuencia = SoloDigitos(sequence) && sequence.size() <= 3 ? sequence.toInt() : -1;
    entry.fechaPresentacion = arguments.value(QStringLiteral("filing-date"));
    entry.pyme = arguments.isSet(QStringLiteral("sme"));
    entry.exportador = arguments.isSet(QStringLiteral("exporter"));
    // The queued Yes answers the service's question about later-dated operations.
    if (arguments.isSet(QStringLiteral("yes")))
        session.messages().queueAnswer(Messages::Answer::Yes);

    const Outcome<> outcome = RegisterService(session.context(), session.messages()).accept(entry);
    if (outcome.ok())
        return ExitStatus::Done;
    if (outcome.failed())
        return session.failure(outcome.message());
    // A refusal with no message is the later-dated question answered No. It is reported with the
    // question's text and a note that nothing was saved.
    if (outcome.message().isEmpty())
        return session.refused(RegisterService::laterDatedQuestion() +
                               QStringLiteral("\nRespuesta: No (sin --yes). No se guardó la solicitud."));
    return session.refused(outcome.message());
}
