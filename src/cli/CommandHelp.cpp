/*
 * Builds each command's help page from two sources. One is a fixed table of Spanish summaries and
 * option descriptions, keyed by command name. The other is the set of options the command itself
 * adds to a QCommandLineParser, read back from the parser's help text. text combines the usage
 * line, the wrapped summary, the APP explanation when the synopsis names APP, and one entry per
 * option. optionNames and optionText give the two sides separately. Looking up an unknown command
 * or option gives empty text, not an error.
 */
#include "cli/CommandHelp.h"

#include "cli/CliCommand.h"
#include "shell/HelpTextLayout.h"

#include <QCommandLineParser>
#include <QRegularExpression>

#include <map>

namespace {

// One command's help: its one-sentence summary and the description of each option, keyed by the
// option name without dashes, as optionNames gives it.
struct Page {
    const char* summary;
    // The order of this map plays no part in the page: text lists options in the order the parser
    // reports them and only looks descriptions up here.
    std::map<QString, const char*> options;
};

// Added once below the summary of any command whose synopsis has the word APP.
const char* const AppText =
    "APP es la clave de la solicitud: número de expediente y resolución ministerial unidos por dos puntos, "
    "sin separadores (S0100001232020:00122020) o con los de costumbre (S01-0000123-2020:0012/2020).";

// One page per command. A command's option without its line here is caught by the tests.
const std::map<QString, Page>& pages() {
    // Built once, on the first call, as a function-local static; later calls return the same map.
    // A command missing from it still gets a page, with an empty summary.
    static const std::map<QString, Page> all = {
        {QStringLiteral("applications"),
         {"Lista las solicitudes del contribuyente de --cuit en el orden en que están guardadas, una por "
          "línea.",
          {}}},
        {QStringLiteral("add-application"),
         {"Agrega una solicitud con las mismas verificaciones y reglas de secuencia que el registro de "
          "solicitudes.",
          {{QStringLiteral("fuel"), "marca de combustible, un código de su lista (obligatoria)"},
           {QStringLiteral("promoted"), "marca de promovido, un código de su lista (obligatoria)"},
           {QStringLiteral("investment"), "tipo de inversión, un código de su lista (obligatorio)"},
           {QStringLiteral("resolution"), "resolución ministerial como NÚMERO/AÑO, por ejemplo 12/2023"},
           {QStringLiteral("file-number"), "número de expediente S01-NNNNNNN-AAAA"},
           {QStringLiteral("sequence"),
            "número de secuencia de la presentación, como en el registro de "
            "solicitudes"},
           {QStringLiteral("filing-date"), "fecha de presentación DD/MM/AAAA"},
           {QStringLiteral("sme"), "la empresa es PyME"},
           {QStringLiteral("exporter"), "la empresa es exportadora"},
           {QStringLiteral("yes"),
            "responde Sí a la pregunta por operaciones de fecha posterior (sin esta "
            "opción la respuesta es No)"}}}},
        {QStringLiteral("delete-application"),
         {"Borra la solicitud APP con todas sus operaciones, en una sola transacción.", {}}},
        {QStringLiteral("check"),
         {"Verifica una CUIT (con las listas de excepciones del sistema anfitrión cuando están), un número "
          "de "
          "despacho de importación de 16 caracteres o una posición arancelaria de 12 caracteres. Imprime "
          "valid o invalid; el estado de salida es 0 o 1.",
          {}}},
        {QStringLiteral("location"),
         {"Agrega la localización del proyecto de la solicitud APP, o la modifica si ya tiene una, con las "
          "verificaciones de la pantalla de localización.",
          {{QStringLiteral("street"), "calle (obligatoria)"},
           {QStringLiteral("door"), "número de puerta (obligatorio)"},
           {QStringLiteral("floor"), "piso"},
           {QStringLiteral("dept"), "departamento u oficina"},
           {QStringLiteral("sector"), "sector"},
           {QStringLiteral("tower"), "torre"},
           {QStringLiteral("block"), "manzana"},
           {QStringLiteral("province"), "código de provincia de dos dígitos (obligatorio)"},
           {QStringLiteral("postal-code"), "código postal (obligatorio)"},
           {QStringLiteral("locality"), "localidad (obligatoria)"},
           {QStringLiteral("phone"), "teléfono (obligatorio)"},
           {QStringLiteral("description"), "descripción del proyecto (obligatoria)"}}}},
        {QStringLiteral("design"),
         {"Imprime el diseño de registro de importación de la clase KIND (7, 71 o 72), un campo por línea.",
          {}}},
        {QStringLiteral("import"),
         {"Importa FILE a la solicitud APP, todo o nada. FILE es un archivo de ancho fijo, un libro (.xlsx, "
          ".ods) o un CSV cuya primera fila tiene como títulos los nombres de los campos del diseño; el "
          "formato se reconoce por el contenido. Si hay errores imprime una línea por error (número de "
          "registro, o fila del libro, y texto) y no guarda nada.",
          {{QStringLiteral("kind"),
            "clase de operaciones del archivo: 7 comprobantes, 71 despachos de "
            "importación, 72 importación de servicios (obligatoria)"},
           {QStringLiteral("sheet"), "hoja del libro que se importa (por omisión, la primera)"}}}},
        {QStringLiteral("template"),
         {"Escribe un libro vacío para importar operaciones de la clase K: los títulos del diseño, el "
          "formato "
          "de cada columna, una fila de ejemplo y la regla de cada columna como comentario.",
          {{QStringLiteral("kind"), "clase de operaciones: 7, 71 o 72 (obligatoria)"},
           {QStringLiteral("xlsx"), "libro de Excel (.xlsx) que se escribe (obligatorio)"}}}},
        {QStringLiteral("operations"),
         {"Imprime las operaciones guardadas de la solicitud APP: cada cabecera (línea H) seguida de sus "
          "ítems (líneas I).",
          {{QStringLiteral("kind"), "solo las operaciones de la clase 7, 71 o 72"}}}},
        {QStringLiteral("report"),
         {"Escribe uno de los listados de operaciones de la solicitud APP, igual que desde el menú, como "
          "PDF, "
          "libro de Excel o CSV (uno o más en la misma llamada).",
          {{QStringLiteral("kind"),
            "listado: 7 comprobantes, 766 despachos, 767 servicios, 777 el de la "
            "Secretaría (obligatorio)"},
           {QStringLiteral("pdf"), "archivo PDF que se escribe"},
           {QStringLiteral("xlsx"), "libro de Excel (.xlsx) que se escribe"},
           {QStringLiteral("csv"),
            "archivo CSV (UTF-8, separado por ; cuando la coma es el separador decimal) que se escribe"}}}},
        {QStringLiteral("plan"),
         {"Muestra el plan de amortización de los ítems guardados de la solicitud APP: por ejercicio fiscal "
          "(desde "
          "el del comprobante, según el mes de cierre del contribuyente), las cuotas con y sin el beneficio, "
          "su "
          "diferencia, el impuesto que difiere (la diferencia por 0,35) y su acumulado, por clase (7, 71, "
          "72) y "
          "en total (T). Sin opciones de archivo imprime una línea por ejercicio: ejercicio, clase, con "
          "beneficio, sin beneficio, diferencia, diferido y acumulado, con dos decimales y punto; después "
          "una "
          "línea left-out por cada ítem al que le faltan datos (su nombre y lo que le falta). Sale con 1 si "
          "la "
          "solicitud no tiene ítems.",
          {{QStringLiteral("pdf"), "archivo PDF que se escribe con el plan, como en la vista previa"},
           {QStringLiteral("xlsx"), "libro de Excel (.xlsx) que se escribe con el plan"},
           {QStringLiteral("csv"),
            "archivo CSV (UTF-8, separado por ; cuando la coma es el separador decimal) que se escribe con "
            "el "
            "plan"}}}},
        {QStringLiteral("review"),
         {"Revisa la solicitud APP antes de generarla: todas las verificaciones del registro, de la "
          "localización, de las pantallas de operaciones y del diálogo de generación, sobre todo lo "
          "guardado. Imprime una observación por línea (operación, dato y mensaje) y sale con 1 si hay "
          "alguna, con 0 si la solicitud puede generarse.",
          {}}},
        {QStringLiteral("generate"),
         {"Genera la presentación de la solicitud APP con las verificaciones y advertencias del diálogo de "
          "generación, la copia en FOLDER junto con el formulario resumen en PDF e imprime la ruta del "
          "archivo "
          "de la presentación.",
          {{QStringLiteral("doc-type"), "tipo de documento del responsable, dos dígitos"},
           {QStringLiteral("doc-number"), "número de documento del responsable"},
           {QStringLiteral("name"), "apellido y nombre del responsable"},
           {QStringLiteral("position"), "cargo del responsable, dos dígitos"},
           {QStringLiteral("to"),
            "carpeta donde se copian la presentación y el formulario resumen (se crea "
            "si falta)"}}}},
        {QStringLiteral("decode"),
         {"Desenmascara el archivo de presentación FILE e imprime cada registro como texto, uno por línea.",
          {}}},
        {QStringLiteral("backup"),
         {"Escribe en FOLDER una copia cifrada y verificada de la base de datos de la aplicación, llamada "
          "Ley48217G-AAAAMMDD-HHMMSS.bak (o -2.bak, -3.bak... si el nombre ya existe), e imprime su ruta.",
          {{QStringLiteral("to"), "carpeta donde se escribe la copia"}}}},
        {QStringLiteral("restore"),
         {"Verifica la copia FILE e imprime las solicitudes que contiene, una por línea con la CUIT primero. "
          "Con --yes la pone en lugar de la base de datos, que queda guardada a su lado como "
          "Ley48217G-antes-de-restaurar-AAAAMMDD-HHMMSS.MDB.",
          {{QStringLiteral("yes"), "pone la copia en lugar de la base de datos"}}}},
    };
    return all;
}

// Matches whole words only. "APP --kind K FILE" splits into four words, one of them APP, so it
// matches; "KIND" alone does not.
bool mentionsApp(const QString& synopsis) {
    return synopsis.split(QLatin1Char(' ')).contains(QStringLiteral("APP"));
}

}  // namespace

QStringList CommandHelp::optionNames(const CliCommand& command) {
    // The parser knows the options the command added; its help text is the only list it gives out.
    QCommandLineParser parser;
    // Nothing is parsed: the parser only collects the options the command declares.
    command.addOptions(parser);
    // Each option line of the help text starts with blanks, may give a one-letter form such as
    // "-k, ", and then the long name, which is captured. From "  --kind <VALUE>   ..." it takes
    // kind. MultilineOption lets ^ match at every line start, and the static expression is
    // compiled once.
    static const QRegularExpression option(QStringLiteral("^\\s+(?:-\\w, )?--([a-z0-9-]+)"),
                                           QRegularExpression::MultilineOption);
    QStringList names;
    // globalMatch walks the text from top to bottom, so the names come in the order the parser
    // lists the options.
    for (auto match = option.globalMatch(parser.helpText()); match.hasNext();)
        names << match.next().captured(1);
    return names;
}

QString CommandHelp::optionText(const QString& command, const QString& option) {
    // Empty when the command has no page, or when its page has no line for the option.
    const auto page = pages().find(command);
    if (page == pages().end())
        return {};
    const auto text = page->second.options.find(option);
    return text == page->second.options.end() ? QString() : QString::fromUtf8(text->second);
}

QString CommandHelp::summary(const QString& command) {
    const auto page = pages().find(command);
    // The table holds UTF-8 bytes with accented letters, so its texts are converted with fromUtf8.
    return page == pages().end() ? QString() : QString::fromUtf8(page->second.summary);
}

QString CommandHelp::text(const CliCommand& command) {
    // --cuit is shown only for commands that need the taxpayer. For example, decode gives "uso:
    // ley48217g-cli [--folder CARPETA] decode FILE", then a blank line and its wrapped summary.
    const bool taxpayer = command.needs() == CliCommand::Needs::Taxpayer;
    QString text = QStringLiteral("uso: ley48217g-cli [--folder CARPETA] %1%2 %3\n\n%4\n")
                       .arg(taxpayer ? QStringLiteral("--cuit CUIT ") : QString(), command.name(),
                            command.synopsis(), HelpTextLayout::wrapped(summary(command.name())));
    if (mentionsApp(command.synopsis()))
        text += QLatin1Char('\n') + HelpTextLayout::wrapped(QString::fromUtf8(AppText)) + QLatin1Char('\n');
    // Without options the page ends after the summary or the APP paragraph, with no opciones
    // heading.
    const QStringList names = optionNames(command);
    if (names.isEmpty())
        return text;
    // The value names come from the parser too, so that the page shows what the command really reads.
    QCommandLineParser parser;
    // A fresh parser is needed, since the one in optionNames is gone; it gets the same options in
    // the same order.
    command.addOptions(parser);
    // Uses the same line start as optionNames, but the capture keeps the dashes and the value
    // name: "--kind <VALUE>" becomes "--kind VALUE" once the angle brackets are removed.
    static const QRegularExpression heading(QStringLiteral("^\\s+(?:-\\w, )?(--[a-z0-9-]+(?: <[^>]+>)?)"),
                                            QRegularExpression::MultilineOption);
    QStringList heads;
    for (auto match = heading.globalMatch(parser.helpText()); match.hasNext();)
        heads << match.next()
                     .captured(1)
                     .replace(QLatin1Char('<'), QString())
                     .replace(QLatin1Char('>'), QString());
    text += QStringLiteral("\nopciones:\n");
    // names and heads come from the same lines of the same help text, because both patterns accept
    // the same line starts, so index i in each list is the same option. heads.value(i) gives empty
    // text for an index past its end.
    for (int i = 0; i < names.size(); ++i)
        text += HelpTextLayout::entry(heads.value(i), optionText(command.name(), names.at(i)), 20);
    return text;
}
