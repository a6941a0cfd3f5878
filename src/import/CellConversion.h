#pragma once

#include "import/SheetColumns.h"
#include "import/SheetGrid.h"

#include <QChar>
#include <QDate>
#include <QString>

#include <optional>

// Turns one cell into the text its field holds in a fixed-width record, so that the record goes through the
// same checks as a line of a text file: dates as ddmmyyyy, amounts as cents and rates as hundredths (rounded
// half away from zero in decimal, never through a float's last digits), codes as whole numbers padded with
// zeros to the field's width. A value the field cannot hold is a finding naming the column; the field then
// keeps the cell's own text, which the record checks refuse as well.
namespace CellConversion {

struct Field {
    QString text;
    QString finding;  // empty when the cell converted
};

struct Context {
    // The decimal separator of numbers typed as text (a CSV file's); nothing when a text is never a number.
    std::optional<QChar> textDecimal;
    QDate origin = QDate(1899, 12, 30);  // day 0 of a date written as a number
};

Field convert(const SheetCell& cell, const SheetField& field, const Context& context);

// The shortest decimal text that reads back as `value`, without exponent ("0.1", "1500", "-2.5").
QString shortestDecimal(double value);
// A non-negative decimal text ("1500", "12.345") rounded half up to `places` decimals and written as a whole
// number of those units ("150000", "1235"); nothing when it is not such a text.
std::optional<QString> scaled(const QString& decimal, int places);

}  // namespace CellConversion
