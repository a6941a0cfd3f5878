/*
 * Turns the location command's options into a Location and saves it for the named application
 * through LocationService. One table maps each option name to its value name and to the Location
 * member it fills, so addOptions and run read the same set of options. run resolves the
 * application, asks the service whether the application is open, and copies every option into the
 * Location. It then pads a one-digit province and saves. Refusals and failures map to the
 * session's two error exits.
 */
#include "cli/LocationCommand.h"

#include "application/ApplicationKeyText.h"
#include "application/LocationService.h"
#include "cli/CliSession.h"
#include "cli/ExitStatus.h"
#include "shell/TextRules.h"
#include "storage/ReferenceData.h"

#include <QCommandLineParser>

namespace {

// Each option and the value of the location it carries; an option left out is an empty field, which the
// rules refuse where the field is required.
struct Opcion {
    const char* name;
    const char* valueName;
    // Pointer to the QString member of Location that this option fills, applied as
    // location.*member.
    QString Location::*member;
};

// Options are registered in this order. Two options may share a value name, which only labels the
// placeholder in help.
constexpr Opcion kOpciones[] = {
    {"street", "S", &Location::calle},
    {"door", "D", &Location::nroPuerta},
    {"floor", "F", &Location::piso},
    {"dept", "D", &Location::dptoOf},
    {"sector", "S", &Location::sector},
    {"tower", "T", &Location::torre},
    {"block", "B", &Location::manzana},
    {"province", "NN", &Location::provincia},
    {"postal-code", "P", &Location::codigoPostal},
    {"locality", "L", &Location::localidad},
    {"phone", "T", &Location::telefono},
    {"description", "D", &Location::descripcion},
};

// The province as the list's entry gives it: a one-digit code gets its leading zero.
QString codigoProvincia(const QString& typed) {
    // After trimBlanks a single digit such as "2" becomes "02"; longer codes and a single
    // non-digit are returned trimmed but otherwise unchanged.
    const QString code = trimBlanks(typed);
    return code.size() == 1 && SoloDigitos(code) ? QLatin1Char('0') + code : code;
}

int statusOf(CliSession& session, const Outcome<>& outcome) {
    // Success is Done; otherwise a refusal goes to the refused exit and any other outcome to the
    // failure exit, each with the outcome's message.
    if (outcome.ok())
        return ExitStatus::Done;
    return outcome.refused() ? session.refused(outcome.message()) : session.failure(outcome.message());
}

}  // namespace

QString LocationCommand::synopsis() const {
    return QStringLiteral(
        "APP --street S --door D [--floor F] [--dept D] [--sector S] [--tower T] [--block B] --province NN "
        "--postal-code P --locality L --phone T --description D");
}

void LocationCommand::addOptions(QCommandLineParser& parser) const {
    for (const Opcion& opcion : kOpciones)
        parser.addOption(
            {QString::fromLatin1(opcion.name), QString(), QString::fromLatin1(opcion.valueName)});
}

int LocationCommand::run(CliSession& session, const QCommandLineParser& arguments) {
    const QStringList positional = arguments.positionalArguments();
    // Exactly one positional argument, the application, is accepted; the usage text repeats the
    // synopsis.
    if (positional.size() != 1)
        return session.usageError(QStringLiteral("uso: location %1").arg(synopsis()));
    const CliSession::NamedApplication app = session.application(positional.first(), CliSession::Use::Open);
    if (!app)
        return app.status;

    Database* db = session.applicationDatabase();
    // Reference data is opened from the program folder with the settings' database password and
    // given to the service with the application's key.
    const ReferenceData referencias(session.programFolder(), session.settings().databasePassword);
    LocationService service(*db, referencias, app.key);
    // The open check runs before any option is read; a non-ok outcome ends the command with its
    // refused or failure status.
    const Outcome<> open = service.applicationOpen();
    if (!open.ok())
        return statusOf(session, open);

    Location location;
    for (const Opcion& opcion : kOpciones)
        location.*opcion.member = arguments.value(QString::fromLatin1(opcion.name));
    // The loop copied the province as typed, so it is normalized afterwards to match the list's
    // codes.
    location.provincia = codigoProvincia(location.provincia);
    // The save's outcome becomes the exit status through statusOf.
    return statusOf(session, service.save(location));
}
