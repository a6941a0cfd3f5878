#include "platform/HostWriter.h"
#include "platform/ProgramFolder.h"
#include "platform/Settings.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

#include <functional>

// ley48217g-host [--folder HOSTDIR] COMMAND ...: writes the host databases that the program reads, with the
// password of the program folder's settings file. Exit status 0 done, 2 wrong usage, 3 storage failure.
namespace {

constexpr int Done = 0;
constexpr int Usage = 2;
constexpr int Failure = 3;

QTextStream& err() {
    static QTextStream stream(stderr);
    return stream;
}

int usage(const QString& problem) {
    err()
        << "ley48217g-host: " << problem << '\n'
        << "uso: ley48217g-host [--folder CARPETA_HOST] COMANDO\n"
           "  add-taxpayer CUIT --name NOMBRE [--closing-month N] [--street S] [--number N] [--locality L]\n"
           "               [--postal-code P] [--province P] [--no-domicile] [--no-activity]\n"
           "  add-cuit-exception NUMERO\n"
           "  add-country-cuit NUMERO NOMBRE\n";
    return Usage;
}

int outcome(bool written, const QString& error) {
    if (written)
        return Done;
    err() << "ley48217g-host: " << error << '\n';
    return Failure;
}

// A CUIT number, dashed or plain.
bool cuitNumber(const QString& text, qint64* number) {
    QString digits = text;
    digits.remove(QLatin1Char('-'));
    if (digits.isEmpty() || digits.size() > 11)
        return false;
    for (QChar c : digits) {
        if (!c.isDigit())
            return false;
    }
    *number = digits.toLongLong();
    return true;
}

int addTaxpayer(HostWriter& writer, const QStringList& arguments) {
    QCommandLineParser parser;
    const QCommandLineOption name(QStringLiteral("name"), QString(), QStringLiteral("NOMBRE"));
    const QCommandLineOption month(QStringLiteral("closing-month"), QString(), QStringLiteral("N"));
    const QCommandLineOption street(QStringLiteral("street"), QString(), QStringLiteral("S"));
    const QCommandLineOption number(QStringLiteral("number"), QString(), QStringLiteral("N"));
    const QCommandLineOption locality(QStringLiteral("locality"), QString(), QStringLiteral("L"));
    const QCommandLineOption postalCode(QStringLiteral("postal-code"), QString(), QStringLiteral("P"));
    const QCommandLineOption province(QStringLiteral("province"), QString(), QStringLiteral("P"));
    const QCommandLineOption noDomicile(QStringLiteral("no-domicile"));
    const QCommandLineOption noActivity(QStringLiteral("no-activity"));
    parser.addOptions({name, month, street, number, locality, postalCode, province, noDomicile, noActivity});
    if (!parser.parse(arguments))
        return usage(parser.errorText());
    const QStringList positional = parser.positionalArguments();
    if (positional.size() != 1 || positional.first().isEmpty())
        return usage(QStringLiteral("add-taxpayer necesita una CUIT."));
    if (!parser.isSet(name))
        return usage(QStringLiteral("add-taxpayer necesita --name."));

    HostWriter::Taxpayer taxpayer;
    taxpayer.cuit = positional.first();
    taxpayer.name = parser.value(name);
    if (parser.isSet(month)) {
        bool numeric = false;
        taxpayer.closingMonth = parser.value(month).toInt(&numeric);
        if (!numeric || taxpayer.closingMonth < 1 || taxpayer.closingMonth > 12)
            return usage(QStringLiteral("--closing-month debe ser un mes de 1 a 12."));
    }
    taxpayer.withDomicile = !parser.isSet(noDomicile);
    taxpayer.street = parser.value(street);
    taxpayer.number = parser.value(number);
    taxpayer.locality = parser.value(locality);
    taxpayer.postalCode = parser.value(postalCode);
    taxpayer.province = parser.value(province);
    taxpayer.withActivity = !parser.isSet(noActivity);
    QString error;
    return outcome(writer.addTaxpayer(taxpayer, &error), error);
}

int addCuitException(HostWriter& writer, const QStringList& arguments) {
    qint64 number = 0;
    if (arguments.size() != 2 || !cuitNumber(arguments.at(1), &number))
        return usage(QStringLiteral("add-cuit-exception necesita un número de CUIT."));
    QString error;
    return outcome(writer.addCuitException(number, &error), error);
}

int addCountryCuit(HostWriter& writer, const QStringList& arguments) {
    qint64 number = 0;
    if (arguments.size() != 3 || !cuitNumber(arguments.at(1), &number))
        return usage(QStringLiteral("add-country-cuit necesita un número de CUIT y un nombre."));
    QString error;
    return outcome(writer.addCountryCuit(number, arguments.at(2), &error), error);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser tool;
    tool.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    const QCommandLineOption folder(QStringLiteral("folder"), QString(), QStringLiteral("CARPETA_HOST"));
    tool.addOption(folder);
    if (!tool.parse(app.arguments()))
        return usage(tool.errorText());
    const QStringList rest = tool.positionalArguments();
    if (rest.isEmpty())
        return usage(QStringLiteral("falta el comando."));

    // The password is the program folder's; the host folder lies one level above it unless --folder says.
    const QString programFolder = ProgramFolder::resolve(QCoreApplication::applicationDirPath());
    const QString hostFolder =
        tool.isSet(folder) ? QDir(tool.value(folder)).absolutePath() : QDir::cleanPath(programFolder + "/..");
    HostWriter writer(hostFolder, Settings::load(programFolder));

    const std::pair<const char*, std::function<int(HostWriter&, const QStringList&)>> commands[] = {
        {"add-taxpayer", addTaxpayer},
        {"add-cuit-exception", addCuitException},
        {"add-country-cuit", addCountryCuit},
    };
    for (const auto& [name, command] : commands) {
        if (rest.first() == QLatin1String(name))
            return command(writer, rest);
    }
    return usage(QStringLiteral("comando desconocido: %1").arg(rest.first()));
}
