/*
 * Writes the blank import workbook for a kind using libxlsxwriter. It has one sheet named for the
 * kind and a frozen caption row that is bold, wrapped and shaded. Each of the kind's sheet fields
 * gets a column with its own number format and width, a caption, a comment holding the field's
 * rule, and an example in row 1. The file itself is written by workbook_close(), whose error
 * decides the outcome.
 */
#include "import/ImportTemplate.h"

#include "import/SheetColumns.h"

#include <QDate>
#include <QDir>
#include <QFile>

#include <xlsxwriter.h>

#include <algorithm>

namespace {

QByteArray utf8(const QString& text) {
    return text.toUtf8();
}

// Dates show as dd/mm/yyyy, amounts and rates with two decimals, and codes and text as "@".
const char* numberFormat(SheetField::Type type) {
    switch (type) {
        case SheetField::Type::Date:
            return "dd/mm/yyyy";
        case SheetField::Type::Amount:
        case SheetField::Type::Rate:
            return "0.00";
        case SheetField::Type::Code:
        case SheetField::Type::Text:
            break;
    }
    return "@";  // what is typed in later stays text, leading zeros included
}

// The width is the larger of the field's width and half its caption, plus 2, clamped to 12–45.
// Width 8 with a 30-character caption gives 17; width 3 with a 10-character caption gives 7,
// raised to 12.
double columnWidth(const SheetField& field) {
    return std::max(12.0, std::min(45.0, double(std::max(field.width, int(field.caption.size() / 2)) + 2)));
}

void writeExample(lxw_worksheet* sheet, lxw_col_t column, const SheetField& field, lxw_format* format) {
    switch (field.type) {
        // The example is parsed from dd/MM/yyyy and written as a real date, so the column's date
        // format shows it.
        case SheetField::Type::Date: {
            const QDate date = QDate::fromString(field.example, QStringLiteral("dd/MM/yyyy"));
            lxw_datetime when{date.year(), date.month(), date.day(), 0, 0, 0};
            worksheet_write_datetime(sheet, 1, column, &when, format);
            return;
        }
        case SheetField::Type::Amount:
        case SheetField::Type::Rate:
            worksheet_write_number(sheet, 1, column, field.example.toDouble(), format);
            return;
        case SheetField::Type::Code:
        case SheetField::Type::Text:
            break;
    }
    // Codes and text are written as strings, so their leading zeros are kept.
    worksheet_write_string(sheet, 1, column, utf8(field.example).constData(), format);
}

// Template failures carry number 0 and the origin "ImportTemplate", and show the path with native
// separators.
Failure unwritten(const QString& path, const QString& why) {
    return {
        0, QStringLiteral("ImportTemplate"),
        QStringLiteral("No se puede escribir el archivo %1. %2").arg(QDir::toNativeSeparators(path), why)};
}

}  // namespace

namespace ImportTemplate {

QString sheetName(ImportKind kind) {
    switch (kind) {
        case ImportKind::Dispatches:
            return QStringLiteral("Despachos");
        case ImportKind::Deposits:
            return QStringLiteral("Servicios");
        case ImportKind::Vouchers:
            break;
    }
    return QStringLiteral("Comprobantes");
}

QString fileName(ImportKind kind) {
    return QStringLiteral("plantilla-%1.xlsx").arg(sheetName(kind).toLower());
}

Outcome<> write(ImportKind kind, const QString& path) {
    // encodeName() gives the path in the local file system's encoding.
    lxw_workbook* book = workbook_new(QFile::encodeName(path).constData());
    if (!book)
        return unwritten(path, QStringLiteral("No se pudo crear el libro."));
    lxw_worksheet* sheet = workbook_add_worksheet(book, utf8(sheetName(kind)).constData());
    lxw_format* caption = workbook_add_format(book);
    format_set_bold(caption);
    format_set_text_wrap(caption);
    format_set_bg_color(caption, 0xE6E6E6);
    worksheet_freeze_panes(sheet, 1, 0);
    // Row 0 is set to a height of 45 with the caption format, so that wrapped captions fit.
    worksheet_set_row(sheet, 0, 45, caption);
    const QList<SheetField>& fields = SheetColumns::of(kind);
    for (qsizetype i = 0; i < fields.size(); ++i) {
        const SheetField& field = fields.at(i);
        const auto column = lxw_col_t(i);
        // Each column gets a new format because its number format differs; set on the whole
        // column, it also applies to values typed in later.
        lxw_format* values = workbook_add_format(book);
        format_set_num_format(values, numberFormat(field.type));
        worksheet_set_column(sheet, column, column, columnWidth(field), values);
        worksheet_write_string(sheet, 0, column, utf8(field.caption).constData(), caption);
        lxw_comment_options size{};
        size.width = 300;
        size.height = 90;
        worksheet_write_comment_opt(sheet, 0, column, utf8(field.rule).constData(), &size);
        writeExample(sheet, column, field, values);
    }
    // Any error from closing, such as a path that cannot be written, is reported with
    // libxlsxwriter's own text.
    const lxw_error error = workbook_close(book);
    if (error != LXW_NO_ERROR)
        return unwritten(path, QString::fromUtf8(lxw_strerror(error)));
    return {};
}

}  // namespace ImportTemplate
