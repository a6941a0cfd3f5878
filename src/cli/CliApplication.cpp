/*
 * Parses the command line in two passes and runs one command inside a CliSession. The first pass
 * reads the tool's own options up to the command name and keeps the command and everything after
 * it as positional arguments. The registry creates the command, which declares its options for the
 * second pass. A startup sequence then prepares the working context, and either its stop reason or
 * the command's result becomes the exit status.
 */
#include "cli/CliApplication.h"

#include "cli/CliSession.h"
#include "cli/CommandHelp.h"
#include "cli/CommandRegistry.h"
#include "cli/ExitStatus.h"
#include "platform/ProgramFolder.h"
#include "startup/StartupSequence.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QTextStream>

namespace {

int exitStatusOf(StartupSequence::Stop stop) {
    switch (stop) {
        // A clean startup maps to Done. Stops due to the taxpayer's data, another running instance
        // or a missing command line map to Refused.
        case StartupSequence::Stop::None:
            return ExitStatus::Done;
        case StartupSequence::Stop::CuitNotNumeric:
        case StartupSequence::Stop::TaxpayerNotFound:
        case StartupSequence::Stop::DomicileNotFound:
        case StartupSequence::Stop::ActivityNotFound:
        case StartupSequence::Stop::AlreadyRunning:
        case StartupSequence::Stop::NoCommandLine:
            return ExitStatus::Refused;
        case StartupSequence::Stop::MissingPassword:
        case StartupSequence::Stop::DatabaseNotCreated:
        case StartupSequence::Stop::HostUnavailable:
            // These three stops break out to the Failure return below.
            break;
    }
    return ExitStatus::Failure;
}

}  // namespace

CliApplication::CliApplication(const CommandRegistry& registry, QTextStream& out, QTextStream& err)
    : m_registry(registry), m_out(out), m_err(err) {}

QString CliApplication::usage() const {
    QString text = QStringLiteral(
        "uso: ley48217g-cli [--folder CARPETA] [--cuit CUIT] COMANDO [ARGUMENTOS]\n"
        "comandos:\n");
    // Each registered command contributes one line, taken from the registry's synopses.
    for (const QString& synopsis : m_registry.synopses())
        text += QStringLiteral("  ") + synopsis + QLatin1Char('\n');
    text += QStringLiteral(
        "opciones:\n"
        "  --folder CARPETA  la carpeta del programa (por omisión, la del ejecutable o LEY48217G_FOLDER)\n"
        "  --cuit CUIT       el contribuyente, con guiones o sin ellos, como lo registra el sistema "
        "anfitrión\n"
        "  -h, --help        muestra esta ayuda; después de un comando, la del comando\n"
        "  --version         muestra la versión\n"
        "Estado de salida: 0 hecho, 1 una regla rechazó el pedido, 2 uso incorrecto, 3 falla de archivo o de "
        "base de datos.\n");
    return text;
}

int CliApplication::usageError(const QString& text) {
    // The error is followed by the full usage text, and the stream is flushed before the Usage
    // status is returned.
    m_err << "ley48217g-cli: " << text << '\n' << usage();
    m_err.flush();
    return ExitStatus::Usage;
}

int CliApplication::run(const QStringList& arguments, const QString& defaultProgramFolder) {
    QCommandLineParser tool;
    // Options after the first positional argument stay positional. In "--cuit X add-application
    // --fuel 1", the first pass leaves "--fuel" for the command's own parser.
    tool.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    const QCommandLineOption folderOption(QStringLiteral("folder"), QString(), QStringLiteral("CARPETA"));
    const QCommandLineOption cuitOption(QStringLiteral("cuit"), QString(), QStringLiteral("CUIT"));
    const QCommandLineOption helpOption(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption versionOption(QStringLiteral("version"));
    tool.addOptions({folderOption, cuitOption, helpOption, versionOption});
    if (!tool.parse(arguments))
        return usageError(tool.errorText());
    if (tool.isSet(helpOption) || tool.isSet(versionOption)) {
        // When both are given, help wins over version.
        m_out << (tool.isSet(helpOption) ? usage()
                                         : QStringLiteral("ley48217g-cli " LEY_PROJECT_VERSION "\n"));
        m_out.flush();
        return ExitStatus::Done;
    }
    const QStringList rest = tool.positionalArguments();
    if (rest.isEmpty())
        return usageError(QStringLiteral("falta el comando."));

    const std::unique_ptr<CliCommand> command = m_registry.create(rest.first());
    if (!command)
        return usageError(QStringLiteral("comando desconocido: %1").arg(rest.first()));
    // The whole rest is parsed, and QCommandLineParser takes its first element, the command name,
    // as the program name, so run sees only the arguments after it.
    QCommandLineParser commandArguments;
    command->addOptions(commandArguments);
    // The help option is added so that "COMMAND --help" prints the command's own help.
    commandArguments.addOption(helpOption);
    if (!commandArguments.parse(rest))
        return usageError(commandArguments.errorText());
    if (commandArguments.isSet(helpOption)) {
        m_out << CommandHelp::text(*command);
        m_out.flush();
        return ExitStatus::Done;
    }

    const QString cuit = tool.value(cuitOption);
    // A --cuit given blank is an error; an absent --cuit is simply empty.
    if (tool.isSet(cuitOption) && cuit.trimmed().isEmpty())
        return usageError(QStringLiteral("--cuit necesita la CUIT del contribuyente."));
    if (command->needs() == CliCommand::Needs::Taxpayer && cuit.isEmpty())
        return usageError(QStringLiteral("el comando %1 necesita --cuit.").arg(command->name()));
    QString programFolder = ProgramFolder::resolve(defaultProgramFolder);
    // A --folder value replaces the default folder, is made absolute and must be an existing
    // directory.
    if (tool.isSet(folderOption)) {
        programFolder = QDir(tool.value(folderOption)).absolutePath();
        if (!QFileInfo(programFolder).isDir())
            return usageError(QStringLiteral("no existe la carpeta %1.").arg(tool.value(folderOption)));
    }

    int status = ExitStatus::Done;
    {
        CliSession session(m_out, m_err, programFolder);
        StartupSequence startup(session.context(), session.messages());
        // The database is opened when the command needs anything or when a CUIT was given.
        const bool withDatabase = command->needs() != CliCommand::Needs::Nothing || !cuit.isEmpty();
        // Startup runs with the C locale.
        if (!startup.runForBatch(programFolder, cuit, withDatabase, QLocale::c()))
            status = exitStatusOf(startup.stop());
        else
            status = command->run(session, commandArguments);
    }
    m_out.flush();
    m_err.flush();
    return status;
}
