/*
 * Table-driven tests of the text helpers: padding and cutting fields, replacing accented
 * characters, cleaning free text, converting dates, checking for digits or empty values, finding a
 * code in a list and composing the status-bar text. Each test lists inputs beside expected outputs
 * and loops over them, streaming the inputs with every failure so the failing row can be told
 * apart.
 */
#include "shell/TextRules.h"
#include "startup/ContextoTrabajo.h"

#include <gtest/gtest.h>

namespace {

// Comparing std::string values makes gtest print both texts readably when they differ.
std::string s(const QString& text) {
    return text.toStdString();
}

}  // namespace

TEST(TextRules, AjustoTextoPadsOrCuts) {
    struct Case {
        QString text;
        int width;
        QString expected;
    };
    // Text is padded on the right with blanks or cut from the right: "abc" at width 5 gains two
    // blanks, at width 2 becomes "ab"; a null text gives only blanks and width 0 gives an empty
    // text.
    const Case cases[] = {
        {QStringLiteral("abc"), 5, QStringLiteral("abc  ")},
        {QStringLiteral("abc"), 2, QStringLiteral("ab")},
        {QStringLiteral("abc"), 3, QStringLiteral("abc")},
        {QString(), 3, QStringLiteral("   ")},
        {QStringLiteral("abc"), 0, QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(s(AjustoTexto(c.text, c.width)), s(c.expected)) << s(c.text) << " / " << c.width;
}

TEST(TextRules, RellenoCampoFillsOnTheSideTheFlagSays) {
    struct Case {
        QString text;
        int width;
        QString side;
        QString expected;
    };
    // Side "1" puts the fill on the left, so "123" at width 8 gives "00000123"; "0", null and
    // empty put it on the right. A text that is too long keeps its first characters even when
    // filled on the left, and an empty or null text becomes blanks rather than the fill character.
    const Case cases[] = {
        {QStringLiteral("123"), 8, QStringLiteral("1"), QStringLiteral("00000123")},
        {QStringLiteral("123"), 8, QStringLiteral("0"), QStringLiteral("12300000")},
        {QStringLiteral("123"), 8, QString(), QStringLiteral("12300000")},
        {QStringLiteral("123"), 8, QStringLiteral(""), QStringLiteral("12300000")},
        {QStringLiteral("123"), 3, QStringLiteral("1"), QStringLiteral("123")},
        {QStringLiteral(""), 4, QStringLiteral("1"), QStringLiteral("    ")},
        {QString(), 4, QStringLiteral("1"), QStringLiteral("    ")},
        {QStringLiteral("1234567890"), 8, QStringLiteral("1"), QStringLiteral("12345678")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(s(RellenoCampo(c.text, c.width, QLatin1Char('0'), c.side)), s(c.expected))
            << s(c.text) << " / " << c.width << " / side " << s(c.side);
    }
}

TEST(TextRules, ReemplazoCaracterFollowsTheSubstitutionTable) {
    struct Row {
        QString inputs;
        char expected;
    };
    // Every character of a row's text must map to that row's letter; the vowel rows cover acute,
    // diaeresis and grave marks in both cases.
    const Row rows[] = {
        {QStringLiteral("ÁÄÀ"), 'A'},
        {QStringLiteral("ÉËÈ"), 'E'},
        {QStringLiteral("ÍÏÌ"), 'I'},
        {QStringLiteral("ÓÖÒ"), 'O'},
        {QStringLiteral("ÚÜÙ"), 'U'},
        {QStringLiteral("áäà"), 'a'},
        {QStringLiteral("éëè"), 'e'},
        {QStringLiteral("íïì"), 'i'},
        {QStringLiteral("óöò"), 'o'},
        {QStringLiteral("úüù"), 'u'},
        {QStringLiteral("Ñ¥"), 'N'},
        {QStringLiteral("ñ¤"), 'n'},
        // Anything else, letters with other marks and plain letters included, becomes a blank.
        {QStringLiteral("-.,/ çÂâ€A1"), ' '},
    };
    for (const Row& row : rows) {
        for (QChar c : row.inputs)
            EXPECT_EQ(ReemplazoCaracter(c), QLatin1Char(row.expected)) << s(QString(c));
    }
}

TEST(TextRules, LimpioTextoKeepsLettersAndDigitsAndFoldsTheRest) {
    struct Case {
        QString text;
        QString expected;
    };
    // Letters and digits stay, marked letters fold through the substitution table and the rest
    // become blanks: "Ñandú-Pérez.ñ 12" gives "Nandu Perez n 12". A null text gives one blank
    // while an empty text stays empty, so the two are not interchangeable for callers.
    const Case cases[] = {
        {QStringLiteral("Ñandú-Pérez.ñ 12"), QStringLiteral("Nandu Perez n 12")},
        {QStringLiteral("ÁÉÍÓÚ"), QStringLiteral("AEIOU")},
        {QString(), QStringLiteral(" ")},
        {QStringLiteral(""), QStringLiteral("")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(s(LimpioTexto(c.text)), s(c.expected)) << s(c.text);
}

TEST(TextRules, DateConversions) {
    struct Case {
        QString date;
        QString sinBarras;
        QString invertidaConBarras;
    };
    // FechaSinBarras drops the slashes of a full dd/mm/yyyy text (the short "1/5/2020" below comes
    // back unchanged) and turns blank text into an empty one. FechaInvertida with true reads the
    // text as if it had slashes, so the plain "12052020" comes out as "20205212", while with false
    // it gives "20200512". Blank, empty or null dates give eight zeros.
    const Case cases[] = {
        {QStringLiteral("12/05/2020"), QStringLiteral("12052020"), QStringLiteral("20200512")},
        {QStringLiteral("12052020"), QStringLiteral("12052020"), QStringLiteral("20205212")},
        {QStringLiteral(""), QStringLiteral(""), QStringLiteral("00000000")},
        {QStringLiteral("   "), QStringLiteral(""), QStringLiteral("00000000")},
        {QString(), QStringLiteral(""), QStringLiteral("00000000")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(s(FechaSinBarras(c.date)), s(c.sinBarras)) << s(c.date);
        EXPECT_EQ(s(FechaInvertida(c.date, true)), s(c.invertidaConBarras)) << s(c.date);
    }
    EXPECT_EQ(s(FechaSinBarras(QStringLiteral("1/5/2020"))), "1/5/2020");
    EXPECT_EQ(s(FechaInvertida(QStringLiteral("12052020"), false)), "20200512");
    EXPECT_EQ(s(FechaInvertida(QStringLiteral("  "), false)), "00000000");
}

TEST(TextRules, SoloDigitosAndCampoVacio) {
    struct Digits {
        QString text;
        bool expected;
    };
    // Only ASCII digits count and the text must not be empty; a sign, a blank, a letter or a digit
    // of another script makes the result false.
    const Digits digits[] = {
        {QStringLiteral(""), false},       {QString(), false},
        {QStringLiteral("0"), true},       {QStringLiteral("1 2"), false},
        {QStringLiteral("12a"), false},    {QStringLiteral("-1"), false},
        {QStringLiteral("\u0663"), false},  // a digit of another script
    };
    for (const Digits& c : digits)
        EXPECT_EQ(SoloDigitos(c.text), c.expected) << s(c.text);

    struct Empty {
        QVariant value;
        bool expected;
    };
    // A null variant, a null or blank-only string and a typed null double count as empty; the text
    // "0" and the integer 0 do not.
    const Empty values[] = {
        {QVariant(), true},
        {QVariant(QString()), true},
        {QStringLiteral("   "), true},
        {QStringLiteral("0"), false},
        {QStringLiteral(" a "), false},
        {QVariant(0), false},
        {QVariant(QMetaType::fromType<double>()), true},  // a database null
    };
    for (const Empty& c : values)
        EXPECT_EQ(CampoVacio(c.value), c.expected) << s(c.value.toString());
}

TEST(TextRules, IndexOfCodeComparesTheFirstNCharactersTrimmed) {
    const QStringList entries = {QStringLiteral("1 -Uno"), QStringLiteral("30-Treinta"),
                                 QStringLiteral("3 -Tres")};
    struct Case {
        QString code;
        int n;
        int expected;
    };
    // The code and the first n characters of each entry are both trimmed before comparing: " 3 "
    // with n = 2 matches "3 " at index 2, "30" matches index 1, "1" with n = 2 matches "1 " at
    // index 0, and a miss returns -1.
    const Case cases[] = {
        {QStringLiteral("3"), 1, 1},  {QStringLiteral("3"), 2, 2},  {QStringLiteral(" 3 "), 2, 2},
        {QStringLiteral("30"), 2, 1}, {QStringLiteral("9"), 2, -1}, {QStringLiteral("1"), 2, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(indexOfCode(entries, c.code, c.n), c.expected) << s(c.code) << " / " << c.n;
}

TEST(TextRules, StatusTextShowsTheTaxpayerAndTheActiveApplication) {
    ContextoTrabajo context;
    context.CuitInformante = 20123456789.0;
    context.ApynInformante = QStringLiteral("GOMEZ JUAN CARLOS Y ASOCIADOS SRL");
    // Mode 1 shows only the waiting text, whatever the context holds.
    EXPECT_EQ(s(statusText(1, context)), "Aguarde un momento por favor ...");
    // Before any application is selected the file number and the resolution are empty.
    EXPECT_EQ(s(statusText(2, context)),
              "INFORMANTE ACTIVO: 20-12345678-9 GOMEZ JUAN CARLOS Y ASOCI / REGIMEN :  / RG MINISTERIAL: ");
    context.NroExpedienteActivo = QStringLiteral("S0100001232020");
    context.RgMEPActivo = QStringLiteral("01232020");
    // CuitInformante is shown with dashes and the name is cut to its first 25 characters, "GOMEZ
    // JUAN CARLOS Y ASOCI"; modes 2 and 0 use the same layout.
    EXPECT_EQ(s(statusText(0, context)),
              "INFORMANTE ACTIVO: 20-12345678-9 GOMEZ JUAN CARLOS Y ASOCI / REGIMEN : S0100001232020 / RG "
              "MINISTERIAL: 01232020");
}
