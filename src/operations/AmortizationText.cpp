#include "operations/AmortizationText.h"

#include "shell/TextRules.h"

#include <charconv>
#include <cmath>
#include <iterator>

namespace AmortizationText {
namespace {

const QChar kPoint = QLatin1Char('.');

QString withSeparator(QString text, QChar separadorDecimal) {
    return text.replace(kPoint, separadorDecimal);
}

}  // namespace

std::optional<double> valor(const QString& texto, QChar separadorDecimal) {
    const QString text = texto.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    QString normal;
    normal.reserve(text.size());
    bool digits = false;
    bool point = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isDigit() && c.unicode() < 128) {
            digits = true;
            normal += c;
        } else if (c == QLatin1Char('-') && i == 0) {
            normal += c;
        } else if ((c == separadorDecimal || c == kPoint) && !point) {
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

bool lleno(const QString& texto) {
    return !texto.trimmed().isEmpty();
}

double redondeo(double valor, int decimales) {
    static constexpr double kPowersOfTen[] = {1, 10, 100, 1000, 10000, 100000, 1000000};
    const double scale = decimales >= 0 && decimales < int(std::size(kPowersOfTen))
                             ? kPowersOfTen[decimales]
                             : std::pow(10.0, decimales);
    // Read the scaled value to 15 significant digits first, as the value is written, then round the half
    // away from zero. The C++ conversions are exact and locale-free, and far quicker than a QString's.
    char digits[32];
    const std::to_chars_result written =
        std::to_chars(digits, digits + sizeof digits, valor * scale, std::chars_format::general, 15);
    double scaled = valor * scale;
    std::from_chars(digits, written.ptr, scaled);
    const double rounded = std::round(scaled) / scale;
    return rounded == 0 ? 0.0 : rounded;  // never "-0.00"
}

QString twoDecimalText(double valor, QChar separadorDecimal) {
    return withSeparator(QString::number(redondeo(valor, 2), 'f', 2), separadorDecimal);
}

QString conMiles(double valor, QChar separadorDecimal, QChar separadorMiles) {
    const double rounded = redondeo(valor, 2);
    const QString plain = QString::number(std::fabs(rounded), 'f', 2);
    const qsizetype point = plain.indexOf(kPoint);
    const QString text =
        groupThousands(plain.left(point), separadorMiles) + separadorDecimal + plain.mid(point + 1);
    return rounded < 0 ? QLatin1Char('-') + text : text;
}

QString entero(double valor) {
    return QString::number(redondeo(valor, 0), 'f', 0);
}

QString sinRedondear(double valor, QChar separadorDecimal) {
    QString text = QString::number(valor == 0 ? 0.0 : valor, 'f', 6);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(kPoint))
        text.chop(1);
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    return withSeparator(text, separadorDecimal);
}

QString simple(double valor, QChar separadorDecimal) {
    return withSeparator(QString::number(valor == 0 ? 0.0 : valor, 'g', 15), separadorDecimal);
}

}  // namespace AmortizationText
