/*
 * Reads a written .xlsx back for checks by extracting its XML parts with the unzip tool. The
 * styles give each style index a number format code, the shared strings resolve text cells, and
 * the workbook gives a sheet name. The first worksheet then yields each cell's kind, text or
 * number and format, along with frozen rows and column widths. A missing part only leaves its data
 * empty. Only a missing or malformed worksheet marks the content as unread.
 */
#include "support/XlsxContent.h"

#include <QList>
#include <QProcess>
#include <QXmlStreamReader>

namespace {

// unzip -p writes the member to standard output. A timeout of 60 seconds, a missing member or any
// non-zero exit gives an empty array.
QByteArray part(const QString& path, const QString& name) {
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), path, name});
    if (!unzip.waitForFinished(60000) || unzip.exitCode() != 0)
        return {};
    return unzip.readAllStandardOutput();
}

// The format code of each cell style, by its index.
QList<QString> styleFormats(const QByteArray& styles) {
    // These are built-in format ids that styles.xml does not list. Its numFmt entries add to them
    // or replace them.
    QHash<int, QString> codes = {{0, QStringLiteral("General")},  {1, QStringLiteral("0")},
                                 {2, QStringLiteral("0.00")},     {3, QStringLiteral("#,##0")},
                                 {4, QStringLiteral("#,##0.00")}, {14, QStringLiteral("m/d/yyyy")},
                                 {49, QStringLiteral("@")}};
    QList<QString> formats;
    bool inCellStyles = false;
    QXmlStreamReader xml(styles);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("numFmt"))
            codes.insert(xml.attributes().value(QStringLiteral("numFmtId")).toInt(),
                         xml.attributes().value(QStringLiteral("formatCode")).toString());
        else if (xml.isStartElement() && xml.name() == QLatin1String("cellXfs"))
            inCellStyles = true;
        else if (xml.isEndElement() && xml.name() == QLatin1String("cellXfs"))
            inCellStyles = false;
        else if (inCellStyles && xml.isStartElement() && xml.name() == QLatin1String("xf"))
            formats << codes.value(xml.attributes().value(QStringLiteral("numFmtId")).toInt(),
                                   QStringLiteral("General"));
    }
    return formats;
}

}  // namespace

QString XlsxContent::reference(int row, int column) {
    QString letters;
    // Bijective base 26 from a zero-based column: column 27 gives n=28 and 'B', then n=1 and 'A',
    // so "AB". Row 0 makes it "AB1".
    for (int n = column + 1; n > 0; n = (n - 1) / 26)
        letters.prepend(QChar(u'A' + (n - 1) % 26));
    return letters + QString::number(row + 1);
}

QStringList XlsxContent::texts() const {
    QStringList all;
    for (const Cell& cell : cells)
        all << cell.text;
    return all;
}

XlsxContent::Cell XlsxContent::at(int row, int column) const {
    // An absent cell gives a default Cell.
    return cells.value(reference(row, column));
}

XlsxContent XlsxContent::load(const QString& path) {
    XlsxContent content;
    const QByteArray sheet = part(path, QStringLiteral("xl/worksheets/sheet1.xml"));
    const QList<QString> formats = styleFormats(part(path, QStringLiteral("xl/styles.xml")));
    QStringList shared;
    // Each si's text, including its child runs, is kept in order, so a shared cell's value indexes
    // it.
    QXmlStreamReader strings(part(path, QStringLiteral("xl/sharedStrings.xml")));
    while (!strings.atEnd())
        if (strings.readNext() == QXmlStreamReader::StartElement && strings.name() == QLatin1String("si"))
            shared << strings.readElementText(QXmlStreamReader::IncludeChildElements);
    QXmlStreamReader book(part(path, QStringLiteral("xl/workbook.xml")));
    // Each sheet entry overwrites the name, so the name kept is the last sheet listed, while the
    // cells come from sheet1.xml.
    while (!book.atEnd())
        if (book.readNext() == QXmlStreamReader::StartElement && book.name() == QLatin1String("sheet"))
            content.sheetName = book.attributes().value(QStringLiteral("name")).toString();

    QXmlStreamReader xml(sheet);
    QString at;
    QString type;
    Cell cell;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) {
            // A cell is stored when its element closes, after its f, v or is children have filled
            // it. A self-closing c also ends here.
            if (xml.isEndElement() && xml.name() == QLatin1String("c"))
                content.cells.insert(at, cell);
            continue;
        }
        const auto name = xml.name();
        const QXmlStreamAttributes attributes = xml.attributes();
        if (name == QLatin1String("c")) {
            at = attributes.value(QStringLiteral("r")).toString();
            type = attributes.value(QStringLiteral("t")).toString();
            cell = Cell{};
            // A missing t or "n" means a number, and any other type reads as text. A following f
            // turns the cell into a formula.
            cell.kind = type.isEmpty() || type == QLatin1String("n") ? Cell::Kind::Number : Cell::Kind::Text;
            cell.format =
                formats.value(attributes.value(QStringLiteral("s")).toInt(), QStringLiteral("General"));
        } else if (name == QLatin1String("f")) {
            cell.kind = Cell::Kind::Formula;
            cell.text = xml.readElementText();
        } else if (name == QLatin1String("v")) {
            const QString value = xml.readElementText();
            // For shared strings, v holds an index into the shared list. Otherwise v is read as a
            // number, and a formula keeps its text alongside it.
            if (type == QLatin1String("s"))
                cell.text = shared.value(value.toInt());
            else
                cell.value = value.toDouble();
        } else if (name == QLatin1String("is")) {
            cell.text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        } else if (name == QLatin1String("pane") &&
                   attributes.value(QStringLiteral("state")) == QLatin1String("frozen")) {
            // ySplit counts the rows above the frozen split.
            content.frozenRows = attributes.value(QStringLiteral("ySplit")).toInt();
        } else if (name == QLatin1String("col")) {
            const int from = attributes.value(QStringLiteral("min")).toInt();
            const int to = attributes.value(QStringLiteral("max")).toInt();
            // Column ranges are one-based and inclusive, so the widths are keyed one-based too.
            for (int c = from; c <= to; ++c)
                content.widths.insert(c, attributes.value(QStringLiteral("width")).toDouble());
        }
    }
    // An empty worksheet part or an XML error leaves read false.
    content.read = !sheet.isEmpty() && !xml.hasError();
    return content;
}
