/*
 * Reads and checks the values of fixed-width fields: digit-only numbers, ddmmyyyy dates checked
 * and turned into comparable integers, blank fields, and CUITs shown with dashes. The common case
 * of plain ASCII digits or letters takes a quick path built from character codes, and other texts
 * fall back on the functions of TextRules.
 */
#include "import/ImportFields.h"

#include "shell/TextRules.h"

#include <QStringList>

#include <algorithm>
#include <optional>

namespace ImportFields {
namespace {

// A date as eight digits, ddmmyyyy, read without building texts: it is checked once per imported record.
struct EightDigitDate {
    int day = 0;
    int month = 0;
    int year = 0;
};

// Accepts only exactly eight digits; "15032021" gives day 15, month 3 and year 2021.
std::optional<EightDigitDate> eightDigits(const QString& texto) {
    if (texto.size() != 8 || !SoloDigitos(texto))
        return std::nullopt;
    auto at = [&](qsizetype from, qsizetype count) {
        int value = 0;
        for (qsizetype i = from; i < from + count; ++i)
            value = value * 10 + (texto.at(i).unicode() - u'0');
        return value;
    };
    return EightDigitDate{at(0, 2), at(2, 2), at(4, 4)};
}

// FechaValida for eight digits: two-digit texts compare as their numbers do.
bool validEightDigits(const EightDigitDate& date) {
    // Index 0 is unused so a month indexes its own last day, and February gets 29 days when the
    // year divides by 4. Only years 1980 to 2030 pass.
    static constexpr int kLastDay[] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (date.month < 1 || date.month > 12)
        return false;
    const int last = date.month == 2 && date.year % 4 == 0 ? 29 : kLastDay[date.month];
    return date.day <= last && date.year >= 1980 && date.year <= 2030;
}

}  // namespace

// Only plain digits are accepted, so a sign, a decimal separator, a space or an empty field give
// no value. "0000012345" gives 12345.
std::optional<double> numero(const QString& campo) {
    if (campo.isEmpty())
        return std::nullopt;
    // Read digit by digit: exact up to fifteen digits, and much quicker than a locale-aware conversion.
    // Up to fifteen digits the whole number is gathered first; longer texts keep adding as doubles, whose
    // roundings a stored value may depend on.
    const char16_t* units = reinterpret_cast<const char16_t*>(campo.constData());
    // Fifteen digits stay below 10^15, well inside both qint64 and a double's exact integers.
    const qsizetype whole = std::min<qsizetype>(campo.size(), 15);
    qint64 digits = 0;
    for (qsizetype i = 0; i < whole; ++i) {
        // Characters below '0' wrap to large unsigned values, so one comparison with 9 rejects
        // both sides of the digit range.
        const unsigned digit = unsigned(units[i]) - u'0';
        if (digit > 9)
            return std::nullopt;
        digits = digits * 10 + digit;
    }
    double value = double(digits);
    for (qsizetype i = whole; i < campo.size(); ++i) {
        const unsigned digit = unsigned(units[i]) - u'0';
        if (digit > 9)
            return std::nullopt;
        value = value * 10 + double(digit);
    }
    return value;
}

QString limpio(const QString& texto) {
    // Text made only of ASCII letters, digits and spaces is returned as it is; anything else, and
    // a null string, goes through LimpioTexto.
    const bool yaLimpio = std::all_of(texto.cbegin(), texto.cend(), [](QChar c) {
        const char16_t u = c.unicode();
        return u == u' ' || (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
    });
    return yaLimpio && !texto.isNull() ? texto : LimpioTexto(texto);
}

bool FechaValida(const QString& texto) {
    if (const std::optional<EightDigitDate> date = eightDigits(texto))
        return validEightDigits(*date);
    // Fallback for texts that are not eight digits. A year that is not all digits becomes 0 and
    // fails the range, and a month outside 01–12 fails at once.
    const QString dia = texto.mid(0, 2);
    const QString mes = texto.mid(2, 2);
    const QString anioTexto = texto.mid(4, 4);
    const int anio = SoloDigitos(anioTexto) ? anioTexto.toInt() : 0;
    static const QStringList treintaYUno = {QStringLiteral("01"), QStringLiteral("03"), QStringLiteral("05"),
                                            QStringLiteral("07"), QStringLiteral("08"), QStringLiteral("10"),
                                            QStringLiteral("12")};
    static const QStringList treinta = {QStringLiteral("04"), QStringLiteral("06"), QStringLiteral("09"),
                                        QStringLiteral("11")};
    QString ultimo;
    if (treintaYUno.contains(mes))
        ultimo = QStringLiteral("31");
    else if (treinta.contains(mes))
        ultimo = QStringLiteral("30");
    else if (mes == QLatin1String("02"))
        ultimo = anio % 4 == 0 ? QStringLiteral("29") : QStringLiteral("28");
    else
        return false;
    if (dia > ultimo)
        return false;
    return anio >= 1980 && anio <= 2030;
}

qint64 fechaComparable(const QString& ddmmyyyy) {
    // "15032021" gives 20210315, so comparing the integers compares the dates.
    if (const std::optional<EightDigitDate> date = eightDigits(ddmmyyyy))
        return qint64(date->year) * 10000 + date->month * 100 + date->day;
    // Other texts are reversed by FechaInvertida and read as digits, and any text that is not all
    // digits compares as 0.
    return fechaInvertidaComparable(FechaInvertida(ddmmyyyy, false));
}

qint64 fechaInvertidaComparable(const QString& yyyymmdd) {
    return SoloDigitos(yyyymmdd) ? yyyymmdd.toLongLong() : 0;
}

bool enBlanco(const QString& texto) {
    // An empty text counts as blank.
    return std::all_of(texto.cbegin(), texto.cend(), [](QChar c) { return c == QLatin1Char(' '); });
}

QString cuitConGuiones(double cuit) {
    // 12345678901 becomes "12-34567890-1"; shorter numbers are zero-padded on the left first.
    const QString digits = QString::number(qint64(cuit)).rightJustified(11, QLatin1Char('0'));
    return digits.left(2) + QLatin1Char('-') + digits.mid(2, 8) + QLatin1Char('-') + digits.right(1);
}

}  // namespace ImportFields
