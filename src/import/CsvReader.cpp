/*
 * Turns a CSV file's bytes into a grid of text cells. decode() picks the encoding. separatorOf()
 * finds the separator on the first line. The Splitter walks the text one character at a time,
 * ending fields at the separator and rows at line ends. read() derives the decimal mark from the
 * separator and refuses files with more than SheetGrid::MaxRows rows. captions() splits only the
 * first line.
 */
#include "import/CsvReader.h"

#include "platform/Windows1252.h"

#include <QRegularExpression>
#include <QStringDecoder>

namespace {

// Quotes switch quoting on and off, and only a separator outside quotes on the first line counts:
// for `"a;b",c` the result is ','.
QChar separatorOf(const QString& text) {
    bool quoted = false;
    for (const QChar c : text) {
        if (c == u'"')
            quoted = !quoted;
        else if (!quoted && (c == u'\n' || c == u'\r'))
            break;
        else if (!quoted && c == u';')
            return u';';
    }
    return u',';
}

// Splits the text into rows of fields; stops (and says so) past the largest sheet.
class Splitter {
  public:
    Splitter(const QString& text, QChar separator) : m_text(text), m_separator(separator) {}

    bool split(std::vector<std::vector<SheetCell>>& rows, std::size_t maxRows) {
        std::vector<SheetCell> row;
        QString field;
        bool quoted = false;
        bool fieldStarted = false;
        const qsizetype size = m_text.size();
        auto endField = [&] {
            // An empty field gives an empty cell rather than a cell holding empty text.
            row.push_back(field.isEmpty() ? SheetCell() : SheetCell::ofText(field));
            field.clear();
            fieldStarted = false;
        };
        for (qsizetype i = 0; i < size; ++i) {
            const QChar c = m_text.at(i);
            if (quoted) {
                if (c != u'"')
                    field += c;
                else if (i + 1 < size && m_text.at(i + 1) == u'"')
                    field += m_text.at(++i);
                else
                    quoted = false;
            } else if (c == u'"' && field.isEmpty()) {
                quoted = fieldStarted = true;
            } else if (c == m_separator) {
                endField();
            } else if (c == u'\r' || c == u'\n') {
                // CR LF ends one row, not two, and a lone CR or LF ends a row too.
                if (c == u'\r' && i + 1 < size && m_text.at(i + 1) == u'\n')
                    ++i;
                endField();
                // Tested before the push, so exactly maxRows rows succeed, and a further row
                // fails.
                if (rows.size() == maxRows)
                    return false;
                rows.push_back(std::move(row));
                row.clear();
            } else {
                field += c;
                fieldStarted = true;
            }
        }
        // A last row without a line end; fieldStarted keeps a lone `""` as a row, while a trailing
        // line end adds none.
        if (fieldStarted || !field.isEmpty() || !row.empty()) {
            endField();
            if (rows.size() == maxRows)
                return false;
            rows.push_back(std::move(row));
        }
        return true;
    }

  private:
    const QString& m_text;
    QChar m_separator;
};

}  // namespace

namespace CsvReader {

QString decode(const QByteArray& content) {
    QByteArrayView bytes(content);
    // A UTF-8 byte-order mark is dropped and the rest is read as UTF-8.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.sliced(3));
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // One decode call over the whole content: any invalid sequence sets hasError(), and the whole
    // file is then read as Windows-1252.
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return Windows1252::decode(bytes);
}

SheetRead read(const QByteArray& content) {
    const QString text = decode(content);
    SheetGrid grid;
    const QChar separator = separatorOf(text);
    // A ';' separator means a decimal comma; a ',' separator means a decimal point.
    grid.textDecimal = separator == u';' ? u',' : u'.';
    if (!Splitter(text, separator).split(grid.rows, SheetGrid::MaxRows))
        return {
            std::nullopt,
            QStringLiteral("El archivo tiene más de %1 filas: no se importó nada.").arg(SheetGrid::MaxRows)};
    return {std::move(grid), {}};
}

QStringList captions(const QString& text) {
    const qsizetype end = text.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
    // With no line end, only the first 4096 characters are split.
    const QString first = end < 0 ? text.left(4096) : text.left(end);
    std::vector<std::vector<SheetCell>> rows;
    // The limit of one row stops the split after the first row, which is already stored.
    Splitter(first, separatorOf(first)).split(rows, 1);
    QStringList names;
    if (!rows.empty())
        for (const SheetCell& cell : rows.front())
            names << cell.text;
    return names;
}

}  // namespace CsvReader
