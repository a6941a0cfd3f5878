/*
 * Turns a workbook or CSV file into the fixed-width record text that a RecordDesign describes.
 * load picks a reader from what SheetFormats reports about the file, and columnsOf matches the
 * text cells of the first row against the kind's captions. fromGrid then converts each non-blank
 * row under the captions, field by field, through CellConversion and writes it into a line cut by
 * the design, gathering conversion findings with the record number and sheet row. make chains load
 * and fromGrid, and preview runs the same mapping on the first rows without building lines.
 */
#include "import/SheetRecords.h"

#include "import/CellConversion.h"
#include "import/CsvReader.h"
#include "import/RecordDesign.h"
#include "import/SheetColumns.h"
#include "import/SheetFormat.h"
#include "import/WorkbookReader.h"
#include "platform/Windows1252.h"

#include <QFile>

#include <algorithm>

namespace SheetRecords {

namespace {

// Enough of a text file's start to hold its caption row.
constexpr qint64 kHead = 64 * 1024;

// A read with no grid that carries only the reason.
SheetRead refused(const QString& message) {
    return {std::nullopt, message};
}

// A row is blank when every mapped column is unfound (-1), lies past the row's end, or holds an
// empty cell, so a row shorter than the caption row is normal. With no columns at all, all_of is
// true and every row counts as blank.
bool blank(const std::vector<SheetCell>& row, const QList<int>& columns) {
    return std::all_of(columns.begin(), columns.end(), [&](int c) {
        return c < 0 || std::size_t(c) >= row.size() || row[std::size_t(c)].empty();
    });
}

// The row's cells, field by field, converted.
QList<CellConversion::Field> converted(const std::vector<SheetCell>& row, const QList<int>& columns,
                                       const QList<SheetField>& fields,
                                       const CellConversion::Context& context) {
    // Stands in for an unmapped or absent cell, so convert gets an empty cell instead of an
    // out-of-range read. It is static so the reference bound to it stays valid for every row.
    static const SheetCell kEmpty;
    QList<CellConversion::Field> out;
    out.reserve(fields.size());
    for (qsizetype i = 0; i < fields.size(); ++i) {
        // columns.value falls back to -1 when columns is shorter than fields.
        const int c = columns.value(i, -1);
        const SheetCell& cell = c >= 0 && std::size_t(c) < row.size() ? row[std::size_t(c)] : kEmpty;
        out << CellConversion::convert(cell, fields.at(i), context);
    }
    return out;
}

// The grid's textDecimal and its origin date go with each conversion of its cells.
CellConversion::Context contextOf(const SheetGrid& grid) {
    return {grid.textDecimal, grid.origin};
}

// The findings of the caption row: one per missing column.
QStringList missingColumns(const QList<int>& columns, const QList<SheetField>& fields) {
    QStringList missing;
    for (qsizetype i = 0; i < fields.size(); ++i)
        if (columns.value(i, -1) < 0)
            missing << QStringLiteral("Falta la columna \"%1\"").arg(fields.at(i).caption);
    return missing;
}

// The sheet is named only when the grid carries a sheet name, as the workbook reading sets it.
QString emptySheet(const SheetGrid& grid) {
    return grid.sheetName.isEmpty()
               ? QStringLiteral("El archivo está vacío: no se importó nada.")
               : QStringLiteral("La hoja \"%1\" está vacía: no se importó nada.").arg(grid.sheetName);
}

// Index past the last row that holds something in the kind's columns: empty rows at the end are no records.
std::size_t rowsUsed(const SheetGrid& grid, const QList<int>& columns) {
    // The loop stops at 1, so the caption row is never trimmed. For example, rows of caption,
    // data, blank, blank give end 2, and fromGrid then reads only row 1.
    std::size_t end = grid.rows.size();
    while (end > 1 && blank(grid.rows[end - 1], columns))
        --end;
    return end;
}

// The record's line: every field at its place in the design, the rest blank; no control character, so that
// a line break typed inside a cell does not split the record.
QByteArray lineOf(const QList<CellConversion::Field>& fields, const RecordDesign& design, qint64 length) {
    // Starts as length spaces, so every position no field covers stays blank.
    QString line(length, u' ');
    for (const RecordDesign::Field& place : design.fields()) {
        // orden is the 1-based field number. Places with no converted field, or with desde or
        // longitud below 1, are skipped.
        const qsizetype index = qsizetype(place.orden) - 1;
        if (index < 0 || index >= fields.size() || place.desde < 1 || place.longitud < 1)
            continue;
        // Text is cut to the field's width, and replace overwrites exactly text.size() characters
        // from desde-1. A shorter text therefore leaves the rest of the field blank: desde 5,
        // longitud 3 and text "AB" fill 0-based positions 4 and 5, and position 6 stays a space.
        const QString text = fields.at(index).text.left(place.longitud);
        line.replace(qsizetype(place.desde - 1), text.size(), text);
    }
    // Characters below 0x20 include tab, CR and LF.
    for (QChar& c : line)
        if (c.unicode() < 0x20)
            c = u' ';
    // Each record is the line in Windows-1252 followed by CR LF; the reserve in fromGrid counts on
    // length plus two bytes per line.
    QByteArray bytes = Windows1252::encode(line);
    bytes.append("\r\n");
    return bytes;
}

qint64 lineLength(const RecordDesign& design) {
    // The line is at least recordLength, widened when a field reaches past it: desde 120 with
    // longitud 10 needs 129 even if recordLength is 100.
    qint64 length = design.recordLength();
    for (const RecordDesign::Field& place : design.fields())
        length = std::max(length, place.desde + place.longitud - 1);
    return length;
}

}  // namespace

// Any non-text format, including a protected workbook, is a sheet without the file being opened. A
// text file is read only up to kHead bytes, and it is a sheet when any first-row caption, compared
// through SheetColumns::comparable, equals one of the kind's captions. A text file that cannot be
// opened is not a sheet.
bool isSheet(const QString& path, ImportKind kind) {
    if (SheetFormats::of(path) != SheetFormat::Text)
        return true;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QStringList captions = CsvReader::captions(CsvReader::decode(file.read(kHead)));
    const QList<SheetField>& fields = SheetColumns::of(kind);
    return std::any_of(captions.begin(), captions.end(), [&](const QString& caption) {
        const QString wanted = SheetColumns::comparable(caption);
        return std::any_of(fields.begin(), fields.end(), [&](const SheetField& f) {
            return SheetColumns::comparable(f.caption) == wanted;
        });
    });
}

SheetRead load(const QString& path, const QString& sheetName) {
    const SheetFormat format = SheetFormats::of(path);
    // A protected workbook is refused before the file is opened.
    if (format == SheetFormat::Protected)
        return refused(
            QStringLiteral("El libro está protegido con contraseña o es un libro .xls antiguo: "
                           "guárdelo sin contraseña como .xlsx u .ods. No se importó nada."));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return refused(QStringLiteral("No se pudo leer el archivo a importar: %1").arg(file.errorString()));
    // The whole file is read, and the chosen reader gets the bytes, not the path.
    const QByteArray content = file.readAll();
    if (format == SheetFormat::Workbook)
        return WorkbookReader::read(content, sheetName);
    return CsvReader::read(content);
}

// Each text cell of the first row fills the first field that is still unset and has an equal
// comparable caption. A later column with the same caption finds that field already set and is
// ignored, so the leftmost column wins. Non-text cells, such as a number in the caption row, never
// match.
QList<int> columnsOf(const SheetGrid& grid, ImportKind kind) {
    const QList<SheetField>& fields = SheetColumns::of(kind);
    QList<int> columns(fields.size(), -1);
    if (grid.rows.empty())
        return columns;
    const std::vector<SheetCell>& captions = grid.rows.front();
    for (std::size_t c = 0; c < captions.size(); ++c) {
        if (captions[c].kind != SheetCell::Kind::Text)
            continue;
        const QString caption = SheetColumns::comparable(captions[c].text);
        for (qsizetype i = 0; i < fields.size(); ++i)
            if (columns[i] < 0 && SheetColumns::comparable(fields.at(i).caption) == caption) {
                columns[i] = int(c);
                break;
            }
    }
    return columns;
}

Made fromGrid(const SheetGrid& grid, ImportKind kind, const RecordDesign& design) {
    // A grid with no rows, or whose first row is all empty, is refused as an empty file or sheet.
    if (grid.rows.empty() || std::all_of(grid.rows.front().begin(), grid.rows.front().end(),
                                         [](const SheetCell& cell) { return cell.empty(); }))
        return {std::nullopt, emptySheet(grid)};
    const QList<SheetField>& fields = SheetColumns::of(kind);
    const QList<int> columns = columnsOf(grid, kind);
    RecordSource source;
    // Each missing column becomes a finding of record 0 at sheet row 1. The source then goes back
    // with findings but no lines, so no row is converted.
    const QStringList missing = missingColumns(columns, fields);
    for (const QString& text : missing)
        source.findings.push_back({0, 1, text});
    if (!missing.isEmpty())
        return {std::move(source), {}};

    const CellConversion::Context context = contextOf(grid);
    const qint64 length = lineLength(design);
    const std::size_t used = rowsUsed(grid, columns);
    // The reserve allows length plus CR LF for every used row, the caption row included, as an
    // upper bound.
    source.lines.reserve(qsizetype((length + 2) * qint64(used)));
    for (std::size_t r = 1; r < used; ++r) {
        const std::vector<SheetCell>& row = grid.rows[r];
        if (blank(row, columns))
            continue;
        // number is the 1-based sheet row and record is the 1-based count of kept records. With
        // sheet row 2 blank, sheet row 3 becomes record 1.
        const qint64 number = qint64(r) + 1;
        source.numbers.push_back(number);
        const qint64 record = qint64(source.numbers.size());
        const QList<CellConversion::Field> values = converted(row, columns, fields, context);
        for (const CellConversion::Field& value : values)
            if (!value.finding.isEmpty())
                source.findings.push_back({record, number, value.finding});
        source.lines += lineOf(values, design, length);
    }
    // Unlike an empty text file, a sheet with nothing under its captions is taken for a mistake rather than
    // for the wish to remove the kind's stored operations.
    if (source.numbers.empty())
        return {std::nullopt,
                grid.sheetName.isEmpty()
                    ? QStringLiteral("El archivo no tiene filas debajo de los títulos: no se "
                                     "importó nada.")
                    : QStringLiteral("La hoja \"%1\" no tiene filas debajo de los títulos: no se "
                                     "importó nada.")
                          .arg(grid.sheetName)};
    return {std::move(source), {}};
}

Made make(const QString& path, const QString& sheetName, ImportKind kind, const RecordDesign& design) {
    const SheetRead read = load(path, sheetName);
    if (!read.grid)
        return {std::nullopt, read.refusal};
    return fromGrid(*read.grid, kind, design);
}

// Captions are filled even when the file cannot be read, so a view can show its headers next to
// the refusal. Unlike fromGrid, missing columns only add findings and rows are still shown, with
// missing fields converted from an empty cell. An empty grid is not refused here either.
Preview preview(const QString& path, const QString& sheetName, ImportKind kind, int rowCount) {
    Preview shown;
    const QList<SheetField>& fields = SheetColumns::of(kind);
    for (const SheetField& field : fields)
        shown.captions << field.caption;
    const SheetRead read = load(path, sheetName);
    if (!read.grid) {
        shown.refusal = read.refusal;
        return shown;
    }
    const SheetGrid& grid = *read.grid;
    const QList<int> columns = columnsOf(grid, kind);
    shown.findings = missingColumns(columns, fields);
    const CellConversion::Context context = contextOf(grid);
    // Blank rows are skipped and do not count toward rowCount; a rowCount of 0 or less shows no
    // row.
    for (std::size_t r = 1; r < grid.rows.size() && shown.rows.size() < rowCount; ++r) {
        if (blank(grid.rows[r], columns))
            continue;
        QStringList texts;
        for (const CellConversion::Field& value : converted(grid.rows[r], columns, fields, context)) {
            texts << value.text;
            if (!value.finding.isEmpty())
                shown.findings << QStringLiteral("Fila %1: %2").arg(r + 1).arg(value.finding);
        }
        shown.rows << texts;
        shown.numbers << qint64(r) + 1;
    }
    return shown;
}

}  // namespace SheetRecords
