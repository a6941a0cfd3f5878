/*
 * Tests of the plain helpers the start-up sequence uses: reading the CUIT from the command line,
 * joining the domicile columns, formatting the closing month and a dashed CUIT, choosing number
 * separators from the locale and rebuilding the command-line text from the arguments.
 */
#include "startup/StartupRules.h"

#include <QVariant>

#include <gtest/gtest.h>

TEST(CuitDeComando, TakesTheDigitsOfADashedOrPlainCuit) {
    struct Case {
        const char* commandLine;
        const char* cuit;
    };
    // A dashed CUIT or eleven plain digits give the eleven digits, and each failing case here
    // gives a single blank. A blank after a plain CUIT makes it fail, while text after a dashed
    // one is ignored.
    const Case cases[] = {
        {"20-12345678-6", "20123456786"},
        {"20123456786", "20123456786"},
        {"20-12345678-6 y algo más", "20123456786"},  // past the 13th character nothing counts
        {"20-12345678-6X", "20123456786"},
        {"2012345678-6", " "},  // no dash at the third position: the text itself, not all digits
        {"20-ABCDEFGH-6", " "},
        {"CUIT", " "},
        {"20123456786 ", " "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CuitDeComando(QString::fromUtf8(c.commandLine)), QString::fromUtf8(c.cuit))
            << c.commandLine;
}

TEST(joinedDomicile, KeepsTheBlanksThatFollowEmptyColumns) {
    // The twelve columns are joined with one blank each and two between the tenth and the
    // eleventh; empty columns still add their blank. Here "123" and "Rosario" end up eight blanks
    // apart and three blanks end the text.
    QStringList onlyStreetNumberAndLocality(12);
    onlyStreetNumberAndLocality[0] = QStringLiteral("Mitre");
    onlyStreetNumberAndLocality[1] = QStringLiteral("123");
    onlyStreetNumberAndLocality[9] = QStringLiteral("Rosario");
    EXPECT_EQ(joinedDomicile(onlyStreetNumberAndLocality), QStringLiteral("Mitre 123        Rosario   "));

    const QStringList all = {QStringLiteral("C"), QStringLiteral("N"),  QStringLiteral("S"),
                             QStringLiteral("T"), QStringLiteral("P"),  QStringLiteral("D"),
                             QStringLiteral("M"), QStringLiteral("B"),  QStringLiteral("TB"),
                             QStringLiteral("L"), QStringLiteral("CP"), QStringLiteral("PR")};
    EXPECT_EQ(joinedDomicile(all), QStringLiteral("C N S T P D M B TB L  CP PR"));
}

TEST(closingMonthOf, FormatsTwoDigitsAndLeavesNonNumbersEmpty) {
    // Numbers, given as int or as text, get two digits; null and non-numeric values give an empty
    // text.
    EXPECT_EQ(closingMonthOf(QVariant(3)), QStringLiteral("03"));
    EXPECT_EQ(closingMonthOf(QVariant(QStringLiteral("12"))), QStringLiteral("12"));
    EXPECT_EQ(closingMonthOf(QVariant()), QString());
    EXPECT_EQ(closingMonthOf(QVariant(QStringLiteral("dic"))), QString());
}

TEST(dashedCuit, ShowsElevenDigitsWithTheirDashes) {
    EXPECT_EQ(dashedCuit(20123456786.0), QStringLiteral("20-12345678-6"));
    // The value is padded with zeros to eleven digits before the dashes go in: 123 becomes
    // 00000000123, shown as "00-00000012-3".
    EXPECT_EQ(dashedCuit(123.0), QStringLiteral("00-00000012-3"));
}

TEST(separatorsOf, FollowTheDecimalSeparatorOfTheLocale) {
    struct Case {
        QLocale locale;
        QChar decimal;
        QChar miles;
    };
    // In each case the thousands separator is whichever of comma and period the decimal separator
    // is not; Mexican Spanish uses a period for decimals, unlike the Argentine locale.
    const Case cases[] = {
        {QLocale(QLocale::Spanish, QLocale::Argentina), QLatin1Char(','), QLatin1Char('.')},
        {QLocale(QLocale::German, QLocale::Germany), QLatin1Char(','), QLatin1Char('.')},
        {QLocale(QLocale::English, QLocale::UnitedStates), QLatin1Char('.'), QLatin1Char(',')},
        {QLocale(QLocale::Spanish, QLocale::Mexico), QLatin1Char('.'), QLatin1Char(',')},
    };
    for (const Case& c : cases) {
        const Separators s = separatorsOf(c.locale);
        EXPECT_EQ(s.decimal, c.decimal) << c.locale.name().toStdString();
        EXPECT_EQ(s.thousands, c.miles) << c.locale.name().toStdString();
    }
}

TEST(commandLineText, JoinsTheArgumentsAfterTheProgramName) {
    // The first argument is the program name and is dropped; the rest are joined with one blank.
    EXPECT_EQ(commandLineText({QStringLiteral("Ley48217G")}), QString());
    EXPECT_EQ(
        commandLineText({QStringLiteral("Ley48217G"), QStringLiteral("20-12345678-6"), QStringLiteral("x")}),
        QStringLiteral("20-12345678-6 x"));
}
