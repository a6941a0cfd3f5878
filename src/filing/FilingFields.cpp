#include "filing/FilingFields.h"

#include "shell/TextRules.h"

#include <QLocale>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Beyond this a whole number no longer fits the 64-bit integer it is written from.
constexpr double kLargestWhole = 9.0e18;
// Up to this many digits a whole number is held exactly by a double.
constexpr qsizetype kExactDigits = 15;

// A text of digits only, with an optional leading minus (dates, codes, item numbers): read here, as the
// general reading would read it; anything else is left to the general reading.
std::optional<double> digitsOnlyNumber(QStringView text) {
    const bool negative = text.startsWith(QLatin1Char('-'));
    const QStringView digits = negative ? text.mid(1) : text;
    if (digits.isEmpty() || digits.size() > kExactDigits)
        return std::nullopt;
    qint64 whole = 0;
    for (const QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        whole = whole * 10 + (c.unicode() - u'0');
    }
    return negative ? -double(whole) : double(whole);
}

}  // namespace

std::optional<double> FilingFields::numberOf(const QVariant& value) {
    if (value.isNull())
        return std::nullopt;
    double number = 0;
    bool ok = false;
    switch (value.typeId()) {
        case QMetaType::Double:
        case QMetaType::Float:
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
            number = value.toDouble(&ok);
            break;
        default: {
            const QString text = value.toString();
            if (const std::optional<double> digits = digitsOnlyNumber(text))
                return digits;
            number = QLocale::c().toDouble(QStringView(text).trimmed(), &ok);
            break;
        }
    }
    if (!ok || !std::isfinite(number))
        return std::nullopt;
    return number;
}

QString FilingFields::textOf(const QVariant& value) {
    return value.isNull() ? QString() : value.toString();
}

QString FilingFields::T(const QVariant& value, int width) {
    return AjustoTexto(textOf(value), width);
}

QString FilingFields::C(const QVariant& value, int width) {
    return AjustoTexto(LimpioTexto(textOf(value)), width);
}

QString FilingFields::TIfNumeric(const QVariant& value, int width) {
    return isNumeric(value) ? T(value, width) : QString(width, QLatin1Char(' '));
}

QString FilingFields::Z(double value, int width) {
    if (std::fabs(value) >= kLargestWhole)
        return QString(width + 1, QLatin1Char('9'));
    const qint64 whole = std::llround(value);
    const bool negative = whole < 0;
    // The digits from the last one back.
    std::array<char16_t, 20> reversed{};
    int count = 0;
    for (quint64 resto = negative ? 0 - quint64(whole) : quint64(whole); resto > 0 || count == 0; resto /= 10)
        reversed[count++] = char16_t(u'0' + resto % 10);
    const int zeros = std::max(0, (negative ? width - 1 : width) - count);
    QString written(int(negative) + zeros + count, QLatin1Char('0'));
    QChar* next = written.data();
    if (negative)
        *next = QLatin1Char('-');
    next += int(negative) + zeros;
    while (count > 0)
        *next++ = QChar(reversed[--count]);
    return written;
}

QString FilingFields::Z(const QVariant& value, int width) {
    const std::optional<double> number = numberOf(value);
    return number ? Z(*number, width) : QString(width, QLatin1Char('0'));
}

QString FilingFields::A15(const QVariant& amount) {
    const std::optional<double> number = numberOf(amount);
    return Z(number ? std::fabs(*number) * 100.0 : 0.0, 15);
}

QString FilingFields::R5(const QVariant& rate) {
    const std::optional<double> number = numberOf(rate);
    return Z(number ? *number * 100.0 : 0.0, 5);
}
