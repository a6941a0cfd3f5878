#pragma once

#include <QString>
#include <QVariant>

#include <optional>

// The field notations of the filing file's records. Values come as stored (a null QVariant is a missing
// value).
namespace FilingFields {

// The value as a number when it is not empty and reads as one (a stored number, or a text with blanks
// around a number written with a point); otherwise nothing.
std::optional<double> numberOf(const QVariant& value);
inline bool isNumeric(const QVariant& value) {
    return numberOf(value).has_value();
}

// The stored text (a missing value is empty).
QString textOf(const QVariant& value);

// T(n): the text left-aligned, padded with blanks or cut to n characters.
QString T(const QVariant& value, int width);
// C(n): the text through LimpioTexto, then T(n).
QString C(const QVariant& value, int width);
// T(n) when the value is numeric, otherwise n blanks.
QString TIfNumeric(const QVariant& value, int width);

// Z(n): the number rounded to a whole number (halves away from zero), zero-padded to n digits; a value that
// is not numeric gives n zeros. A negative number keeps the width: "-" followed by n - 1 digits. A number
// with more digits than the width is written whole (the record then has the wrong length and is refused).
QString Z(const QVariant& value, int width);
QString Z(double value, int width);

// A15: the absolute value times 100, rounded to whole cents, zero-padded to 15; not numeric gives 15 zeros.
QString A15(const QVariant& amount);
// R5: the rate times 100, rounded, zero-padded to 5; not numeric gives "00000".
QString R5(const QVariant& rate);

}  // namespace FilingFields
