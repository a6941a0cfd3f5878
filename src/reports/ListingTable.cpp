/*
 * Reads a listing template's body into a ListingTable with regular expressions rather than an HTML
 * parser. parse splits the body at the first <table ...> and the first </table> after it, keeps
 * the text on either side as before and after, and reads the table's attributes for font size,
 * padding and grid colour. It then looks for the heading row in <thead>, then the {{#rows}}
 * section after it, then an optional {{#totals}} section after that, each of which must hold
 * exactly one <tr>. The helpers pull out attributes, strip tags and entities, and split cell text
 * into literal and reference parts. The first problem found ends parsing with a CannotOpenTemplate
 * failure that names it.
 */
#include "reports/ListingTable.h"

#include "reports/ReportCode.h"

#include <QRegularExpression>

#include <optional>

namespace {

// Finds name="value" in a tag's attribute text, ignoring case. The value is trimmed, and it is
// empty when the attribute is missing, which callers treat as "not given". Only double-quoted
// values are recognised.
QString attribute(const QString& attributes, const QString& name) {
    const QRegularExpression re(QStringLiteral("\\b%1\\s*=\\s*\"([^\"]*)\"").arg(name),
                                QRegularExpression::CaseInsensitiveOption);
    return re.match(attributes).captured(1).trimmed();
}

// Looks inside the style attribute for "property: value", where the value ends at the next
// semicolon or quote. For style="border-color:#b0b0b0; font-size:6pt" and font-size it gives
// "6pt".
QString styleValue(const QString& attributes, const QString& property) {
    const QRegularExpression re(QStringLiteral("%1\\s*:\\s*([^;\"]+)").arg(property),
                                QRegularExpression::CaseInsensitiveOption);
    return re.match(attribute(attributes, QStringLiteral("style"))).captured(1).trimmed();
}

// Tags are removed before entities are turned back into characters, so an escaped "&lt;b&gt;"
// stays as text instead of being stripped as a tag. &amp; is replaced last, so "&amp;lt;" becomes
// "&lt;" and not "<". simplified() then collapses runs of whitespace, including those made from
// &nbsp;.
QString decoded(QString text) {
    static const QRegularExpression tags(QStringLiteral("<[^>]*>"));
    text.remove(tags);
    text.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
    text.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    text.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    text.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return text.simplified();
}

// Any align value other than right, center or left, including no value at all, gives the caller's
// fallback.
Qt::Alignment alignment(const QString& attributes, Qt::Alignment fallback) {
    const QString align = attribute(attributes, QStringLiteral("align")).toLower();
    if (align == QLatin1String("right"))
        return Qt::AlignRight;
    if (align == QLatin1String("center"))
        return Qt::AlignHCenter;
    if (align == QLatin1String("left"))
        return Qt::AlignLeft;
    return fallback;
}

// The <tr> of a stretch of the table and its <td>/<th> cells, each with its attributes and inner text.
struct RawRow {
    QString attributes;
    QList<std::pair<QString, QString>> cells;
};

// Returns the single <tr> in the text, or nothing when there is none or more than one, so a
// section holding two rows is rejected. Lazy matching with dot-matches-all lets a row and its
// cells span lines and end at their own closing tag. The \1 back-reference makes a <td> close only
// with </td> and a <th> only with </th>.
std::optional<RawRow> onlyRow(const QString& text) {
    static const QRegularExpression tr(
        QStringLiteral("<tr\\b([^>]*)>(.*?)</tr>"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression cell(
        QStringLiteral("<(t[dh])\\b([^>]*)>(.*?)</\\1>"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    auto rows = tr.globalMatch(text);
    if (!rows.hasNext())
        return std::nullopt;
    const auto match = rows.next();
    if (rows.hasNext())
        return std::nullopt;
    RawRow row{match.captured(1), {}};
    auto cells = cell.globalMatch(match.captured(2));
    while (cells.hasNext()) {
        const auto c = cells.next();
        row.cells.append({c.captured(2), c.captured(3)});
    }
    return row;
}

// The cell is bold when <b> or <strong> appears anywhere in its inner HTML, checked before
// decoded() strips the tags. A colspan that is unreadable or below 2 counts as 1.
ListingTable::Cell cellOf(const QString& attributes, const QString& inner, Qt::Alignment fallback) {
    static const QRegularExpression bold(QStringLiteral("<(b|strong)\\b"),
                                         QRegularExpression::CaseInsensitiveOption);
    // Matches {{Name}}, {{{Name}}} and {{&Name}}. A name containing }, !, #, ^ or / is not
    // matched, so section and comment tags such as {{#rows}} stay in the cell as literal text.
    static const QRegularExpression reference(QStringLiteral("\\{\\{[{&]?\\s*([^}!#^/]+?)\\s*\\}?\\}\\}"));
    ListingTable::Cell cell;
    cell.align = alignment(attributes, fallback);
    cell.bold = bold.match(inner).hasMatch();
    bool ok = false;
    const int span = attribute(attributes, QStringLiteral("colspan")).toInt(&ok);
    cell.span = ok && span > 1 ? span : 1;
    const QString text = decoded(inner);
    // Splits the decoded text around each reference. For "Total {{Importe}} $" the parts are
    // "Total " (literal), "Importe" (reference) and " $" (literal). No empty literal is added
    // between adjacent references.
    qsizetype from = 0;
    auto references = reference.globalMatch(text);
    while (references.hasNext()) {
        const auto r = references.next();
        if (r.capturedStart() > from)
            cell.parts.append({text.mid(from, r.capturedStart() - from), false});
        cell.parts.append({r.captured(1), true});
        from = r.capturedEnd();
    }
    if (from < text.size())
        cell.parts.append({text.mid(from), false});
    return cell;
}

// The text between `open` and `close`, from `from` on; *end is just past `close`.
std::optional<QString> between(const QString& text, const QString& open, const QString& close, qsizetype from,
                               qsizetype* start, qsizetype* end) {
    // The search ignores case, and the close search starts past open, so "<thead></thead>" yields
    // an empty string. When either marker is missing, nothing is returned and *start and *end are
    // left untouched.
    const qsizetype a = text.indexOf(open, from, Qt::CaseInsensitive);
    if (a < 0)
        return std::nullopt;
    const qsizetype b = text.indexOf(close, a + open.size(), Qt::CaseInsensitive);
    if (b < 0)
        return std::nullopt;
    if (start)
        *start = a;
    if (end)
        *end = b + close.size();
    return text.mid(a + open.size(), b - a - open.size());
}

// Cells with colspans 3, 1 and 1 give 5, which callers compare with the number of captions.
int spanOf(const QList<ListingTable::Cell>& cells) {
    int total = 0;
    for (const auto& cell : cells)
        total += cell.span;
    return total;
}

// The cells of a body row; false when they do not span the heading's `columns`.
bool cellsOf(const RawRow& raw, qsizetype columns, QList<ListingTable::Cell>& cells) {
    for (const auto& [attributes, inner] : raw.cells)
        cells.append(cellOf(attributes, inner, Qt::AlignLeft));
    // The cells are appended to the caller's list even on a mismatch, so parse can report the span
    // total it found.
    return spanOf(cells) == columns;
}

}  // namespace

Outcome<ListingTable> ListingTable::parse(const QString& body) {
    // Every failure shares one code and subject; only the explanation differs.
    auto fail = [](const QString& why) {
        return Failure{ReportCode::CannotOpenTemplate, QStringLiteral("la tabla del listado"),
                       QStringLiteral("la tabla del listado %1").arg(why)};
    };
    ListingTable table;
    static const QRegularExpression open(QStringLiteral("<table\\b([^>]*)>"),
                                         QRegularExpression::CaseInsensitiveOption);
    const auto opening = open.match(body);
    if (!opening.hasMatch())
        return fail(QStringLiteral("no tiene <table>"));
    // The first </table> after the opening tag closes the table. The 8 below is the length of
    // "</table>", so after starts just past it.
    const qsizetype close =
        body.indexOf(QStringLiteral("</table>"), opening.capturedEnd(), Qt::CaseInsensitive);
    if (close < 0)
        return fail(QStringLiteral("no tiene </table>"));
    table.before = body.left(opening.capturedStart());
    table.after = body.mid(close + 8);
    const QString inside = body.mid(opening.capturedEnd(), close - opening.capturedEnd());

    const QString attributes = opening.captured(1);
    bool ok = false;
    const double points =
        styleValue(attributes, QStringLiteral("font-size")).remove(QStringLiteral("pt")).toDouble(&ok);
    if (ok && points > 0)
        table.fontPoints = points;
    // A cellpadding of zero is accepted; a negative or unreadable one keeps the default of 2.
    const double padding = attribute(attributes, QStringLiteral("cellpadding")).toDouble(&ok);
    if (ok && padding >= 0)
        table.padding = padding;
    // A missing or unrecognised colour gives an invalid QColor, which keeps the default grey.
    const QColor grid(styleValue(attributes, QStringLiteral("border-color")));
    if (grid.isValid())
        table.gridColor = grid;

    qsizetype at = 0;
    // at is set just past </thead>, so the rows section is looked for only after the heading.
    const auto head = between(inside, QStringLiteral("<thead>"), QStringLiteral("</thead>"), 0, nullptr, &at);
    const auto headRow = head ? onlyRow(*head) : std::nullopt;
    if (!headRow || headRow->cells.isEmpty())
        return fail(QStringLiteral("no tiene una fila de títulos en <thead>"));
    // Assigned even when the row has no background-color, in which case it is an invalid QColor.
    table.headingBackground = QColor(styleValue(headRow->attributes, QStringLiteral("background-color")));
    double given = 0;
    int unsized = 0;
    // A width counts only when it is a positive percentage. "80px", "0%" or no width at all leave
    // the column unsized, with share 0 until it is filled below.
    for (const auto& [cellAttributes, inner] : headRow->cells) {
        QString width = attribute(cellAttributes, QStringLiteral("width"));
        const bool percent = width.endsWith(QLatin1Char('%'));
        const double share = percent ? width.chopped(1).toDouble(&ok) : 0;
        if (percent && ok && share > 0)
            given += share;
        else
            ++unsized;
        table.columns.append({decoded(inner), percent && ok && share > 0 ? share : 0});
    }
    // Columns without a width share what the others leave; the shares are then scaled to fill the table.
    const double rest = unsized > 0 ? std::max(100.0 - given, 5.0 * unsized) / unsized : 0;
    // For columns of 30%, 50% and one unsized, rest is max(20, 5)/1 = 20 and the shares become
    // 0.3, 0.5 and 0.2. When the given widths already reach 100%, each unsized column still gets
    // 5: 60%, 40% and one unsized give 60/105, 40/105 and 5/105.
    double sum = 0;
    for (Column& column : table.columns) {
        if (column.share <= 0)
            column.share = rest;
        sum += column.share;
    }
    for (Column& column : table.columns)
        column.share /= sum;

    qsizetype rowsEnd = 0;
    // rowsEnd marks the end of {{/rows}}, so the totals section is looked for only after the rows.
    const auto rows =
        between(inside, QStringLiteral("{{#rows}}"), QStringLiteral("{{/rows}}"), at, nullptr, &rowsEnd);
    const auto rowCells = rows ? onlyRow(*rows) : std::nullopt;
    // Fails when the section is missing, and also when it does not hold exactly one <tr>.
    if (!rowCells)
        return fail(QStringLiteral("no tiene una fila {{#rows}}<tr>...</tr>{{/rows}}"));
    // The row's spans must add up to the number of captions. For example, 5 captions with row
    // cells of colspan 2, 1 and 1 (total 4) fail with "5 títulos y 4 celdas".
    if (!cellsOf(*rowCells, table.columns.size(), table.row))
        return fail(QStringLiteral("tiene %1 títulos y %2 celdas por fila")
                        .arg(table.columns.size())
                        .arg(spanOf(table.row)));

    const auto totals = between(inside, QStringLiteral("{{#totals}}"), QStringLiteral("{{/totals}}"), rowsEnd,
                                nullptr, nullptr);
    // The totals section is optional, and totals stays empty without it. When it is present, it
    // must meet the same one-row and span rules as the body row.
    if (totals) {
        const auto totalCells = onlyRow(*totals);
        if (!totalCells)
            return fail(QStringLiteral("no tiene una fila en {{#totals}}...{{/totals}}"));
        table.totalsBackground =
            QColor(styleValue(totalCells->attributes, QStringLiteral("background-color")));
        if (!cellsOf(*totalCells, table.columns.size(), table.totals))
            return fail(QStringLiteral("tiene %1 títulos y %2 celdas en la fila de totales")
                            .arg(table.columns.size())
                            .arg(spanOf(table.totals)));
    }
    return table;
}
