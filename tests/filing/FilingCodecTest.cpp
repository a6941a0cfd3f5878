/*
 * Pins down the byte-level pieces of the filing file: Windows-1252 encoding with one byte per
 * UTF-16 unit, the record scrambling and its inverse, the fixed-width field formatters of
 * FilingFields and the six-digit verification number. Each test checks fixed inputs against fixed
 * bytes or properties, so a change in any of these pieces shows up here.
 */
#include "filing/FilingCodec.h"
#include "filing/FilingFields.h"
#include "platform/VerificationNumber.h"
#include "platform/Windows1252.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {

TEST(FilingCodecTest, EncodesOneByteForEveryCharacter) {
    struct Case {
        const char16_t* text;
        QByteArray bytes;
    };
    // Characters outside the code page become '?'. An emoji is two UTF-16 units and so becomes two
    // '?'. Tab, CR, LF and DEL each become a space.
    const Case cases[] = {
        {u"Ñandú €", QByteArray("\xD1"
                                "and\xFA \x80")},
        {u"Łódź", QByteArray("?\xF3"
                             "d?")},                // outside the code page
        {u"a\U0001F642b", QByteArray("a??b")},      // one byte per UTF-16 unit
        {u"a\tb\r\nc\x7F", QByteArray("a b  c ")},  // nothing that could end a line
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(Windows1252::encode(text), c.bytes) << text.toStdString();
        // One byte per unit keeps a field's width in characters equal to its width in bytes.
        EXPECT_EQ(Windows1252::encode(text).size(), text.size());
    }
    // Every character of the code page comes back.
    QByteArray all;
    for (int code = 0x20; code <= 0xFF; ++code) {
        // DEL and the five codes left unassigned in Windows-1252 are left out, since they cannot
        // come back through decode and encode.
        if (code != 0x7F && code != 0x81 && code != 0x8D && code != 0x8F && code != 0x90 && code != 0x9D)
            all += char(code);
    }
    EXPECT_EQ(Windows1252::encode(Windows1252::decode(all)), all);
}

TEST(FilingCodecTest, ScramblingIsItsOwnInverseAndNeverMakesALineEnd) {
    QByteArray record;
    for (int code = 0x20; code <= 0xFF; ++code)
        record += char(code);
    record += record;  // every byte at an odd and at an even position
    // The scrambled record must keep its length, differ from the input, contain no CR or LF, and
    // unmask back to the input.
    const QByteArray scrambled = FilingCodec::EnmascaroRegistro(record);
    EXPECT_EQ(scrambled.size(), record.size());
    EXPECT_NE(scrambled, record);
    EXPECT_FALSE(scrambled.contains('\r'));
    EXPECT_FALSE(scrambled.contains('\n'));
    EXPECT_EQ(FilingCodec::unmaskRecord(scrambled), record);
    // The same byte comes out as 'V' in the first position and 'J' in the second, so the mask
    // depends on the position in the record.
    EXPECT_EQ(FilingCodec::EnmascaroRegistro("AA"), QByteArray("VJ")) << "the masks are fixed";
}

TEST(FilingFieldsTest, NumbersAmountsAndRates) {
    using namespace FilingFields;
    struct Case {
        QString actual;
        const char* expected;
    };
    // Worked numbers: A15 keeps two implied decimals and drops the sign, so 7.25 gives 725 and
    // -200 gives 20000, while null or non-numeric give zeros. Z rounds half away from zero, the
    // minus takes one of the places, and 10000 overflows width 4 rather than being cut. TIfNumeric
    // blanks non-numeric text. C strips accents and turns comma and dots into spaces, padding to
    // the width.
    const Case cases[] = {
        {A15(7.25), "000000000000725"},
        {A15(-200.0), "000000000020000"},
        {A15(QVariant()), "000000000000000"},
        {A15(QStringLiteral("x")), "000000000000000"},
        {R5(33.33), "03333"},
        {R5(100.0), "10000"},
        {R5(QVariant()), "00000"},
        {Z(7.25, 17), "00000000000000007"},
        {Z(7.5, 4), "0008"},
        {Z(-7.5, 4), "-008"},
        {Z(10000.0, 4), "10000"},
        {Z(QStringLiteral(" 05112006 "), 8), "05112006"},
        {Z(QStringLiteral("S/N"), 2), "00"},
        {TIfNumeric(QStringLiteral("3"), 5), "3    "},
        {TIfNumeric(QStringLiteral("B"), 5), "     "},
        {C(QStringLiteral("Señor Ñandú, S.A."), 20), "Senor Nandu  S A    "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.actual.toStdString(), c.expected);
}

TEST(VerificationNumberTest, IsAFixedFunctionOfTheFourTextsGivingSixDigits) {
    const QString first = VerificationNumber::GeneroVerificador(
        QStringLiteral("30-71111111-0"), QStringLiteral("00S0100001232020001220200"),
        QStringLiteral("1235,5"), QStringLiteral("143015"));
    EXPECT_EQ(first, VerificationNumber::GeneroVerificador(
                         QStringLiteral("30-71111111-0"), QStringLiteral("00S0100001232020001220200"),
                         QStringLiteral("1235,5"), QStringLiteral("143015")));
    QSet<QString> numbers{first};
    // The fourth text varies over 200 values. Each result must have six characters and never be
    // 000000, and more than 190 of them must be distinct.
    for (int second = 0; second < 200; ++second) {
        const QString number = VerificationNumber::GeneroVerificador(
            QStringLiteral("30-71111111-0"), QStringLiteral("00S0100001232020001220200"),
            QStringLiteral("1235,5"), QStringLiteral("1430%1").arg(second, 2, 10, QLatin1Char('0')));
        EXPECT_EQ(number.size(), 6);
        EXPECT_NE(number, QStringLiteral("000000"));
        numbers << number;
    }
    EXPECT_GT(numbers.size(), 190) << "another second gives another number";
}

}  // namespace
