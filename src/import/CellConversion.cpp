/*
 * Converts one spreadsheet cell according to its field's type. Each branch first renders the cell
 * as text (cellText), then reshapes that text to the record's fixed width, or returns a finding
 * that names the column and keeps the text. Amounts and rates both go through scaled() with two
 * places, so rounding works on the written digits. Codes are padded with zeros, dates are
 * rewritten as ddmmyyyy, and every other field is only checked for width.
 */
#include "import/CellConversion.h"

#include <QRegularExpression>

#include <array>
#include <charconv>
#include <cmath>

namespace CellConversion {

namespace {

using Type = SheetField::Type;

QString column(const SheetField& field) {
    return QStringLiteral("Columna \"%1\": ").arg(field.caption);
}

// The finding keeps the shown text as the field's value, so the record checks still see what the
// cell held.
Field refused(const SheetField& field, const QString& shown, const QString& why) {
    return {shown, column(field) + why};
}

// Returns the text itself when every character is an ASCII digit, otherwise an empty string. An
// empty text also gives empty, so callers test for a non-empty result to mean "all digits".
QString digitsOnly(const QString& text) {
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            return {};
    return text;
}

// The field's text, or a finding when it is wider than the field.
Field fitted(const SheetField& field, const QString& text) {
    if (text.size() > field.width)
        return refused(field, text,
                       QStringLiteral("\"%1\" tiene más de %2 caracteres").arg(text).arg(field.width));
    return {text, {}};
}

// Pads before the width check, and rightJustified never truncates: at width 5, "42" becomes
// "00042", while "123456" is still refused as too wide.
Field padded(const SheetField& field, const QString& digits) {
    return fitted(field, digits.rightJustified(field.width, u'0'));
}

QString cellText(const SheetCell& cell) {
    switch (cell.kind) {
        case SheetCell::Kind::Number:
            return shortestDecimal(cell.number);
        case SheetCell::Kind::Date:
            return cell.date.toString(QStringLiteral("dd/MM/yyyy"));
        case SheetCell::Kind::Text:
            return cell.text.trimmed();
        case SheetCell::Kind::Empty:
            break;
    }
    return {};
}

// A number cell must be finite, whole and non-negative, so 42 passes while 4.5 and -1 are refused.
// A digit-only text is padded as well; any other text, letters included, is kept as long as it
// fits.
Field code(const SheetCell& cell, const SheetField& field) {
    if (cell.kind == SheetCell::Kind::Number) {
        if (!std::isfinite(cell.number) || cell.number < 0 || std::floor(cell.number) != cell.number)
            return refused(field, cellText(cell),
                           QStringLiteral("%1 no es un número entero positivo").arg(cellText(cell)));
        return padded(field, shortestDecimal(cell.number));
    }
    const QString text = cellText(cell);
    if (cell.kind == SheetCell::Kind::Date)
        return refused(field, text, QStringLiteral("%1 es una fecha, no un número").arg(text));
    if (!text.isEmpty() && !digitsOnly(text).isEmpty())
        return padded(field, text);
    return fitted(field, text);
}

// A date typed as dd/mm/yyyy or yyyy-mm-dd, as ddmmyyyy; the record checks judge whether it is a valid date,
// as they do for a text file's.
QString dateOfText(const QString& text) {
    // One-digit days and months are padded, so "1/2/3456" and "3456-2-1" both give "01023456".
    static const QRegularExpression dayFirst(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$"));
    static const QRegularExpression yearFirst(QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})$"));
    auto two = [](const QString& digits) { return digits.rightJustified(2, u'0'); };
    if (const auto m = dayFirst.match(text); m.hasMatch())
        return two(m.captured(1)) + two(m.captured(2)) + m.captured(3);
    if (const auto m = yearFirst.match(text); m.hasMatch())
        return two(m.captured(3)) + two(m.captured(2)) + m.captured(1);
    return {};
}

QString ddmmyyyy(const QDate& date) {
    return date.toString(QStringLiteral("ddMMyyyy"));
}

Field date(const SheetCell& cell, const SheetField& field, const Context& context) {
    const QString text = cellText(cell);
    switch (cell.kind) {
        case SheetCell::Kind::Date:
            // Only a four-digit year fits the record's eight characters.
            if (cell.date.isValid() && cell.date.year() >= 1 && cell.date.year() <= 9999)
                return {ddmmyyyy(cell.date), {}};
            break;
        // The day count is floored, so any fraction of a day is dropped; 1 is the day after
        // context.origin. Zero, negative, non-finite or too-large values fall through to the
        // refusal.
        case SheetCell::Kind::Number:
            // A serial day number: a date cell whose format the workbook did not tell.
            if (std::isfinite(cell.number) && cell.number >= 1 && cell.number < 2958466)
                return {ddmmyyyy(context.origin.addDays(qint64(std::floor(cell.number)))), {}};
            break;
        case SheetCell::Kind::Text:
            if (const QString typed = dateOfText(text); !typed.isEmpty())
                return {typed, {}};
            // Eight digits are already the record's own form; the record checks judge the date.
            if (text.size() == 8 && !digitsOnly(text).isEmpty())
                return {text, {}};
            break;
        // An empty cell gives an empty field with no finding; the record checks decide whether the
        // field may be blank.
        case SheetCell::Kind::Empty:
            return {QString(), {}};
    }
    return refused(field, text, QStringLiteral("\"%1\" no es una fecha dd/mm/aaaa").arg(text));
}

// A number typed as text with the file's decimal separator, as a plain decimal text ("1500.25").
std::optional<QString> typedDecimal(const QString& text, QChar decimal) {
    // With a point separator, only the plain form "-1500.25" passes. With a comma, thousands
    // groups of exactly three digits are allowed, so "1.500,25" and "1500,25" both become
    // "1500.25", while "1.50,25" fails.
    static const QRegularExpression point(QStringLiteral("^-?\\d+(\\.\\d+)?$"));
    static const QRegularExpression comma(QStringLiteral("^-?(\\d{1,3}(\\.\\d{3})+|\\d+)(,\\d+)?$"));
    if (decimal == u'.')
        return point.match(text).hasMatch() ? std::optional(text) : std::nullopt;
    if (!comma.match(text).hasMatch())
        return std::nullopt;
    QString plain = text;
    plain.remove(u'.');
    plain.replace(u',', u'.');
    return plain;
}

Field decimal(const SheetCell& cell, const SheetField& field, const Context& context) {
    const QString text = cellText(cell);
    std::optional<QString> value;
    if (cell.kind == SheetCell::Kind::Empty)
        return {QString(), {}};
    // A finite number cell is written out exactly. A text cell counts as a number only when the
    // context gives a separator; without one, every text is refused here.
    if (cell.kind == SheetCell::Kind::Number && std::isfinite(cell.number))
        value = shortestDecimal(cell.number);
    else if (cell.kind == SheetCell::Kind::Text && context.textDecimal)
        value = typedDecimal(text, *context.textDecimal);
    if (!value)
        return refused(field, text, QStringLiteral("\"%1\" no es un número").arg(text));
    if (value->startsWith(u'-'))
        return refused(field, text, QStringLiteral("%1 es negativo").arg(text));
    const std::optional<QString> units = scaled(*value, 2);
    if (!units)
        return refused(field, text, QStringLiteral("\"%1\" no es un número").arg(text));
    // For example, 1500.25 becomes "150025" cents and is then padded on the left to the field's
    // width; more digits than the width are refused as too large.
    if (units->size() > field.width)
        return refused(field, text, QStringLiteral("%1 es demasiado grande").arg(text));
    return {units->rightJustified(field.width, u'0'), {}};
}

// Adds one to a text of decimal digits.
QString incremented(QString digits) {
    // Carries from the last digit: "129" becomes "130", and an all-nines text grows by one digit,
    // so "99" becomes "100".
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        if (digits[i] != u'9') {
            digits[i] = QChar(digits[i].unicode() + 1);
            return digits;
        }
        digits[i] = u'0';
    }
    return u'1' + digits;
}

}  // namespace

QString shortestDecimal(double value) {
    // std::to_chars with a format but no precision writes the shortest text that reads back
    // exactly, here in fixed notation. A conversion error returns an empty string.
    std::array<char, 400> buffer{};
    const auto [end, error] =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed);
    if (error != std::errc())
        return {};
    return QString::fromLatin1(buffer.data(), end - buffer.data());
}

std::optional<QString> scaled(const QString& decimal, int places) {
    const qsizetype point = decimal.indexOf(u'.');
    const QString whole = point < 0 ? decimal : decimal.left(point);
    const QString fraction = point < 0 ? QString() : decimal.mid(point + 1);
    // Refuses an empty whole part (".5"), a sign or any other non-digit character, and a point
    // with no digits after it ("12.").
    if (whole.isEmpty() || digitsOnly(whole).isEmpty() || (point >= 0 && digitsOnly(fraction).isEmpty()))
        return std::nullopt;
    QString units = whole + fraction.left(places).leftJustified(places, u'0');
    // Rounding is half up on the first dropped digit: with 2 places, "12.345" gives "1234" and
    // then "1235". "0.004" gives "0000", which the zero stripping below reduces to "0".
    if (fraction.size() > places && fraction.at(places) >= u'5')
        units = incremented(units);
    // Leading zeros say nothing; one is kept for zero.
    qsizetype first = 0;
    while (first + 1 < units.size() && units.at(first) == u'0')
        ++first;
    return units.mid(first);
}

Field convert(const SheetCell& cell, const SheetField& field, const Context& context) {
    switch (field.type) {
        case Type::Code:
            return code(cell, field);
        case Type::Date:
            return date(cell, field, context);
        case Type::Amount:
        case Type::Rate:
            return decimal(cell, field, context);
        case Type::Text:
            break;
    }
    return fitted(field, cellText(cell));
}

}  // namespace CellConversion
