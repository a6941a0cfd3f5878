/*
 * A command-line tool that writes taxpayers, accepted CUIT exceptions and foreign-country CUITs
 * into the host databases through HostWriter. run() first parses the global options (--folder,
 * --help, --version). Everything from the command name on is left to that command, which checks
 * its own arguments and returns Done, Usage or Failure. One help table supplies the general usage,
 * each command's usage and add-taxpayer's option parser, so an option row added there is also
 * parsed. wantsLauncher lets the caller open the launcher window instead when no command, help or
 * version is given.
 */
#include "host/HostTool.h"

#include "host/TaxpayerEntry.h"
#include "platform/DataFolder.h"
#include "platform/Settings.h"
#include "shell/HelpTextLayout.h"
#include "storage/HostWriter.h"

#include <QCommandLineParser>
#include <QDir>
#include <QTextStream>

#include <functional>

namespace {

struct OptionHelp {
    const char* name;
    // A null value means the option is a flag and takes no argument.
    const char* value;  // nullptr for a flag
    const char* text;
};

struct CommandHelp {
    const char* name;
    const char* synopsis;
    const char* summary;
    std::vector<OptionHelp> options;
};

const std::vector<CommandHelp>& commandHelp() {
    // Built once on first use. The entry order is the order of the command list in usage().
    static const std::vector<CommandHelp> commands = {
        {"add-taxpayer",
         "CUIT --name NOMBRE [--closing-month N] [--street S] [--number N] [--locality L] [--postal-code P] "
         "[--province P] [--no-domicile] [--no-activity]",
         "Registra al contribuyente en la base de datos de contribuyentes de la carpeta del sistema "
         "anfitrión, o lo "
         "reemplaza si la CUIT, tal como se escribe (con guiones o sin ellos), ya estaba registrada.",
         {{"name", "NOMBRE", "nombre o razón social del contribuyente (obligatorio)"},
          {"closing-month", "N", "mes de cierre del ejercicio comercial, de 1 a 12 (12 si no se indica)"},
          {"street", "S", "calle del domicilio fiscal"},
          {"number", "N", "número de puerta del domicilio fiscal"},
          {"locality", "L", "localidad del domicilio fiscal"},
          {"postal-code", "P", "código postal del domicilio fiscal"},
          {"province", "P", "código de provincia del domicilio fiscal"},
          {"no-domicile", nullptr,
           "no registra domicilio fiscal (el programa no podrá iniciar con esta CUIT)"},
          {"no-activity", nullptr, "no registra actividad (el programa no podrá iniciar con esta CUIT)"}}},
        {"add-cuit-exception",
         "NUMERO",
         "Agrega a la base de datos del sistema una CUIT que se acepta aunque su dígito verificador no sea "
         "el "
         "correcto.",
         {}},
        {"add-country-cuit",
         "NUMERO NOMBRE",
         "Agrega a la base de datos del sistema la CUIT de un país del exterior, con su nombre.",
         {}},
    };
    return commands;
}

const CommandHelp* helpOf(const QString& name) {
    for (const CommandHelp& command : commandHelp()) {
        // An unknown name gives nullptr, and the callers fall back to the general usage.
        if (name == QLatin1String(command.name))
            return &command;
    }
    return nullptr;
}

QString commandUsage(const CommandHelp& command) {
    QString text = QStringLiteral("uso: ley48217g-host [--folder CARPETA_HOST] %1 %2\n\n%3\n")
                       .arg(QLatin1String(command.name), QLatin1String(command.synopsis),
                            HelpTextLayout::wrapped(QString::fromUtf8(command.summary)));
    // The "opciones:" heading appears only for commands that have options, so add-cuit-exception
    // shows none.
    if (!command.options.empty())
        text += QStringLiteral("\nopciones:\n");
    for (const OptionHelp& option : command.options) {
        QString head = QStringLiteral("--") + QLatin1String(option.name);
        if (option.value)
            head += QLatin1Char(' ') + QLatin1String(option.value);
        // Each option's head takes a 20-character column, and its text follows.
        text += HelpTextLayout::entry(head, QString::fromUtf8(option.text), 20);
    }
    return text;
}

int usageError(QTextStream& err, const QString& problem) {
    // The problem is followed by the whole general usage, and the Usage exit code is returned.
    err << "ley48217g-host: " << problem << '\n' << HostTool::usage();
    err.flush();
    return HostTool::Usage;
}

// Turns a writer result into the exit code, printing the failure's message on the error stream.
int outcome(QTextStream& err, const Outcome<>& written) {
    if (written.ok())
        return HostTool::Done;
    err << "ley48217g-host: " << written.message() << '\n';
    err.flush();
    return HostTool::Failure;
}

// A CUIT number, dashed or plain.
bool cuitNumber(const QString& text, qint64* number) {
    QString digits = text;
    // Dashes are removed wherever they appear: "20-12345678-9" becomes "20123456789" and then the
    // number 20123456789.
    digits.remove(QLatin1Char('-'));
    // One to eleven digits are accepted, which always fits a qint64. `number` is left untouched
    // when the text is refused.
    if (digits.isEmpty() || digits.size() > 11)
        return false;
    for (QChar c : digits) {
        if (!c.isDigit())
            return false;
    }
    *number = digits.toLongLong();
    return true;
}

using Command = std::function<int(HostWriter&, const QStringList&, QTextStream& err)>;

int addTaxpayer(HostWriter& writer, const QStringList& arguments, QTextStream& err) {
    QCommandLineParser parser;
    // The options come from the help table, so helpOf must find the "add-taxpayer" entry here.
    for (const OptionHelp& option : helpOf(QStringLiteral("add-taxpayer"))->options)
        parser.addOption(option.value ? QCommandLineOption(QLatin1String(option.name), QString(),
                                                           QLatin1String(option.value))
                                      : QCommandLineOption(QLatin1String(option.name)));
    // parse() takes the first argument as the program name. Here that is the command name, so it
    // is not a positional argument.
    if (!parser.parse(arguments))
        return usageError(err, parser.errorText());
    const QStringList positional = parser.positionalArguments();
    // At most one CUIT is allowed. With none, the CUIT stays empty and check() decides.
    if (positional.size() > 1)
        return usageError(err, QStringLiteral("add-taxpayer recibe una sola CUIT."));

    TaxpayerEntry entry;
    entry.cuit = positional.value(0);
    entry.name = parser.value(QStringLiteral("name"));
    // Options that were not given read as empty strings, and check() deals with them.
    entry.closingMonth = parser.value(QStringLiteral("closing-month"));
    entry.withDomicile = !parser.isSet(QStringLiteral("no-domicile"));
    entry.street = parser.value(QStringLiteral("street"));
    entry.number = parser.value(QStringLiteral("number"));
    entry.locality = parser.value(QStringLiteral("locality"));
    entry.postalCode = parser.value(QStringLiteral("postal-code"));
    entry.province = parser.value(QStringLiteral("province"));
    entry.withActivity = !parser.isSet(QStringLiteral("no-activity"));
    const TaxpayerEntry::Checked checked = entry.check();
    // A taxpayer that check() refuses is reported as a usage error with check()'s reason.
    if (!checked.ok())
        return usageError(err, QStringLiteral("add-taxpayer: ") + checked.problem);
    return outcome(err, writer.addTaxpayer(checked.taxpayer));
}

int addCuitException(HostWriter& writer, const QStringList& arguments, QTextStream& err) {
    qint64 number = 0;
    // Exactly the command name and one number are expected, for example "add-cuit-exception
    // 20-12345678-9".
    if (arguments.size() != 2 || !cuitNumber(arguments.at(1), &number))
        return usageError(err, QStringLiteral("add-cuit-exception necesita un número de CUIT."));
    return outcome(err, writer.addCuitException(number));
}

int addCountryCuit(HostWriter& writer, const QStringList& arguments, QTextStream& err) {
    qint64 number = 0;
    // The country name must arrive as one argument, so a name with spaces has to be quoted by the
    // shell.
    if (arguments.size() != 3 || !cuitNumber(arguments.at(1), &number))
        return usageError(err, QStringLiteral("add-country-cuit necesita un número de CUIT y un nombre."));
    return outcome(err, writer.addCountryCuit(number, arguments.at(2)));
}

struct ToolOptions {
    QCommandLineOption folder{QStringLiteral("folder"), QString(), QStringLiteral("CARPETA_HOST")};
    QCommandLineOption help{QStringList{QStringLiteral("h"), QStringLiteral("help")}};
    QCommandLineOption version{QStringLiteral("version")};

    void addTo(QCommandLineParser& parser) const {
        // Anything after the first positional argument stays positional, so "add-taxpayer
        // 20123456789 --name X" reaches addTaxpayer intact instead of failing as an unknown
        // option.
        parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
        parser.addOptions({folder, help, version});
    }
};

}  // namespace

QString HostTool::usage() {
    QString text = QStringLiteral(
        "uso: ley48217g-host [--folder CARPETA_HOST] [COMANDO [ARGUMENTOS]]\n"
        "\n"
        "Hace las veces de la plataforma anfitriona en equipos que no la tienen: registra contribuyentes en "
        "sus\n"
        "bases de datos. Sin comando, en un escritorio, abre la ventana de inicio, que lista los "
        "contribuyentes\n"
        "registrados e inicia el programa con la CUIT elegida.\n"
        "\n"
        "opciones:\n"
        "  --folder CARPETA_HOST  carpeta de las bases de datos del sistema anfitrión (por omisión, la "
        "carpeta\n"
        "                         de arriba de la carpeta del programa, o la carpeta de datos del usuario\n"
        "                         cuando la del programa es de solo lectura)\n"
        "  -h, --help             muestra esta ayuda; después de un comando, la del comando\n"
        "  --version              muestra la versión\n"
        "\n"
        "comandos:\n");
    for (const CommandHelp& command : commandHelp())
        text += QStringLiteral("  %1 %2\n").arg(QLatin1String(command.name), QLatin1String(command.synopsis));
    return text;
}

QString HostTool::hostFolder(const QString& folderOption, const QString& programFolder) {
    // Without --folder the folder is derived from the program folder. A given folder is made
    // absolute against the current directory.
    return folderOption.isEmpty() ? DataFolder::hostFolderOf(programFolder)
                                  : QDir(folderOption).absolutePath();
}

bool HostTool::wantsLauncher(const QStringList& arguments) {
    QCommandLineParser tool;
    const ToolOptions options;
    options.addTo(tool);
    // Parse errors also give false, so that run() reports them instead of opening the launcher.
    return tool.parse(arguments) && tool.positionalArguments().isEmpty() && !tool.isSet(options.help) &&
           !tool.isSet(options.version);
}

int HostTool::run(const QStringList& arguments, const QString& programFolder, QTextStream& out,
                  QTextStream& err) {
    QCommandLineParser tool;
    const ToolOptions options;
    options.addTo(tool);
    if (!tool.parse(arguments))
        return usageError(err, tool.errorText());
    const QStringList rest = tool.positionalArguments();
    // --version is checked before help and wins when both are given.
    if (tool.isSet(options.version)) {
        out << "ley48217g-host " << LEY_PROJECT_VERSION << '\n';
        return Done;
    }
    // Because options after the command stay positional, "add-taxpayer --help" arrives here as
    // rest ["add-taxpayer", "--help"].
    const bool commandHelpAsked =
        rest.size() > 1 && (rest.contains(QStringLiteral("--help")) || rest.contains(QStringLiteral("-h")));
    if (tool.isSet(options.help) || commandHelpAsked) {
        // With "-h add-taxpayer" the help flag is set and rest is ["add-taxpayer"], so that
        // command's usage is printed. An unknown or missing command prints the general usage.
        const CommandHelp* command = rest.isEmpty() ? nullptr : helpOf(rest.first());
        out << (command ? commandUsage(*command) : usage());
        return Done;
    }
    if (rest.isEmpty())
        return usageError(err, QStringLiteral("falta el comando."));

    const std::pair<const char*, Command> commands[] = {
        {"add-taxpayer", addTaxpayer},
        {"add-cuit-exception", addCuitException},
        {"add-country-cuit", addCountryCuit},
    };
    for (const auto& [name, command] : commands) {
        if (rest.first() != QLatin1String(name))
            continue;
        // The folder is resolved, and possibly created, only once a known command has been found.
        const QString host = hostFolder(tool.value(options.folder), programFolder);
        // The user's data folder is made private to its owner before the host databases go in it.
        if (!tool.isSet(options.folder) && !DataFolder::canWrite(programFolder)) {
            const Outcome<QString> folder = DataFolder::ensure(programFolder);
            if (!folder.ok())
                return outcome(err, folder.failure());
        }
        // The database password always comes from the program folder's settings, even when
        // --folder points elsewhere.
        HostWriter writer(host, Settings::load(programFolder).databasePassword);
        // Each command receives the full rest list, with its own name first.
        return command(writer, rest, err);
    }
    return usageError(err, QStringLiteral("comando desconocido: %1").arg(rest.first()));
}
