/*
 * Formats the values of report rows and totals as text. A number gets either fixed decimals,
 * rounded half away from zero with its whole part grouped, or without a format its integer or
 * shortest form. Nulls become empty text, and column names are reduced to characters that Mustache
 * can use as names.
 */
#include "reports/ReportText.h"

#include "shell/TextRules.h"

#include <QRegularExpression>

#include <cmath>

QString ReportText::number(double value, int decimals, QChar decimalSeparator, QChar thousandsSeparator) {
    if (decimals < 0) {
        // Whole values under 1e15 print as integers with no grouping: 1234.0 gives 1234. Other
        // values use up to 15 significant digits, with the decimal point replaced.
        if (std::floor(value) == value && std::fabs(value) < 1e15)
            return QString::number(qint64(value));
        QString text = QString::number(value, 'g', 15);
        text.replace(QLatin1Char('.'), decimalSeparator);
        return text;
    }
    const double scale = std::pow(10.0, decimals);
    // Rounding is done on the absolute value: -2.5 with 0 decimals rounds to 3 and prints -3, and
    // 1234.565 with 2 decimals gives 1234.57 before grouping (if the double allows it).
    const double rounded = std::round(std::fabs(value) * scale) / scale;  // halves away from zero
    const QString fixed = QString::number(rounded, 'f', decimals);
    const qsizetype point = fixed.indexOf(QLatin1Char('.'));
    // Only the whole part is grouped. With 0 decimals 'f' writes no point, so no decimal separator
    // is added.
    QString text = groupThousands(point < 0 ? fixed : fixed.left(point), thousandsSeparator);
    if (point >= 0)
        text += decimalSeparator + fixed.mid(point + 1);
    // A negative value that rounds to zero loses its sign: -0.004 with 2 decimals gives 0,00 and
    // not -0,00.
    const bool negative = value < 0 && rounded != 0;
    return negative ? QLatin1Char('-') + text : text;
}

bool ReportText::isNumber(const QVariant& value) {
    const int type = value.typeId();
    // Only these three types count as numbers, so any other numeric type prints through toString
    // with no decimals or grouping.
    return type == QMetaType::Double || type == QMetaType::LongLong || type == QMetaType::Int;
}

QString ReportText::value(const QVariant& value, int decimals, QChar decimalSeparator,
                          QChar thousandsSeparator) {
    if (!value.isValid() || value.isNull())
        return {};
    if (isNumber(value))
        return number(value.toDouble(), decimals, decimalSeparator, thousandsSeparator);
    return value.toString();
}

QString ReportText::plainName(const QString& column) {
    QString name = column;
    static const QRegularExpression other(QStringLiteral("[^A-Za-z0-9_]"));
    // Each character outside ASCII letters, digits and underscore becomes one underscore: "N°
    // Rengl" gives "N__Rengl".
    name.replace(other, QStringLiteral("_"));
    return name;
}
