/*
 * Checks how CellConversion::convert turns one sheet cell, read against a one-column field, into
 * either the fixed-width text of a record field or a finding that names the column. It also checks
 * that scaled and shortestDecimal work on decimal text rather than on doubles. The first test
 * walks a table of cases: a case with text expects that exact text and an empty finding, and a
 * case with none expects a finding that holds the given fragment. The second test calls scaled and
 * shortestDecimal directly, covering rounding, long digit strings and refused input.
 */
#include "import/CellConversion.h"
#include "support/PrintQString.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using Type = SheetField::Type;

// Every case uses field order 1 and the caption "Columna", so every finding has to begin with the
// prefix that the loop checks; the two trailing members are left empty.
SheetField column(Type type, int width) {
    return {1, QStringLiteral("Columna"), type, width, {}, {}};
}

// Exactly one of text and finding is set in each case, and a null text sends the loop to the
// finding branch. textDecimal is the decimal separator for text cells: with none, a text cell in
// an amount column is a finding, even when it reads "1000".
struct Case {
    const char* name;
    SheetCell cell;
    Type type;
    int width;
    std::optional<QChar> textDecimal;
    const char* text;     // the field's text when it converts
    const char* finding;  // part of the finding when it does not
};

// Every cell kind in every kind of column, as the fixed-width field the record checks read.
TEST(CellConversion, CellsBecomeTheFieldsOfTheRecord) {
    // These three separators stand for a workbook (none), a CSV with a decimal point and a CSV
    // with a decimal comma.
    const std::optional<QChar> none;
    const std::optional<QChar> point = u'.';
    const std::optional<QChar> comma = u',';
    const QDate march10(2020, 3, 10);
    // Amounts and rates come out in hundredths, zero-padded to the width: 1000 in a 15-wide amount
    // gives 100000 cents, "000000000100000", and 33.33 in a 5-wide rate gives "03333". Dates come
    // out as day, month and year, as in "10032020".
    const Case cases[] = {
        {"a code the suite turned into a number gets its zeros back", SheetCell::ofNumber(1), Type::Code, 4,
         none, "0001", nullptr},
        {"a CUIT as a number", SheetCell::ofNumber(30712345671.0), Type::Code, 11, none, "30712345671",
         nullptr},
        {"a code typed as text keeps its zeros", SheetCell::ofText(QStringLiteral("0003")), Type::Code, 4,
         none, "0003", nullptr},
        {"a short code typed as text is padded", SheetCell::ofText(QStringLiteral(" 12 ")), Type::Code, 4,
         none, "0012", nullptr},
        {"a code with letters stays as typed", SheetCell::ofText(QStringLiteral("08073IC05001234P")),
         Type::Code, 16, none, "08073IC05001234P", nullptr},
        {"a fraction is no code", SheetCell::ofNumber(1.5), Type::Code, 4, none, nullptr,
         "1.5 no es un número entero"},
        {"a negative code", SheetCell::ofNumber(-3), Type::Code, 4, none, nullptr, "no es un número entero"},
        {"a code wider than its field", SheetCell::ofNumber(12345), Type::Code, 4, none, nullptr,
         "\"12345\" tiene más de 4 caracteres"},
        {"a date in a code column", SheetCell::ofDate(march10), Type::Code, 4, none, nullptr, "es una fecha"},
        {"an amount in cents", SheetCell::ofNumber(1000), Type::Amount, 15, none, "000000000100000", nullptr},
        // 1500.005 is stored as 1500.00499999999988...: multiplying by 100 would give 150000.
        {"an amount rounds half up in decimal", SheetCell::ofNumber(1500.005), Type::Amount, 15, none,
         "000000000150001", nullptr},
        {"an amount with more decimals", SheetCell::ofNumber(0.125), Type::Amount, 15, none,
         "000000000000013", nullptr},
        {"0.1 + 0.2 is 0.30", SheetCell::ofNumber(0.1 + 0.2), Type::Amount, 15, none, "000000000000030",
         nullptr},
        {"a rate in hundredths", SheetCell::ofNumber(33.33), Type::Rate, 5, none, "03333", nullptr},
        {"a whole rate", SheetCell::ofNumber(100), Type::Rate, 5, none, "10000", nullptr},
        {"a rate above what the field holds", SheetCell::ofNumber(1000), Type::Rate, 5, none, nullptr,
         "es demasiado grande"},
        {"a negative amount", SheetCell::ofNumber(-10), Type::Amount, 15, none, nullptr, "-10 es negativo"},
        {"a huge amount", SheetCell::ofNumber(1e20), Type::Amount, 15, none, nullptr, "es demasiado grande"},
        {"an amount that is no number", SheetCell::ofNumber(std::numeric_limits<double>::quiet_NaN()),
         Type::Amount, 15, none, nullptr, "no es un número"},
        {"a text in a workbook's amount column is a finding, not a zero",
         SheetCell::ofText(QStringLiteral("mil")), Type::Amount, 15, none, nullptr,
         "\"mil\" no es un número"},
        {"a number typed as text in a workbook", SheetCell::ofText(QStringLiteral("1000")), Type::Amount, 15,
         none, nullptr, "no es un número"},
        {"a CSV amount with a decimal point", SheetCell::ofText(QStringLiteral("1500.25")), Type::Amount, 15,
         point, "000000000150025", nullptr},
        {"a CSV amount with a decimal comma and thousands", SheetCell::ofText(QStringLiteral("1.500,25")),
         Type::Amount, 15, comma, "000000000150025", nullptr},
        {"a CSV amount with a decimal comma", SheetCell::ofText(QStringLiteral("1500,255")), Type::Amount, 15,
         comma, "000000000150026", nullptr},
        {"a point in a decimal-comma CSV is no decimal", SheetCell::ofText(QStringLiteral("1500.25")),
         Type::Amount, 15, comma, nullptr, "no es un número"},
        {"a comma in a decimal-point CSV", SheetCell::ofText(QStringLiteral("1,5")), Type::Rate, 5, point,
         nullptr, "no es un número"},
        {"an empty amount stays empty", SheetCell(), Type::Amount, 15, none, "", nullptr},
        {"a date cell", SheetCell::ofDate(march10), Type::Date, 8, none, "10032020", nullptr},
        {"a date cell past the year 9999", SheetCell::ofDate(QDate(65287, 2, 24)), Type::Date, 8, none,
         nullptr, "no es una fecha"},
        {"a date as the serial number of a workbook", SheetCell::ofNumber(43900), Type::Date, 8, none,
         "10032020", nullptr},
        {"a date typed day first", SheetCell::ofText(QStringLiteral("10/03/2020")), Type::Date, 8, none,
         "10032020", nullptr},
        {"a date typed day first without zeros", SheetCell::ofText(QStringLiteral("1/3/2020")), Type::Date, 8,
         none, "01032020", nullptr},
        {"a date typed year first", SheetCell::ofText(QStringLiteral("2020-03-10")), Type::Date, 8, none,
         "10032020", nullptr},
        {"a date typed as the record's digits", SheetCell::ofText(QStringLiteral("29022001")), Type::Date, 8,
         none, "29022001", nullptr},
        {"a typed date is judged by the record checks", SheetCell::ofText(QStringLiteral("31/04/2020")),
         Type::Date, 8, none, "31042020", nullptr},
        {"a text in a date column", SheetCell::ofText(QStringLiteral("ayer")), Type::Date, 8, none, nullptr,
         "\"ayer\" no es una fecha"},
        {"a name as typed", SheetCell::ofText(QStringLiteral(" ACME SA ")), Type::Text, 40, none, "ACME SA",
         nullptr},
        {"a number in a text column", SheetCell::ofNumber(12.5), Type::Text, 40, none, "12.5", nullptr},
        {"a name wider than its field", SheetCell::ofText(QString(41, u'A')), Type::Text, 40, none, nullptr,
         "tiene más de 40 caracteres"},
    };
    // The epoch 1899-12-30 is the day from which numeric date cells count, so the serial 43900
    // lands on 10 March 2020.
    for (const Case& c : cases) {
        const CellConversion::Field got =
            CellConversion::convert(c.cell, column(c.type, c.width), {c.textDecimal, QDate(1899, 12, 30)});
        // A converted field has to match exactly, padding included, and must carry no finding at
        // the same time.
        if (c.text) {
            EXPECT_EQ(got.text, QString::fromUtf8(c.text)) << c.name;
            EXPECT_EQ(got.finding, QString()) << c.name;
        } else {
            // Findings are only checked for the column prefix and a fragment, so any wording
            // around the fragment still passes.
            EXPECT_TRUE(got.finding.startsWith(QStringLiteral("Columna \"Columna\": "))) << c.name;
            EXPECT_TRUE(got.finding.contains(QString::fromUtf8(c.finding)))
                << c.name << ": " << got.finding.toStdString();
        }
    }
}

// scaled moves the decimal point by the given number of places and rounds half up on the digits
// themselves: "0.005" gives "1" but "0.004" gives "0", and "9.995" carries into "1000". The
// 20-digit case is longer than a double can hold exactly, which shows the arithmetic works on
// strings. Leading zeros are dropped, so "007.10" gives "710".
TEST(CellConversion, DecimalsScaleWithoutFloatingPoint) {
    const struct {
        const char* decimal;
        int places;
        const char* units;
    } cases[] = {
        {"0", 2, "0"},
        {"1500", 2, "150000"},
        {"0.005", 2, "1"},
        {"0.004", 2, "0"},
        {"9.995", 2, "1000"},
        {"99.999", 2, "10000"},
        {"12345678901234567890.125", 2, "1234567890123456789013"},
        {"007.10", 2, "710"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CellConversion::scaled(QString::fromLatin1(c.decimal), c.places),
                  QString::fromLatin1(c.units))
            << c.decimal;
    // Only plain digits, with at most one point that has digits on both sides, are accepted. Empty
    // text, a bare fraction or a bare integer part with a point, an exponent, a sign, a comma and
    // leading spaces all give nullopt.
    for (const char* bad : {"", ".5", "1.", "1e5", "-1", "1,5", " 1"})
        EXPECT_EQ(CellConversion::scaled(QString::fromLatin1(bad), 2), std::nullopt) << bad;
    // shortestDecimal writes a double as its shortest decimal text, and it writes 1e21 out in full
    // digits with no exponent.
    EXPECT_EQ(CellConversion::shortestDecimal(0.1), QStringLiteral("0.1"));
    EXPECT_EQ(CellConversion::shortestDecimal(1e21), QStringLiteral("1000000000000000000000"));
}

}  // namespace
