#pragma once

#include <QChar>
#include <QString>
#include <QVariant>

// How a report writes the values of its rows and totals; the rich-text and the row-by-row drawing share it.
namespace ReportText {

// A number as the template asks for it: fixed decimals with grouping, or, without a format (decimals < 0),
// whole numbers without decimals and other numbers in their shortest form.
QString number(double value, int decimals, QChar decimalSeparator, QChar thousandsSeparator);

// A stored value: numbers as above, null as empty, anything else as its text.
QString value(const QVariant& value, int decimals, QChar decimalSeparator, QChar thousandsSeparator);

bool isNumber(const QVariant& value);

// A column name that also works as a Mustache name ("Tipo Comprobante" -> "Tipo_Comprobante").
QString plainName(const QString& column);

}  // namespace ReportText
