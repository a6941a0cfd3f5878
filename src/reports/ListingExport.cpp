/*
 * Turns a rendered listing, or a queried table, into an ExportSheet: a title, header lines, typed
 * columns and rows of cell values. It then writes the sheet as a CSV file or as an xlsx workbook.
 * fromListing maps each printed cell to the stored column it shows, infers the column's type,
 * decimals and totals, and strips trailing padding from texts. write checks the target folder and
 * dispatches. CSV goes through QSaveFile and appears only on commit. The workbook is written with
 * libxlsxwriter to a hidden ".part" file beside the target, which then replaces the target. Both
 * writers call the progress callback every ProgressEvery rows, and a false return cancels the
 * export.
 */
#include "reports/ListingExport.h"

#include "reports/ListingReport.h"
#include "reports/QueriedTable.h"
#include "reports/ReportText.h"
#include "storage/DatabaseCopy.h"
#include "storage/PartialFile.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <xlsxwriter.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace {

// With 1200 rows the callback is called after rows 500 and 1000 only; it is not called after the
// last row unless the count is a multiple of 500.
constexpr int ProgressEvery = 500;  // rows
constexpr double NarrowestColumn = 6;
constexpr double WidestColumn = 60;  // characters; longer texts are cut off on screen, never in the cell
// Used by fittedWidths and captionLines. A width of n characters becomes n × 1.2 + 2, e.g. 10
// gives 14.
constexpr double WidthPerCharacter = 1.2;
constexpr double LineHeight = 15;    // points, the default row's
constexpr int SheetNameLength = 31;  // what spreadsheets accept

QString lower(const QString& text) {
    return text.toLower();
}

// A page header's text without its page number, which means nothing in a file without pages.
QString withoutPageNumber(QString text) {
    // Removes an optional leading dash and the "Página N de M" text. simplified() then collapses
    // the blanks that the removal leaves.
    static const QRegularExpression page(QStringLiteral("(-\\s*)?Página\\s+\\d+\\s+de\\s+\\d+"));
    text.remove(page);
    return text.simplified();
}

QString cellText(const QTextTableCell& cell) {
    QTextCursor cursor = cell.firstCursorPosition();
    // Selects from the cell's first to its last position. Paragraph breaks inside the cell become
    // blanks, so each cell gives one line.
    cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
    return cursor.selectedText().replace(QChar::ParagraphSeparator, QLatin1Char(' '));
}

// The lines of a rich text: each paragraph, and each table row with its cells side by side, set apart by
// dashes.
QStringList plainLines(const QString& richText) {
    // A blank text gives no lines without building a document.
    QStringList lines;
    if (richText.trimmed().isEmpty())
        return lines;
    QTextDocument document;
    document.setHtml(richText);
    auto add = [&lines](const QString& line) {
        if (!line.isEmpty())
            lines << line;
    };
    // Only the root frame's direct children are walked: top-level tables and top-level paragraphs.
    for (auto it = document.rootFrame()->begin(); !it.atEnd(); ++it) {
        if (auto* table = qobject_cast<QTextTable*>(it.currentFrame())) {
            for (int row = 0; row < table->rows(); ++row) {
                QStringList cells;
                for (int column = 0; column < table->columns(); ++column) {
                    const QTextTableCell cell = table->cellAt(row, column);
                    const QString text = withoutPageNumber(cellText(cell));
                    // cellAt returns a merged cell for every position it covers. Checking that the
                    // cell starts here takes its text once, at its top-left position.
                    if (cell.row() == row && cell.column() == column && !text.isEmpty())
                        cells << text;
                }
                // Cells are joined with a spaced dash. A row whose cells are all empty adds
                // nothing, because add skips empty lines.
                add(cells.join(QStringLiteral(" — ")));
            }
        } else if (it.currentBlock().isValid()) {
            add(withoutPageNumber(it.currentBlock().text()));
        }
    }
    return lines;
}

bool isDateText(const QVariant& value) {
    static const QRegularExpression date(QStringLiteral("^\\d\\d/\\d\\d/\\d{4}$"));
    // Only string values qualify, and only the shape is checked. A text such as 99/99/9999 counts
    // as a date here, and typed() keeps it as text.
    return value.typeId() == QMetaType::QString && date.match(value.toString()).hasMatch();
}

bool isEmpty(const QVariant& value) {
    // Invalid, null and empty-text values all count as empty. typeOf skips them, and typed() turns
    // them into blank number cells.
    return !value.isValid() || value.isNull() || value.toString().isEmpty();
}

// The type of a stored column from its values: numbers when every value is a number, dates when every
// value is a dd/mm/yyyy text, text otherwise (and for a column with nothing in it).
ExportSheet::Type typeOf(const QList<QVariantList>& rows, int column) {
    bool numbers = true;
    bool dates = true;
    bool any = false;
    for (const QVariantList& row : rows) {
        const QVariant& value = row.at(column);
        if (isEmpty(value))
            continue;
        any = true;
        numbers = numbers && ReportText::isNumber(value);
        dates = dates && isDateText(value);
        // Once both number and date are ruled out, the remaining rows cannot change the answer, so
        // the scan stops.
        if (!numbers && !dates)
            break;
    }
    if (!any)
        return ExportSheet::Type::Text;
    return numbers ? ExportSheet::Type::Number : dates ? ExportSheet::Type::Date : ExportSheet::Type::Text;
}

bool allWhole(const QList<QVariantList>& rows, int column) {
    return std::all_of(rows.begin(), rows.end(), [column](const QVariantList& row) {
        const double value = row.at(column).toDouble();
        return std::floor(value) == value;
    });
}

QVariant typed(const QVariant& value, const ExportSheet::Column& column) {
    switch (column.type) {
        case ExportSheet::Type::Number:
            // An empty numeric value becomes a null QVariant, which writeValue writes as a blank
            // cell rather than 0.
            return isEmpty(value) ? QVariant() : QVariant(value.toDouble());
        case ExportSheet::Type::Date: {
            const QDate date = QDate::fromString(value.toString(), QStringLiteral("dd/MM/yyyy"));
            // Text that does not parse as dd/MM/yyyy stays as text in the date column.
            return date.isValid() ? QVariant(date) : QVariant(value.toString());
        }
        case ExportSheet::Type::Text:
            break;
    }
    // Text columns, and numbers and dates that fall through, take ReportText::value's rendering of
    // the value.
    return ReportText::value(value, -1, QLatin1Char(','), QChar());
}

// A text without the blanks that pad it to its stored width: in a spreadsheet they break filters and
// look-ups. Leading characters stay, so codes keep their zeros.
QVariant withoutPadding(const QVariant& value) {
    // Only string values are trimmed, and only at the end, e.g. "0012  " becomes "0012". Numbers
    // and dates pass through unchanged.
    if (value.typeId() != QMetaType::QString)
        return value;
    QString text = value.toString();
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == QLatin1Char(' '))
        --end;
    text.truncate(end);
    return text;
}

// The names a totals row sums, lower-cased.
QSet<QString> summedNames(const ListingReport::Content& content) {
    QSet<QString> names;
    // A name counts only when a totals cell refers to it and content.totals holds a total for it.
    // Names are compared lower-cased, matching byName in fromListing.
    for (const ListingTable::Cell& cell : content.table.totals)
        for (const ListingTable::Part& part : cell.parts)
            if (part.reference && content.totals.contains(lower(part.text)))
                names.insert(lower(part.text));
    return names;
}

// Every write failure carries code 0 and origin ListingExport, with the native path and the reason
// in the message.
Failure writeFailure(const QString& path, const QString& why) {
    return {
        0, QStringLiteral("ListingExport"),
        QStringLiteral("No se puede escribir el archivo %1. %2").arg(QDir::toNativeSeparators(path), why)};
}

Refusal stopped() {
    return {QStringLiteral("La exportación fue cancelada."), {}};
}

// A number with its decimals and no grouping, as a CSV file wants it.
QString numberText(double value, int decimals, QChar decimalPoint) {
    // Always fixed-point, e.g. 1234.5 with 2 decimals and ',' gives "1234,50".
    QString text = QString::number(value, 'f', decimals);
    text.replace(QLatin1Char('.'), decimalPoint);
    return text;
}

// A value as a person reads it: what the CSV file holds and what the column widths are measured on.
QString shownText(const QVariant& value, const ExportSheet::Column& column, QChar decimalPoint) {
    // Dates print as dd/MM/yyyy and non-empty numbers with their column's decimals. Everything
    // else prints as its text, and an empty value prints as "".
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    if (column.type == ExportSheet::Type::Number && !isEmpty(value))
        return numberText(value.toDouble(), column.decimals, decimalPoint);
    return value.toString();
}

// ---- CSV

Outcome<> writeCsv(const ExportSheet& sheet, const QString& path, QChar decimalPoint,
                   const ListingExport::Progress& progress) {
    // The separator must differ from the decimal point: a ',' decimal point gives ';'.
    const QChar separator = ListingExport::csvSeparator(decimalPoint);
    // QSaveFile writes to a temporary file. The target is replaced only by commit(), and
    // cancelWriting() leaves it as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return writeFailure(path, file.errorString());
    auto line = [&](const QStringList& fields) {
        QStringList quoted;
        for (const QString& field : fields)
            quoted << ListingExport::csvField(field, separator);
        // Each record ends in CRLF and is encoded as UTF-8, matching the byte-order mark written
        // first.
        file.write((quoted.join(separator) + QStringLiteral("\r\n")).toUtf8());
    };
    file.write("\xEF\xBB\xBF");  // so that spreadsheets read the file as UTF-8
    QStringList captions;
    for (const ExportSheet::Column& column : sheet.columns)
        captions << column.caption;
    line(captions);
    const int total = int(sheet.rows.size());
    for (int r = 0; r < total; ++r) {
        QStringList fields;
        for (int c = 0; c < sheet.columns.size(); ++c)
            fields << shownText(sheet.rows.at(r).value(c), sheet.columns.at(c), decimalPoint);
        line(fields);
        if (progress && (r + 1) % ProgressEvery == 0 && !progress(r + 1, total)) {
            file.cancelWriting();
            return stopped();
        }
    }
    if (!file.commit())
        return writeFailure(path, file.errorString());
    return {};
}

// ---- Excel workbook

QByteArray utf8(const QString& text) {
    return text.toUtf8();
}

QString sheetName(const QString& title) {
    static const QRegularExpression forbidden(QStringLiteral("[\\[\\]:*?/\\\\']"));
    // Removes characters that sheet names may not hold, collapses blanks, cuts to 31 characters
    // and trims again. A name left empty becomes "Listado".
    QString name = QString(title).remove(forbidden).simplified().left(SheetNameLength).trimmed();
    return name.isEmpty() ? QStringLiteral("Listado") : name;
}

// The spreadsheet column letters of a column index (0 is A, 26 is AA).
QString columnLetters(int column) {
    QString letters;
    // Bijective base 26: index 27 gives n = 28, so the last letter is 'A' + 27 % 26 = 'B' and the
    // next n is 1, giving 'A'. The result is "AB".
    for (int n = column + 1; n > 0; n = (n - 1) / 26)
        letters.prepend(QChar(u'A' + (n - 1) % 26));
    return letters;
}

// numberFormat(2) gives "#,##0.00", and 0 or less gives "#,##0".
QString numberFormat(int decimals) {
    return decimals > 0 ? QStringLiteral("#,##0.") + QString(decimals, QLatin1Char('0'))
                        : QStringLiteral("#,##0");
}

// How many characters a value takes in the workbook, thousands separators included.
qsizetype shownWidth(const QVariant& value, const ExportSheet::Column& column) {
    const QString text = shownText(value, column, QLatin1Char(','));
    if (column.type != ExportSheet::Type::Number)
        return text.size();
    // Adds one grouping mark per three digits before the decimals. "1234567,89" with 2 decimals
    // has 10 characters, plus (10 − 2 − 1) / 3 = 2, giving 12, as in "1.234.567,89".
    return text.size() + (text.size() - column.decimals - 1) / 3;
}

// The width of each column in characters: its longest value or caption word, within bounds.
QList<double> fittedWidths(const ExportSheet& sheet) {
    QList<double> widths;
    for (int c = 0; c < sheet.columns.size(); ++c) {
        const ExportSheet::Column& column = sheet.columns.at(c);
        qsizetype longest = 0;
        // Captions wrap at blanks, so only their longest word has to fit the width.
        for (const QString& word : column.caption.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            longest = std::max(longest, word.size());
        double sum = 0;
        for (const QVariantList& row : sheet.rows) {
            longest = std::max(longest, shownWidth(row.value(c), column));
            // The sum is kept for the totals row, whose width is measured on it.
            sum += row.value(c).toDouble();
        }
        if (column.total)  // the total is wider than any of its values
            longest = std::max(longest, shownWidth(sum, column) + 1);
        // A width counts the default font's digits; capitals and dashes are wider, hence the share added.
        widths << std::clamp(double(longest) * WidthPerCharacter + 2, NarrowestColumn, WidestColumn);
    }
    return widths;
}

// How many lines the longest caption takes when wrapped at spaces within its column's width: spreadsheets
// do not all fit a row's height to wrapped text by themselves.
int captionLines(const ExportSheet& sheet, const QList<double>& widths) {
    int most = 1;
    for (int c = 0; c < sheet.columns.size(); ++c) {
        // The room in characters inverts the width formula, e.g. 14 gives (14 − 2) / 1.2 = 10. A
        // caption of words 7, 5 and 4 long then takes 2 lines: 7 + 1 + 5 = 13 breaks, then 5 + 1 +
        // 4 = 10 fits.
        const qsizetype room = std::max<qsizetype>(1, qsizetype((widths.at(c) - 2) / WidthPerCharacter));
        int lines = 1;
        qsizetype used = 0;
        for (const QString& word : sheet.columns.at(c).caption.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (used > 0 && used + 1 + word.size() > room) {
                ++lines;
                used = 0;
            }
            used += (used > 0 ? 1 : 0) + word.size();
        }
        most = std::max(most, lines);
    }
    return most;
}

// Owns one libxlsxwriter workbook. If close() was not called, the destructor closes it. format()
// caches formats by type, decimals and boldness, so each combination is added to the workbook only
// once.
class Workbook {
  public:
    explicit Workbook(const QString& path) {
        lxw_workbook_options options{};
        // Rows go to a temporary file as they are written: memory does not grow with the listing.
        options.constant_memory = LXW_TRUE;
        // workbook_new_opt can return null. writeXlsx checks get() before adding anything.
        m_book = workbook_new_opt(QFile::encodeName(path).constData(), &options);
    }
    ~Workbook() {
        if (m_book)
            workbook_close(m_book);
    }
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    lxw_workbook* get() const { return m_book; }
    // Writes the file at `path` and frees the workbook.
    Outcome<> close(const QString& path) {
        const lxw_error error = workbook_close(m_book);
        // Clearing the pointer keeps the destructor from closing the workbook a second time.
        m_book = nullptr;
        if (error != LXW_NO_ERROR)
            return writeFailure(path, QString::fromUtf8(lxw_strerror(error)));
        return {};
    }

    lxw_format* format(ExportSheet::Type type, int decimals, bool bold) {
        const auto key = std::make_tuple(type, decimals, bold);
        if (auto it = m_formats.find(key); it != m_formats.end())
            return it->second;
        lxw_format* format = workbook_add_format(m_book);
        if (bold)
            format_set_bold(format);
        if (type == ExportSheet::Type::Number)
            format_set_num_format(format, utf8(numberFormat(decimals)).constData());
        else if (type == ExportSheet::Type::Date)
            format_set_num_format(format, "dd/mm/yyyy");
        else
            format_set_num_format(format, "@");  // what is typed in later stays text too
        m_formats.emplace(key, format);
        return format;
    }

  private:
    lxw_workbook* m_book = nullptr;
    std::map<std::tuple<ExportSheet::Type, int, bool>, lxw_format*> m_formats;
};

// Picks the cell kind from the value's type. typed() yields doubles for numbers and QDates for
// dates, and every other non-null value is written as a string.
void writeValue(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t column, const QVariant& value,
                lxw_format* format) {
    if (!value.isValid() || value.isNull()) {
        worksheet_write_blank(sheet, row, column, format);
    } else if (value.typeId() == QMetaType::Double) {
        worksheet_write_number(sheet, row, column, value.toDouble(), format);
    } else if (value.typeId() == QMetaType::QDate) {
        const QDate date = value.toDate();
        // A date is written at midnight; the date format set on the column hides the time.
        lxw_datetime when{date.year(), date.month(), date.day(), 0, 0, 0};
        worksheet_write_datetime(sheet, row, column, &when, format);
    } else {
        worksheet_write_string(sheet, row, column, utf8(value.toString()).constData(), format);
    }
}

Outcome<> writeXlsx(const ExportSheet& sheet, const QString& path, const ListingExport::Progress& progress) {
    const QFileInfo target(path);
    // The workbook goes to a hidden file beside the target, e.g. "listado.xlsx" is written as
    // ".listado.xlsx.part". An existing target stays untouched until the replace.
    PartialFile partial(
        target.dir().filePath(QLatin1Char('.') + target.fileName() + QStringLiteral(".part")));
    Workbook book(partial.path());
    if (!book.get())
        return writeFailure(path, QStringLiteral("No se pudo preparar el libro."));
    // The sheet is named after the title, within the limits sheetName applies.
    lxw_worksheet* ws = workbook_add_worksheet(book.get(), utf8(sheetName(sheet.title)).constData());

    lxw_format* title = workbook_add_format(book.get());
    format_set_bold(title);
    lxw_format* heading = workbook_add_format(book.get());
    format_set_bold(heading);
    format_set_text_wrap(heading);
    format_set_align(heading, LXW_ALIGN_CENTER);
    format_set_align(heading, LXW_ALIGN_VERTICAL_CENTER);
    format_set_bg_color(heading, 0xE6E6E6);
    format_set_border(heading, LXW_BORDER_THIN);

    const QList<double> widths = fittedWidths(sheet);
    // Each column gets its fitted width and a default format, so blank and later-typed cells keep
    // the column's type.
    for (int c = 0; c < sheet.columns.size(); ++c) {
        const ExportSheet::Column& column = sheet.columns.at(c);
        worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), widths.at(c),
                             book.format(column.type, column.decimals, false));
    }

    // Layout: header lines from row 0, the first one bold, then a blank row if there were any,
    // then the captions. With 2 header lines, the captions land on row 3 and the data starts on
    // row 4.
    lxw_row_t row = 0;
    for (const QString& line : sheet.headerLines) {
        worksheet_write_string(ws, row, 0, utf8(line).constData(), row == 0 ? title : nullptr);
        ++row;
    }
    if (row > 0)
        ++row;
    const lxw_row_t captions = row;
    // Row height is 15 points per caption line, because not all spreadsheets grow a row for
    // wrapped text.
    worksheet_set_row(ws, captions, LineHeight * captionLines(sheet, widths), nullptr);
    for (int c = 0; c < sheet.columns.size(); ++c)
        worksheet_write_string(ws, captions, lxw_col_t(c), utf8(sheet.columns.at(c).caption).constData(),
                               heading);
    // Freezes every row down to and including the captions, so the captions stay visible while
    // scrolling.
    worksheet_freeze_panes(ws, captions + 1, 0);

    const int total = int(sheet.rows.size());
    for (int r = 0; r < total; ++r) {
        // The row index advances before each write. After the loop it points at the last data row,
        // or at the caption row when there are no rows.
        ++row;
        const QVariantList& values = sheet.rows.at(r);
        for (int c = 0; c < sheet.columns.size(); ++c) {
            const ExportSheet::Column& column = sheet.columns.at(c);
            writeValue(ws, row, lxw_col_t(c), values.value(c),
                       book.format(column.type, column.decimals, false));
        }
        if (progress && (r + 1) % ProgressEvery == 0 && !progress(r + 1, total))
            return stopped();
    }
    // The filter and the totals are added only when there is at least one data row.
    if (total > 0) {
        worksheet_autofilter(ws, captions, 0, row, lxw_col_t(sheet.columns.size() - 1));
        if (sheet.hasTotals()) {
            const lxw_row_t totals = row + 1;
            for (int c = 0; c < sheet.columns.size(); ++c) {
                const ExportSheet::Column& column = sheet.columns.at(c);
                if (!column.total) {
                    if (c == 0)
                        worksheet_write_string(ws, totals, 0, "Totales", title);
                    continue;
                }
                double sum = 0;
                for (const QVariantList& values : sheet.rows)
                    sum += values.value(c).toDouble();
                const QString letters = columnLetters(c);
                // Spreadsheet rows count from 1. With captions at index 3 and data at indexes 4 to
                // 9, this gives =SUM(B5:B10) for column B.
                const QString formula =
                    QStringLiteral("=SUM(%1%2:%1%3)").arg(letters).arg(captions + 2).arg(row + 1);
                // The precomputed sum is stored as the formula's cached result, for readers that
                // do not recalculate.
                worksheet_write_formula_num(ws, totals, lxw_col_t(c), utf8(formula).constData(),
                                            book.format(column.type, column.decimals, true), sum);
            }
        }
    }
    if (Outcome<> closed = book.close(path); !closed.ok())
        return closed;
    // The partial file is kept, via keep(), only after it has replaced the target.
    if (const Outcome<> replaced = DatabaseCopy::replace(partial.path(), path); !replaced.ok())
        return writeFailure(path, replaced.message());
    partial.keep();
    return {};
}

}  // namespace

bool ExportSheet::hasTotals() const {
    return std::any_of(columns.begin(), columns.end(), [](const Column& column) { return column.total; });
}

ExportSheet ListingExport::fromListing(const ListingReport& listing, const QString& title) {
    const ListingReport::Content& content = listing.content();
    const ReportRows& data = content.rows;
    ExportSheet sheet;
    sheet.title = title;
    // The listing's page header comes first, followed by the text printed before the table.
    sheet.headerLines = plainLines(listing.headerText()) + plainLines(content.before);

    QHash<QString, int> byName;
    for (int i = 0; i < data.columns.size(); ++i) {
        // A column is found by its stored name or by its plain name, both lower-cased. When two
        // columns share a name, the later column wins.
        byName.insert(lower(data.columns.at(i)), i);
        byName.insert(lower(ReportText::plainName(data.columns.at(i))), i);
    }
    const QSet<QString> summed = summedNames(content);
    // Each printed cell: the stored column it shows alone, or -1 for a cell of several pieces, which is
    // exported as the text printed.
    QList<int> sources;
    QList<int> firsts;
    int first = 0;
    // first counts printed columns through spans. Cells spanning 1, 2 and 1 start at 0, 1 and 3,
    // which is where their captions and printed texts are read.
    for (const ListingTable::Cell& cell : content.table.row) {
        ExportSheet::Column column;
        column.caption = content.table.columns.value(first).caption;
        const bool single = cell.parts.size() == 1 && cell.parts.first().reference;
        const QString name = single ? lower(cell.parts.first().text) : QString();
        const int source = single ? byName.value(name, -1) : -1;
        if (source >= 0) {
            column.type = typeOf(data.rows, source);
            const int decimals = content.decimals.value(source, -1);
            if (column.type == ExportSheet::Type::Number)
                column.decimals = decimals >= 0 ? decimals : allWhole(data.rows, source) ? 0 : 2;
            // Only numeric columns that a totals cell sums get a total.
            column.total = column.type == ExportSheet::Type::Number && summed.contains(name);
        }
        sheet.columns << column;
        sources << source;
        firsts << first;
        first += cell.span;
    }
    sheet.rows.reserve(data.rows.size());
    for (int r = 0; r < data.rows.size(); ++r) {
        QVariantList values;
        values.reserve(sheet.columns.size());
        for (int c = 0; c < sheet.columns.size(); ++c)
            values << withoutPadding(sources.at(c) >= 0
                                         ? typed(data.rows.at(r).at(sources.at(c)), sheet.columns.at(c))
                                         : QVariant(listing.cellText(r, firsts.at(c))));
        sheet.rows << values;
    }
    return sheet;
}

Outcome<ExportSheet> ListingExport::fromReport(const RenderedReport& report, const QString& title) {
    // Only listing reports have the table structure needed to build a sheet; any other report is
    // refused.
    if (const auto* listing = dynamic_cast<const ListingReport*>(&report))
        return fromListing(*listing, title);
    return Refusal{QStringLiteral("Este reporte no se puede exportar como planilla."), {}};
}

// Only visible columns are exported, all as text, with no decimals and no totals. The title also
// serves as the only header line.
ExportSheet ListingExport::fromTable(const QueriedTable& table, const QString& title) {
    ExportSheet sheet;
    sheet.title = title;
    sheet.headerLines << title;
    QList<const QueriedTable::Column*> shown;
    for (const QueriedTable::Column& columna : table.columns)
        if (columna.visible) {
            shown << &columna;
            sheet.columns << ExportSheet::Column{columna.caption, ExportSheet::Type::Text, 0, false};
        }
    for (int f = 0; f < table.rows.size(); ++f) {
        QVariantList values;
        for (const QueriedTable::Column* columna : shown)
            values << withoutPadding(
                ReportText::value(table.cell(f, *columna), -1, QLatin1Char(','), QChar()));
        sheet.rows << values;
    }
    return sheet;
}

std::optional<ExportFormat> ListingExport::formatOf(const QString& path) {
    // The suffix is compared case-insensitively, and any suffix other than xlsx or csv gives no
    // format.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("xlsx"))
        return ExportFormat::Xlsx;
    if (suffix == QLatin1String("csv"))
        return ExportFormat::Csv;
    return std::nullopt;
}

QChar ListingExport::csvSeparator(QChar decimalPoint) {
    return decimalPoint == QLatin1Char(',') ? QLatin1Char(';') : QLatin1Char(',');
}

QString ListingExport::csvField(const QString& text, QChar separator) {
    // A field is quoted only when it holds the separator, a quote, CR or LF. Its quotes are
    // doubled, so a"b becomes "a""b".
    const bool quoted = text.contains(separator) || text.contains(QLatin1Char('"')) ||
                        text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
    if (!quoted)
        return text;
    return QLatin1Char('"') + QString(text).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
           QLatin1Char('"');
}

Outcome<> ListingExport::write(const ExportSheet& sheet, const QString& path, ExportFormat format,
                               QChar decimalPoint, const Progress& progress) {
    const QFileInfo info(path);
    // A missing folder is reported before any file is opened.
    if (!info.absoluteDir().exists())
        return Failure{
            0, QStringLiteral("ListingExport"),
            QStringLiteral("No existe la carpeta %1.").arg(QDir::toNativeSeparators(info.absolutePath()))};
    const QString absolute = info.absoluteFilePath();
    // The path is made absolute first. Any format other than Xlsx writes CSV.
    return format == ExportFormat::Xlsx ? writeXlsx(sheet, absolute, progress)
                                        : writeCsv(sheet, absolute, decimalPoint, progress);
}
