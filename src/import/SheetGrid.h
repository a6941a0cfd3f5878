#pragma once

#include <QChar>
#include <QDate>
#include <QString>

#include <optional>
#include <vector>

// One cell of a sheet as the file typed it: a number (a formula's cached number too), a text, or a date.
struct SheetCell {
    enum class Kind : unsigned char { Empty, Number, Text, Date };
    Kind kind = Kind::Empty;
    double number = 0;
    QString text;
    QDate date;

    static SheetCell ofNumber(double value) { return {Kind::Number, value, {}, {}}; }
    static SheetCell ofText(QString value) { return {Kind::Text, 0, std::move(value), {}}; }
    static SheetCell ofDate(QDate value) { return {Kind::Date, 0, {}, value}; }
    bool empty() const { return kind == Kind::Empty || (kind == Kind::Text && text.trimmed().isEmpty()); }
};

// The cells of the one sheet an import reads, row by row from the first; rows may be shorter than others.
struct SheetGrid {
    // An office suite's sheet holds no more rows; a larger file is refused rather than held in memory.
    static constexpr std::size_t MaxRows = 1048576;
    // Columns past this are not read: no design has nearly as many fields.
    static constexpr int MaxColumns = 256;

    QString sheetName;
    std::vector<std::vector<SheetCell>> rows;
    // The decimal separator of numbers written as text (a CSV file's); nothing when a text in a number column
    // is not a number (a workbook's).
    std::optional<QChar> textDecimal;
    // Where the day serial numbers of date cells count from.
    QDate origin = QDate(1899, 12, 30);
};

// A workbook or CSV file read into its grid, or why it could not be read (a message for the user).
struct SheetRead {
    std::optional<SheetGrid> grid;
    QString refusal;
};
