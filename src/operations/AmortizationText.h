#pragma once

#include <QChar>
#include <QString>

#include <optional>

// Numbers as the item fields hold them: typed with the regional decimal separator, shown with two decimals,
// with thousands grouping in the totals messages, or unrounded where the computed value is shown as is.
namespace AmortizationText {

// The value of a typed number: blanks around it ignored, an optional leading minus, digits, and at most one
// decimal separator (the regional one or "."). Nothing when the text is empty or not such a number.
std::optional<double> valueOf(const QString& text, QChar decimalSeparator);

// True when the text is not empty after removing blanks.
bool isFilled(const QString& text);

// "#0.00": two decimals, halves away from zero, no grouping.
QString twoDecimalText(double value, QChar decimalSeparator);

// "#,###0.00": two decimals, halves away from zero, thousands grouped.
QString groupedText(double value, QChar decimalSeparator, QChar thousandsSeparator);

// "#0": a whole number, halves away from zero.
QString wholeText(double value);

// A computed value shown without rounding it to cents: up to six decimals, trailing zeros dropped.
QString unroundedText(double value, QChar decimalSeparator);

// The number as a plain text: no grouping, no trailing zeros ("1500", "1500,5").
QString plainText(double value, QChar decimalSeparator);

// The value rounded to the given decimals, halves away from zero, after reading it to 15 significant digits
// (so that 1.005 rounds to 1.01 as it reads).
double roundedTo(double value, int decimals);

}  // namespace AmortizationText
