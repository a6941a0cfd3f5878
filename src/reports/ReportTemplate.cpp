/*
 * Turns a template file into its three Mustache sections and its settings, one line at a time. A
 * line that is only a {{!keyword ...}} comment switches the section being filled or sets a
 * setting; every other line is appended to the current section, which is the body until a section
 * mark says otherwise. Once every line is read, each section has to compile as Mustache, and a
 * template with layout rows also has its body parsed as a listing table. Each failure is code
 * 20525; load adds the file's path to the text.
 */
#include "reports/ReportTemplate.h"

#include "reports/ReportCode.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <kainjow/mustache.hpp>

namespace {

// A line made only of "{{!keyword words...}}".
const QRegularExpression& directiveLine() {
    // The keyword is letters only and the rest runs up to the first closing brace, so a directive
    // must be alone on its line. A Mustache comment written inside a line of text stays part of
    // the section.
    static const QRegularExpression re(QStringLiteral("^\\s*\\{\\{!\\s*([A-Za-z]+)\\b([^}]*)\\}\\}\\s*$"));
    return re;
}

Failure invalid(const QString& detail) {
    return Failure{ReportCode::CannotOpenTemplate, QStringLiteral("la plantilla"), detail};
}

// A text that does not compile as Mustache is invalid, with the compiler's words.
Outcome<> validMustache(const QString& text) {
    // The section is compiled only to find out whether it is valid; the compiled template is not
    // kept.
    kainjow::mustache::mustache compiled{text.toStdString()};
    if (compiled.is_valid())
        return {};
    return invalid(QString::fromStdString(compiled.error_message()));
}

}  // namespace

Outcome<ReportTemplate> ReportTemplate::load(const QString& folder, const QString& name) {
    const QString path = QDir(folder).filePath(name);
    // An empty name is checked on its own: with it, the path would be the folder itself.
    if (name.trimmed().isEmpty() || !QFileInfo(path).isFile())
        return Failure{ReportCode::MissingTemplate, path,
                       QStringLiteral("No se encuentra la plantilla %1.").arg(path)};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Failure{ReportCode::CannotOpenTemplate, path,
                       QStringLiteral("No se puede leer la plantilla %1: %2").arg(path, file.errorString())};
    // The file is read as UTF-8. The parse failure is replaced by one that names the file, with
    // the parse's text after it.
    Outcome<ReportTemplate> parsed = parse(QString::fromUtf8(file.readAll()));
    if (parsed.failed())
        return Failure{ReportCode::CannotOpenTemplate, path,
                       QStringLiteral("La plantilla %1 no es válida: %2").arg(path, parsed.failure().text)};
    return parsed;
}

Outcome<ReportTemplate> ReportTemplate::parse(const QString& text) {
    ReportTemplate result;
    QString* section = &result.m_body;
    // Each line gets its newline back when it is appended, so a text that ends in a newline gives
    // one more empty line.
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        const auto match = directiveLine().match(line);
        if (!match.hasMatch()) {
            section->append(line).append(QLatin1Char('\n'));
            continue;
        }
        const QString keyword = match.captured(1).toLower();
        // Words are split at single spaces with empty pieces dropped, so several spaces between
        // names do no harm.
        const QStringList words = match.captured(2).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // A section mark can appear more than once; the lines after a second mark are added to
        // what that section already holds.
        if (keyword == QLatin1String("section")) {
            const QString which = words.value(0).toLower();
            if (which == QLatin1String("header"))
                section = &result.m_header;
            else if (which == QLatin1String("body"))
                section = &result.m_body;
            else if (which == QLatin1String("footer"))
                section = &result.m_footer;
            else
                return invalid(QStringLiteral("sección desconocida \"%1\"").arg(words.value(0)));
            continue;
        }
        if (Outcome<> applied = result.applyDirective(keyword, words); !applied.ok())
            return applied.passOn<ReportTemplate>();
    }
    // Sections are checked only after every line is read, so a bad directive is reported before a
    // Mustache fault that comes earlier in the file.
    for (const QString* part : {&result.m_header, &result.m_body, &result.m_footer}) {
        if (Outcome<> valid = validMustache(*part); !valid.ok())
            return valid.passOn<ReportTemplate>();
    }
    // The body is parsed as a listing only after it has compiled as Mustache.
    if (result.m_rows) {
        Outcome<ListingTable> listing = ListingTable::parse(result.m_body);
        if (!listing.ok())
            return listing.passOn<ReportTemplate>();
        result.m_listing = std::move(listing.value());
    }
    return result;
}

Outcome<> ReportTemplate::applyDirective(const QString& keyword, const QStringList& words) {
    if (keyword == QLatin1String("source")) {
        // A later source line replaces an earlier one, and its words are joined back with single
        // spaces.
        m_source = words.join(QLatin1Char(' '));
    } else if (keyword == QLatin1String("formulas")) {
        // Formulas and wrap columns add up over several lines, and duplicates are kept.
        m_formulas += words;
    } else if (keyword == QLatin1String("page")) {
        const QString orientation = words.value(0).toLower();
        if (orientation != QLatin1String("portrait") && orientation != QLatin1String("landscape"))
            return invalid(QStringLiteral("orientación de página desconocida \"%1\"").arg(words.value(0)));
        m_orientation =
            orientation == QLatin1String("landscape") ? QPageLayout::Landscape : QPageLayout::Portrait;
    } else if (keyword == QLatin1String("margins")) {
        bool ok = false;
        const double mm = words.value(0).toDouble(&ok);
        // Both ends are accepted: 0 and 50 mm are valid and 50.5 is not. The single value applies
        // to all four sides.
        if (!ok || mm < 0 || mm > 50)
            return invalid(QStringLiteral("márgenes no válidos \"%1\"").arg(words.join(QLatin1Char(' '))));
        m_margins = QMarginsF(mm, mm, mm, mm);
    } else if (keyword == QLatin1String("decimals")) {
        bool ok = false;
        const int decimals = words.value(0).toInt(&ok);
        // A line with a valid count but no column names sets nothing. Keys are stored in lower
        // case, which is how decimalsOf looks them up.
        if (!ok || decimals < 0 || decimals > 6)
            return invalid(QStringLiteral("cantidad de decimales no válida \"%1\"").arg(words.value(0)));
        for (const QString& column : words.mid(1))
            m_decimals.insert(column.toLower(), decimals);
    } else if (keyword == QLatin1String("layout")) {
        const QString layout = words.value(0).toLower();
        if (layout != QLatin1String("rows") && layout != QLatin1String("text"))
            return invalid(QStringLiteral("disposición desconocida \"%1\"").arg(words.value(0)));
        // The last layout line wins, and the value is read only once every line has been parsed.
        m_rows = layout == QLatin1String("rows");
    } else if (keyword == QLatin1String("wrap")) {
        m_wrap += words;
    }
    // Any other comment line is a note for the maintainer and is left out of the page.
    return {};
}

bool ReportTemplate::acceptsFormula(const QString& name) const {
    // Formula names are matched without regard to case.
    return m_formulas.contains(name, Qt::CaseInsensitive);
}
