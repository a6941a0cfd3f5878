/*
 * Lays out and paints a listing: a table whose rows come from queried values, optionally framed by
 * a rich-text block before and after it. Text is measured on a fixed high-resolution device with
 * per-character advance tables, so measuring many rows needs no text shaping. The constructor
 * computes column positions, turns the table's cell templates into pieces that are either fixed
 * text or column indices, and sizes the captions. layOut must run before paintBody: it fills
 * m_heights with every item's height and m_pages with where each page starts, possibly partway
 * into an item. paintBody then draws one page's slice of items and the grid, and bodyText gives
 * the same content as tab-separated plain text.
 */
#include "reports/ListingReport.h"

#include "reports/ReportText.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QSet>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

namespace {

constexpr double PointsPerInch = 72.0;
// Text is measured at this resolution, where glyph advances grow in proportion to the size: the PDF, the
// printer and the screen then place every line where the measuring pass put it.
constexpr double MeasureDpi = 1200.0;
constexpr double GridWidth = 0.6;  // layout units, about 0.16 mm
// The smallest share of the table's font size a cell or caption is shrunk to; past it the text is clipped.
constexpr double SmallestScale = 0.5;
// A text fits when it leaves this share of its cell free: glyph widths differ a little from one device to
// another, and a text measured just fitting must not run over the grid on paper.
constexpr double FitShare = 0.98;

// A 1×1 image whose dots per metre give it MeasureDpi (1200 / 0.0254 rounds to 47244); built once
// on first call and shared by every measurement.
QPaintDevice* measureDevice() {
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        const int dotsPerMetre = qRound(MeasureDpi / 0.0254);
        image.setDotsPerMeterX(dotsPerMetre);
        image.setDotsPerMeterY(dotsPerMetre);
        return image;
    }();
    return &device;
}

// Hinting and kerning are off so advances scale with the size and a text's width is the sum of its
// characters' widths, which Advances relies on.
QFont tableFont(double points, bool bold) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    return font;
}

// The advance of each Latin-1 character of one weight, at 10 points on the measuring device. Kerning is off,
// so a text's advance is the sum of its characters': measuring a listing's rows costs no text shaping.
struct Advances {
    // Kept for texts beyond Latin-1, which are measured whole instead of from the table.
    QFontMetricsF metrics;
    double latin1[256];

    // Fills all 256 entries once per weight; advance keeps one instance per weight per thread.
    explicit Advances(bool bold) : metrics(tableFont(10, bold), measureDevice()) {
        for (int c = 0; c < 256; ++c)
            latin1[c] = metrics.horizontalAdvance(QChar(c));
    }

    // Sums table entries, so "AB" costs latin1['A'] + latin1['B']; the first character above 0xff
    // drops the partial sum and measures the whole text.
    double of(const QString& text) const {
        double sum = 0;
        for (const QChar c : text) {
            if (c.unicode() > 0xff)
                return metrics.horizontalAdvance(text);  // other scripts may join their letters
            sum += latin1[c.unicode()];
        }
        return sum;
    }
};

// Scales a 10-point measurement in device dots to layout units: an 8-point text measuring 500 dots
// gives 500 × m_unit × 0.8.
double advance(const QString& text, bool bold, double points, double unit) {
    static thread_local const Advances regular(false);
    static thread_local const Advances heavy(true);
    return (bold ? heavy : regular).of(text) * unit * points / 10.0;
}

// Greedy word wrap at spaces; a word wider than the line is broken between letters when `breakWords`, and
// left whole otherwise.
QStringList wrapped(const QString& text, double width, bool bold, double points, double unit,
                    bool breakWords) {
    // A text that fits whole is returned unchanged, keeping any repeated spaces.
    if (advance(text, bold, points, unit) <= width)
        return {text};
    QStringList lines;
    QString line;
    // Runs of spaces are dropped here, so a wrapped text comes back with single spaces between
    // words.
    const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (QString word : words) {
        const QString joined = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (advance(joined, bold, points, unit) <= width) {
            line = joined;
            continue;
        }
        if (!line.isEmpty())
            lines << line;
        line.clear();
        // Cuts off the longest prefix that fits, but always at least one letter, so the loop
        // advances even when one letter is wider than the line: "ABCDEFG" with room for three
        // letters gives "ABC", "DEF", and "G" goes on as the current line.
        while (breakWords && word.size() > 1 && advance(word, bold, points, unit) > width) {
            qsizetype fit = 1;
            while (fit < word.size() && advance(word.left(fit + 1), bold, points, unit) <= width)
                ++fit;
            lines << word.left(fit);
            word = word.mid(fit);
        }
        // The remainder, or the whole word when words are not broken, starts the next line and may
        // be wider than it.
        line = word;
    }
    // Guarantees at least one line, even for a text made only of spaces that is too wide.
    if (!line.isEmpty() || lines.isEmpty())
        lines << line;
    return lines;
}

// Column names, wrap-column names and references are all compared in lower case.
QString lower(const QString& name) {
    return name.toLower();
}

}  // namespace

// The fonts of one painted page, sized for the painter's device.
struct ListingReport::Fonts {
    // The painter's device, whose logical DPI turns points into the font size used when painting.
    QPaintDevice* device;
    double points;
    QHash<int, QFont> sized;  // by weight and size in hundredths of a point

    // Caches each weight and size; the key puts the weight in the low bit and the size in
    // hundredths of a point above it, so 8 points at scale 0.5, bold, is 1 + 2 × 400 = 801.
    const QFont& font(bool bold, double scale) {
        const int key = (bold ? 1 : 0) + 2 * qRound(points * scale * 100);
        auto it = sized.find(key);
        if (it == sized.end()) {
            // The painter maps layout units to the device; the font's points are turned to layout units here.
            QFont f = tableFont(points * scale * RenderedReport::LayoutDpi / device->logicalDpiY(), bold);
            it = sized.insert(key, f);
        }
        return *it;
    }
};

// Does all the work that does not depend on the rows' heights or on pages; layOut and the paint
// methods read what it stores.
ListingReport::ListingReport(QPageLayout::Orientation orientation, const QMarginsF& marginsMillimetres,
                             Content content, PageSection header, PageSection footer)
    : RenderedReport(orientation, marginsMillimetres, std::move(header), std::move(footer)),
      m_content(std::move(content)) {
    const ListingTable& table = m_content.table;
    // Layout units per measuring-device dot, the factor every advance is multiplied by.
    m_unit = LayoutDpi / MeasureDpi;
    m_font = tableFont(table.fontPoints, false);
    const QFontMetricsF metrics(m_font, measureDevice());
    m_ascent = metrics.ascent() * m_unit;
    m_lineSpacing = metrics.lineSpacing() * m_unit;

    // The grid's outer lines stay whole inside the body's clip.
    double left = GridWidth / 2;
    for (const ListingTable::Column& column : table.columns) {
        m_lefts.push_back(left);
        // Each column gets its share of the body width less one grid line; the first starts half a
        // grid line in, so shares summing to one end half a line before the right edge.
        m_widths.push_back(column.share * (bodyWidth() - GridWidth));
        left += m_widths.back();
    }

    // Both the stored name and its plain form point at the column, so a reference may use either;
    // a later column with the same lowered name replaces an earlier one.
    QHash<QString, int> columns;
    for (int i = 0; i < m_content.rows.columns.size(); ++i) {
        const QString& name = m_content.rows.columns.at(i);
        columns.insert(lower(name), i);
        columns.insert(lower(ReportText::plainName(name)), i);
    }
    // Wrap-column names that match no column are ignored.
    QSet<int> wrapping;
    for (const QString& name : m_content.wrapColumns)
        if (columns.contains(lower(name)))
            wrapping.insert(columns.value(lower(name)));
    // Turns each cell's parts into pieces. Literal text stays as it is. A reference in the totals
    // row takes the totals value, or failing that the names value. In an ordinary row it becomes a
    // column index filled in per row, or the names value when no column has that name. first
    // accumulates spans, so a cell's first column is the sum of the spans before it.
    auto resolve = [&](const QList<ListingTable::Cell>& cells, bool totals) {
        QList<ResolvedCell> resolved;
        int first = 0;
        for (const ListingTable::Cell& cell : cells) {
            ResolvedCell r{{}, cell.align, cell.bold, false, first, cell.span};
            for (const ListingTable::Part& part : cell.parts) {
                const QString key = lower(part.text);
                if (!part.reference)
                    r.pieces.append(Piece{-1, part.text});
                else if (totals)
                    r.pieces.append(Piece{-1, m_content.totals.value(key, m_content.names.value(key))});
                else if (columns.contains(key)) {
                    r.pieces.append(Piece{columns.value(key), QString()});
                    // One referenced wrap column is enough to make the whole cell wrap.
                    r.wraps = r.wraps || wrapping.contains(columns.value(key));
                } else
                    r.pieces.append(Piece{-1, m_content.names.value(key)});
            }
            resolved.append(r);
            first += cell.span;
        }
        return resolved;
    };
    m_row = resolve(table.row, false);
    m_totals = resolve(table.totals, true);

    // Captions wrap at spaces; the longest word sets how small a caption has to be to fit its column.
    for (int i = 0; i < table.columns.size(); ++i) {
        const QString& caption = table.columns.at(i).caption;
        // The usable width inside the padding, never below one unit, less the FitShare margin.
        const double room = std::max(1.0, m_widths.at(size_t(i)) - 2 * table.padding) * FitShare;
        double longest = 0;
        for (const QString& word : caption.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            longest = std::max(longest, advance(word, true, table.fontPoints, m_unit));
        // Only the longest word decides the scale: room 40 and longest word 60 give 0.667; a
        // longest word of 100 would give 0.4, which is raised to 0.5 and leaves that word running
        // past the room.
        const double scale = longest > room ? std::max(SmallestScale, room / longest) : 1.0;
        m_captionScale << scale;
        m_captionLines << wrapped(caption, room, true, table.fontPoints * scale, m_unit, false);
        // The heading is as tall as its tallest caption, including padding.
        m_headingHeight = std::max(m_headingHeight,
                                   2 * table.padding + m_captionLines.last().size() * m_lineSpacing * scale);
    }
    if (!m_content.before.trimmed().isEmpty())
        m_before = reportDocument(m_content.before, QSizeF(bodyWidth(), 0));
    if (!m_content.after.trimmed().isEmpty())
        m_after = reportDocument(m_content.after, QSizeF(bodyWidth(), 0));
}

ListingReport::~ListingReport() = default;

// Items run in this order: the before block at 0 when present, rows counted from firstRowItem(),
// then the totals row, then the after block. With three rows and totals, at 0–2 are rows, 3 is
// totals and 4 is the after block; with no rows, at 0 is the empty table and every later item is
// the after block.
ListingReport::Kind ListingReport::kindOf(int item) const {
    if (m_before && item == 0)
        return Kind::Before;
    const int rows = rowCount();
    int at = item - firstRowItem();
    if (rows == 0) {
        if (at == 0)
            return Kind::EmptyTable;
        return Kind::After;
    }
    if (at < rows)
        return Kind::Row;
    at -= rows;
    if (!m_totals.isEmpty() && at == 0)
        return Kind::Totals;
    return Kind::After;
}

// Padding above and below, plus one line spacing per line.
double ListingReport::linesHeight(int lines) const {
    return 2 * m_content.table.padding + lines * m_lineSpacing;
}

// Adds the widths of the columns the cell spans, stopping at the last column, so a span running
// past the table is cut there.
double ListingReport::cellWidth(const ResolvedCell& cell) const {
    double width = 0;
    for (int c = cell.first; c < cell.first + cell.span && c < int(m_widths.size()); ++c)
        width += m_widths.at(size_t(c));
    return width;
}

// Literal pieces are copied and column pieces formatted from the row's value; a column without
// configured decimals passes -1.
QString ListingReport::textOf(const ResolvedCell& cell, int row) const {
    QString text;
    for (const Piece& piece : cell.pieces) {
        if (piece.column < 0) {
            text += piece.text;
            continue;
        }
        text += ReportText::value(m_content.rows.rows.at(row).at(piece.column),
                                  m_content.decimals.value(piece.column, -1), m_content.decimalSeparator,
                                  m_content.thousandsSeparator);
    }
    return text;
}

// Finds only the cell that starts at that column, so a column covered by another cell's span gives
// an empty text.
QString ListingReport::cellText(int row, int column) const {
    for (const ResolvedCell& cell : m_row)
        if (cell.first == column)
            return textOf(cell, row);
    return {};
}

double ListingReport::cellPoints(const QString& text, int column, bool bold) const {
    const double points = m_content.table.fontPoints;
    const double room = (m_widths.at(size_t(column)) - 2 * m_content.table.padding) * FitShare;
    const double width = advance(text, bold, points, m_unit);
    if (width <= room)
        return points;
    // Rounded down to a hundredth of a point, as the painted fonts are.
    return std::max(points * SmallestScale, std::floor(points * room / width * 100) / 100);
}

// The empty table needs no height of its own because layOut adds the heading in front of it. A row
// is as tall as its wrapping cell with the most lines; cells that do not wrap shrink instead of
// adding lines.
double ListingReport::measure(int item) const {
    switch (kindOf(item)) {
        case Kind::Before:
            return m_before->size().height();
        case Kind::After:
            return m_after ? m_after->size().height() : 0;
        case Kind::EmptyTable:
            return 0;
        case Kind::Totals:
            return linesHeight(1);
        case Kind::Row:
            break;
    }
    const int row = item - firstRowItem();
    int lines = 1;
    for (const ResolvedCell& cell : m_row) {
        if (!cell.wraps)
            continue;
        const double room = (cellWidth(cell) - 2 * m_content.table.padding) * FitShare;
        lines = std::max<int>(
            lines,
            wrapped(textOf(cell, row), room, cell.bold, m_content.table.fontPoints, m_unit, true).size());
    }
    return linesHeight(lines);
}

// Measures every item first, then cuts pages from the stored heights. The progress callback is
// asked after items 249, 499 and so on; a false answer returns false with m_heights only partly
// filled and m_pages left unchanged.
bool ListingReport::layOut(const std::function<bool()>& progress) {
    const int rows = rowCount();
    const int items =
        firstRowItem() + std::max(rows, 1) + (rows > 0 && !m_totals.isEmpty() ? 1 : 0) + (m_after ? 1 : 0);
    m_heights.clear();
    m_heights.reserve(size_t(items));
    for (int item = 0; item < items; ++item) {
        m_heights.push_back(float(measure(item)));
        if (progress && item % 250 == 249 && !progress())
            return false;
    }

    // Rows go on the page while they fit, under the heading that every page with table rows starts with. A
    // row taller than a whole page is the only thing cut across pages.
    const double room = bodyHeight();
    // The first page starts at item 0 with no offset.
    m_pages.assign(1, PageStart{});
    double y = 0;
    bool headed = false;
    bool placed = false;
    auto newPage = [&](int item, double offset) {
        m_pages.push_back({item, offset});
        y = 0;
        headed = false;
        placed = false;
    };
    for (int item = 0; item < items; ++item) {
        const Kind kind = kindOf(item);
        const bool table = kind == Kind::Row || kind == Kind::Totals || kind == Kind::EmptyTable;
        const double height = m_heights.at(size_t(item));
        const double need = height + (table && !headed ? m_headingHeight : 0);
        // A new page is begun only when something is already on this one, so an oversized item
        // never leaves an empty page behind.
        if (placed && y + need > room)
            newPage(item, 0);
        if (table && !headed) {
            y += m_headingHeight;
            headed = true;
        }
        placed = true;
        double offset = 0;
        // Cuts the item at the room left, at least one unit so the loop always moves forward, and
        // repeats the heading on each new page for table items. With room 100, heading 10 and a
        // 250-high row starting at y 10, the cuts fall at offsets 90 and 180, and y ends at 80;
        // 1e-6 absorbs rounding.
        while (height - offset > room - y + 1e-6) {
            offset += std::max(1.0, room - y);
            newPage(item, offset);
            if (table) {
                y = m_headingHeight;
                headed = true;
            }
            placed = true;
        }
        y += height - offset;
    }
    return true;
}

// Each caption uses the scale and lines fixed in the constructor and is centred in its column
// using its measured advance.
void ListingReport::paintHeading(QPainter& painter, Fonts& fonts, double y) const {
    const ListingTable& table = m_content.table;
    const double left = m_lefts.front();
    const double width = m_lefts.back() + m_widths.back() - left;
    if (table.headingBackground.isValid())
        painter.fillRect(QRectF(left, y, width, m_headingHeight), table.headingBackground);
    for (int i = 0; i < table.columns.size(); ++i) {
        const double scale = m_captionScale.at(i);
        painter.setFont(fonts.font(true, scale));
        const QStringList& lines = m_captionLines.at(i);
        // Centred both ways, as a table heading is.
        double baseline = y + (m_headingHeight - lines.size() * m_lineSpacing * scale) / 2 + m_ascent * scale;
        for (const QString& line : lines) {
            const double w = advance(line, true, table.fontPoints * scale, m_unit);
            painter.drawText(QPointF(m_lefts.at(size_t(i)) + (m_widths.at(size_t(i)) - w) / 2, baseline),
                             line);
            baseline += m_lineSpacing * scale;
        }
    }
}

// y is the top of the whole row, which lies above the page when the row was cut; shownTop and
// shownBottom limit which lines are drawn. Wrapping cells wrap at full size, while the others
// shrink to a hundredth of a point as in cellPoints and are clipped only once they reach the
// smallest scale.
void ListingReport::paintCells(QPainter& painter, Fonts& fonts, const QList<ResolvedCell>& cells, int row,
                               double y, double height, double shownTop, double shownBottom) const {
    const double padding = m_content.table.padding;
    const double points = m_content.table.fontPoints;
    for (const ResolvedCell& cell : cells) {
        const QString text = textOf(cell, row);
        if (text.isEmpty())
            continue;
        const double left = m_lefts.at(size_t(cell.first)) + padding;
        const double room = cellWidth(cell) - 2 * padding;
        QStringList lines;
        double scale = 1;
        if (cell.wraps) {
            lines = wrapped(text, room * FitShare, cell.bold, points, m_unit, true);
        } else {
            lines = {text};
            const double w = advance(text, cell.bold, points, m_unit);
            if (w > room * FitShare)
                scale =
                    std::max(SmallestScale, std::floor(room * FitShare / w * 100 * points) / 100 / points);
        }
        painter.setFont(fonts.font(cell.bold, scale));
        // Every cell starts on the row's first line, whatever its font size.
        double baseline = y + padding + m_ascent;
        const bool clip = scale <= SmallestScale;
        if (clip) {
            painter.save();
            painter.setClipRect(QRectF(left, y, room, height), Qt::IntersectClip);
        }
        for (const QString& line : lines) {
            // A row cut across pages draws on each only the lines that show there.
            if (baseline + m_lineSpacing < shownTop || baseline - m_lineSpacing > shownBottom) {
                baseline += m_lineSpacing;
                continue;
            }
            double x = left;
            if (cell.align & (Qt::AlignRight | Qt::AlignHCenter)) {
                const double w = advance(line, cell.bold, points * scale, m_unit);
                x = cell.align & Qt::AlignRight ? left + room - w : left + (room - w) / 2;
            }
            painter.drawText(QPointF(x, baseline), line);
            baseline += m_lineSpacing;
        }
        if (clip)
            painter.restore();
    }
}

// Shifts the document up by `from` so that its slice from `from` to `to` is drawn starting at y.
void ListingReport::paintBlock(QPainter& painter, QTextDocument& block, double y, double from,
                               double to) const {
    painter.save();
    painter.translate(0, y - from);
    drawReportDocument(painter, block, QRectF(0, from, bodyWidth(), to - from));
    painter.restore();
}

// Draws the items from this page's start to the next page's start, or to the end of all items on
// the last page. The heading goes before the page's first table item. The grid is stroked after
// all the items, over their text, and covers the heading and the ordinary rows only, since the
// totals row draws its own box.
void ListingReport::paintBody(QPainter& painter, int index) const {
    if (index < 0 || index >= pageCount())
        return;
    const ListingTable& table = m_content.table;
    Fonts fonts{painter.device(), table.fontPoints, {}};
    const PageStart start = m_pages.at(size_t(index));
    const PageStart end =
        index + 1 < pageCount() ? m_pages.at(size_t(index) + 1) : PageStart{int(m_heights.size()), 0};
    const double tableLeft = m_lefts.front();
    const double tableWidth = m_lefts.back() + m_widths.back() - tableLeft;
    QPen grid(table.gridColor);
    grid.setWidthF(GridWidth);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::black);

    double y = 0;
    double gridTop = -1;     // where the heading of this page starts
    double gridBottom = -1;  // the bottom of the last ordinary row drawn under it
    QList<double> rules;     // horizontal rules between rows
    for (int item = start.item; item < int(m_heights.size()); ++item) {
        // A next page starting at item 7 with offset 0 ends this page after item 6; with offset
        // 40, item 7 is drawn here from 0 to 40.
        if (item > end.item || (item == end.item && end.offset <= 0))
            break;
        const double from = item == start.item ? start.offset : 0;
        const double to = item == end.item ? end.offset : m_heights.at(size_t(item));
        const Kind kind = kindOf(item);
        const bool isTable = kind == Kind::Row || kind == Kind::Totals || kind == Kind::EmptyTable;
        if (isTable && gridTop < 0) {
            gridTop = y;
            paintHeading(painter, fonts, y);
            painter.setPen(Qt::black);
            y += m_headingHeight;
            gridBottom = y;
        }
        const double shown = to - from;
        switch (kind) {
            case Kind::Before:
                paintBlock(painter, *m_before, y, from, to);
                break;
            case Kind::After:
                if (m_after)
                    paintBlock(painter, *m_after, y, from, to);
                break;
            case Kind::EmptyTable:
                break;
            case Kind::Row: {
                painter.save();
                if (from > 0 || to < m_heights.at(size_t(item)))
                    painter.setClipRect(QRectF(tableLeft, y, tableWidth, shown), Qt::IntersectClip);
                // Passing y - from puts the row's top above the page, so its shown slice lands at
                // y.
                paintCells(painter, fonts, m_row, item - firstRowItem(), y - from, m_heights.at(size_t(item)),
                           y, y + shown);
                painter.restore();
                gridBottom = y + shown;
                rules << gridBottom;
                break;
            }
            case Kind::Totals: {
                if (table.totalsBackground.isValid())
                    painter.fillRect(QRectF(tableLeft, y, tableWidth, shown), table.totalsBackground);
                paintCells(painter, fonts, m_totals, 0, y - from, m_heights.at(size_t(item)), y, y + shown);
                painter.save();
                painter.setPen(grid);
                painter.drawRect(QRectF(tableLeft, y, tableWidth, shown));
                for (const ResolvedCell& cell : m_totals)
                    if (cell.first > 0)
                        painter.drawLine(QPointF(m_lefts.at(size_t(cell.first)), y),
                                         QPointF(m_lefts.at(size_t(cell.first)), y + shown));
                painter.restore();
                break;
            }
        }
        y += shown;
    }
    // A page without table items has no grid.
    if (gridTop < 0)
        return;
    // The grid of the heading and the ordinary rows: one rule per row, one line per column edge.
    painter.save();
    painter.setPen(grid);
    const double tableRight = tableLeft + tableWidth;
    painter.drawRect(QRectF(tableLeft, gridTop, tableWidth, gridBottom - gridTop));
    painter.drawLine(QPointF(tableLeft, gridTop + m_headingHeight),
                     QPointF(tableRight, gridTop + m_headingHeight));
    for (double rule : rules)
        painter.drawLine(QPointF(tableLeft, rule), QPointF(tableRight, rule));
    for (size_t c = 1; c < m_lefts.size(); ++c)
        painter.drawLine(QPointF(m_lefts.at(c), gridTop), QPointF(m_lefts.at(c), gridBottom));
    painter.restore();
}

// Each row yields one tab-separated field per cell rather than per column, and the totals line
// appears only when there are rows.
QString ListingReport::bodyText() const {
    QStringList lines;
    if (m_before)
        lines << m_before->toPlainText();
    QStringList captions;
    for (const ListingTable::Column& column : m_content.table.columns)
        captions << column.caption;
    lines << captions.join(QLatin1Char('\t'));
    auto rowText = [this](const QList<ResolvedCell>& cells, int row) {
        QStringList texts;
        for (const ResolvedCell& cell : cells)
            texts << textOf(cell, row);
        return texts.join(QLatin1Char('\t'));
    };
    for (int row = 0; row < rowCount(); ++row)
        lines << rowText(m_row, row);
    if (rowCount() > 0 && !m_totals.isEmpty())
        lines << rowText(m_totals, 0);
    if (m_after)
        lines << m_after->toPlainText();
    return lines.join(QLatin1Char('\n'));
}
