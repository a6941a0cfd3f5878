#include "operations/AmortizationText.h"

#include "shell/TextRules.h"

#include <charconv>
#include <cmath>
#include <iterator>

namespace AmortizationText {
namespace {

const QChar kPoint = QLatin1Char('.');

QString withSeparator(QString text, QChar decimalSeparator) {
    return text.replace(kPoint, decimalSeparator);
}

}  // namespace

std::optional<double> valueOf(const QString& text, QChar decimalSeparator) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    QString normal;
    normal.reserve(trimmed.size());
    bool digits = false;
    bool point = false;
    for (qsizetype i = 0; i < trimmed.size(); ++i) {
        const QChar c = trimmed.at(i);
        if (c.isDigit() && c.unicode() < 128) {
            digits = true;
            normal += c;
        } else if (c == QLatin1Char('-') && i == 0) {
            normal += c;
        } else if ((c == decimalSeparator || c == kPoint) && !point) {
            point = true;
            normal += kPoint;
        } else {
            return std::nullopt;
        }
    }
    if (!digits)
        return std::nullopt;
    bool ok = false;
    const double value = normal.toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

bool isFilled(const QString& text) {
    return !text.trimmed().isEmpty();
}

double roundedTo(double value, int decimals) {
    static constexpr double kPowersOfTen[] = {1, 10, 100, 1000, 10000, 100000, 1000000};
    const double scale = decimals >= 0 && decimals < int(std::size(kPowersOfTen)) ? kPowersOfTen[decimals]
                                                                                  : std::pow(10.0, decimals);
    double scaled = value * scale;
    // The value is read to 15 significant digits, as it is written, before its half is rounded away from
    // zero. That reading moves it by less than 1e-14 of itself, so it can only change the result near a
    // half; anywhere else the value rounds as it stands, without the far slower conversion.
    const double fraction = scaled - std::floor(scaled);
    if (!(std::fabs(scaled) < 1e15 && std::fabs(fraction - 0.5) > std::fabs(scaled) * 1e-14)) {
        // The C++ conversions are exact and locale-free, and far quicker than a QString's.
        char digits[32];
        const std::to_chars_result written =
            std::to_chars(digits, digits + sizeof digits, scaled, std::chars_format::general, 15);
        std::from_chars(digits, written.ptr, scaled);
    }
    const double rounded = std::round(scaled) / scale;
    return rounded == 0 ? 0.0 : rounded;  // never "-0.00"
}

QString twoDecimalText(double value, QChar decimalSeparator) {
    return withSeparator(QString::number(roundedTo(value, 2), 'f', 2), decimalSeparator);
}

QString groupedText(double value, QChar decimalSeparator, QChar thousandsSeparator) {
    const double rounded = roundedTo(value, 2);
    const QString plain = QString::number(std::fabs(rounded), 'f', 2);
    const qsizetype point = plain.indexOf(kPoint);
    const QString text =
        groupThousands(plain.left(point), thousandsSeparator) + decimalSeparator + plain.mid(point + 1);
    return rounded < 0 ? QLatin1Char('-') + text : text;
}

QString wholeText(double value) {
    return QString::number(roundedTo(value, 0), 'f', 0);
}

QString unroundedText(double value, QChar decimalSeparator) {
    QString text = QString::number(value == 0 ? 0.0 : value, 'f', 6);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(kPoint))
        text.chop(1);
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    return withSeparator(text, decimalSeparator);
}

QString plainText(double value, QChar decimalSeparator) {
    return withSeparator(QString::number(value == 0 ? 0.0 : value, 'g', 15), decimalSeparator);
}

}  // namespace AmortizationText
