/*
 * Checks the identifier rules first as plain functions over text, then through the lookups against
 * a temporary program folder's reference and host databases. The CUIT cases fix the modulus-eleven
 * rule and show that a host exception lookup is asked only after that rule fails. The dispatch
 * cases fix the sum-of-codes letter, its substitutes and the digit alternative, which
 * checkDispatchCharacter picks by the sixteenth character. The fixture tests need the reference
 * database file in the folder, and the last one removes it to turn a lookup into a failure.
 */
#include "operations/IdentifierChecks.h"

#include "operations/IdentifierLookups.h"
#include "storage/HostWriter.h"
#include "storage/ReferenceData.h"
#include "support/Succeeded.h"
#include "support/TempProgramFolder.h"

#include <QFile>
#include <QList>

#include <gtest/gtest.h>

using namespace IdentifierChecks;

namespace {

// Takes the text by value, so replace changes only this copy; each middle dot (U+00B7) becomes one
// blank, which lets the dispatch cases show their blanks.
QString blanksFromDots(QString text) {
    return text.replace(QChar(0x00B7), QLatin1Char(' '));
}

}  // namespace

TEST(VerificoCuit, ModulusElevenWithTheCheckDigitAtWeightOne) {
    struct Case {
        const char* cuit;
        bool valid;
    };
    // A number passes when its weighted digits, with the check digit at weight one, sum to a
    // multiple of 11: 148 + 6 = 154 is 14 x 11, while 20000000002 sums to 12. Any length other
    // than eleven, a dash or a leading blank refuses the text outright.
    const Case cases[] = {
        {"20000000001", true},   // 2x5 + 1x1 = 11
        {"20123456786", true},   // 148 + 6 = 154
        {"33500000002", true},   // the agency's own CUIT
        {"20000000002", false},  // 12
        {"20123456787", false},
        {"", false},
        {"0", false},
        {"00000000000", false},   // sum 0 but value 0
        {"2012345678", false},    // short
        {"201234567860", false},  // long
        {"2012345678A", false},
        {"20-12345678-6", false},
        {" 20123456786", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VerificoCuit(QString::fromLatin1(c.cuit)), c.valid) << c.cuit;
    // Digits outside ASCII are not digits of a CUIT.
    EXPECT_FALSE(VerificoCuit(QStringLiteral("2012345678\u0666")));
}

TEST(VerificoCuit, AsksTheHostExceptionsOnlyWhenTheModulusTestFails) {
    QList<qint64> asked;
    // Records each number it is asked about and lists only 20000000002, so the final check of
    // asked shows which calls reached the lookup.
    const CuitExceptionLookup hostListsIt = [&](qint64 number) {
        asked << number;
        return number == 20000000002;
    };
    EXPECT_TRUE(VerificoCuit(QStringLiteral("20000000002"), hostListsIt));
    EXPECT_FALSE(VerificoCuit(QStringLiteral("20000000003"), hostListsIt));
    EXPECT_TRUE(VerificoCuit(QStringLiteral("20000000001"), hostListsIt));
    EXPECT_FALSE(VerificoCuit(QStringLiteral("00000000000"), hostListsIt));
    EXPECT_FALSE(VerificoCuit(QString(), hostListsIt));
    EXPECT_FALSE(VerificoCuit(QStringLiteral("0"), hostListsIt));
    // Only the two well-formed numbers that fail the modulus reach the lookup, in call order; the
    // passing number and the three malformed or empty texts never do.
    EXPECT_EQ(asked, (QList<qint64>{20000000002, 20000000003}));

    // Listed by number: leading zeros of the text do not matter.
    asked.clear();
    // The lookup gets the parsed qint64, so "05000000003" is asked about as 5000000003 and, not
    // being listed, is refused.
    EXPECT_FALSE(VerificoCuit(QStringLiteral("05000000003"), hostListsIt));
    EXPECT_EQ(asked, QList<qint64>{5000000003});
}

TEST(EsCuitPais, OnlyTheFirstCharacterCounts) {
    EXPECT_TRUE(EsCuitPais(QStringLiteral("50000000016")));
    EXPECT_TRUE(EsCuitPais(QStringLiteral("5")));
    EXPECT_FALSE(EsCuitPais(QStringLiteral("20000000001")));
    EXPECT_FALSE(EsCuitPais(QStringLiteral(" 50000000016")));
    EXPECT_FALSE(EsCuitPais(QString()));
}

TEST(VerificoLetraDespacho, WorkedExamplesShiftAndSubstitutions) {
    struct Case {
        const char* first15;  // a middle dot stands for a blank
        const char* letter;
        bool valid;
    };
    // The letter comes from the sum of the fifteen character codes modulo 23: 08073IC05001234 sums
    // to 797, remainder 15, and 65 + 15 is P; the TR case sums to 786, remainder 4, giving E. In
    // the MANE cases the code is 66 + r, so 827 (r = 22) expects X, not W. Remainders 8, 14 and 16
    // (I, O, Q, sums 790, 796 and 798) also accept X, Y and Z in turn.
    const Case cases[] = {
        {"08073IC05001234", "P", true},
        {"08073IC05001234", "O", false},
        {"08073TR\u00B7\u00B7001234", "E", true},  // blanks count 32 each
        {"08073TR\u00B7\u00B7001234", "D", false},
        {"08001MANE000001", "X", true},   // 66 + 22
        {"08001MANE000001", "W", false},  // the unshifted letter
        {"08001MANE000000", "W", true},   // 66 + 21
        // Each substitute only for its own letter.
        {"08073IC05001200", "I", true},
        {"08073IC05001200", "X", true},
        {"08073IC05001200", "Y", false},
        {"08073IC05001200", "Z", false},
        {"08073IC05001233", "O", true},
        {"08073IC05001233", "Y", true},
        {"08073IC05001233", "X", false},
        {"08073IC05001233", "Z", false},
        {"08073IC05001235", "Q", true},
        {"08073IC05001235", "Z", true},
        {"08073IC05001235", "X", false},
        {"08073IC05001235", "Y", false},
        {"08073IC05001234", "Z", false},  // expected P: no substitute
        {"08073IC05001234", "p", false},
        {"08073IC05001234", "", false},
        {"08073IC05001234", "PP", false},
        {"08073IC0500123", "P", false},    // 14 characters
        {"08073IC050012345", "P", false},  // 16 characters
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VerificoLetraDespacho(blanksFromDots(QString::fromUtf8(c.first15)),
                                        QString::fromLatin1(c.letter)),
                  c.valid)
            << c.first15 << " " << c.letter;
    }
}

TEST(VerificoLetraDespacho, UsesTheWindows1252CodesAndRefusesWhatItCannotHold) {
    // "Ñ" is 209 and "€" is 128 in Windows-1252: replacing a "0" (48) by them adds 161 and 80.
    const QString base = QStringLiteral("08073IC05001234");           // expected P (r = 15)
    const QString withEnye = QStringLiteral("\u00D18073IC05001234");  // 958, r = 15: still P
    const QString withEuro = QStringLiteral("\u20AC8073IC05001234");  // 877, r = 3: D
    EXPECT_TRUE(VerificoLetraDespacho(base, QStringLiteral("P")));
    EXPECT_TRUE(VerificoLetraDespacho(withEnye, QStringLiteral("P")));
    EXPECT_TRUE(VerificoLetraDespacho(withEuro, QStringLiteral("D")));
    // Ω has no Windows-1252 code, and neither has U+0080, since that encoding puts the euro at
    // byte 128; both texts are refused instead of being summed.
    EXPECT_FALSE(VerificoLetraDespacho(QStringLiteral("\u03A98073IC05001234"), QStringLiteral("P")));
    EXPECT_FALSE(VerificoLetraDespacho(QStringLiteral("\u00808073IC05001234"), QStringLiteral("P")));
}

TEST(VerificoDigitoDespacho, WorkedExamplesAndMalformedInput) {
    struct Case {
        const char* digits;
        const char* check;
        bool valid;
    };
    // The digit is ten minus the last digit of the check's sum: 113 gives 10 - 3 = 7, and 110
    // would give 10, which is written 0. Anything but eleven digits and one check digit is
    // refused.
    const Case cases[] = {
        {"07308001235", "7", true},                                // sum 113
        {"07308001235", "3", false},  {"07308001234", "0", true},  // sum 110: 0, never 10
        {"07308001234", "1", false},  {"07308001235", "A", false}, {"07308001235", "", false},
        {"07308001235", "77", false}, {"0730800123", "7", false},  {"0730800123X", "7", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VerificoDigitoDespacho(QString::fromLatin1(c.digits), QString::fromLatin1(c.check)),
                  c.valid)
            << c.digits << " " << c.check;
}

TEST(DispatchCheckCharacter, LetterOrDigitByTheSixteenthCharacter) {
    struct Case {
        const char* number;
        bool valid;
    };
    // The digits checked are office, year and number, so 08073IC050012357 is checked as
    // 07308001235 (sum 113, digit 7) and 08073IC050012340 as 07308001234 (sum 110, digit 0); a
    // letter in place sixteen takes the letter check.
    const Case cases[] = {
        {"08073IC05001234P", true},   {"08073IC05001235Z", true},
        {"08073TR  001234E", true},   {"08073IC050012357", true},  // office 073, year 08, number 001235
        {"08073IC050012340", true},   {"08073IC050012341", false},
        {"08073IC05001234p", false},  // callers upper-case first
        {"08073IC05001234#", false},  {"08073IC05001234", false},
        {"08073IC05001234PP", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(checkDispatchCharacter(QString::fromLatin1(c.number)), c.valid) << c.number;
}

TEST(VerificoPosicionArancelaria, WorkedExampleAndTheAlphabetWithoutIOS) {
    EXPECT_TRUE(VerificoPosicionArancelaria(QStringLiteral("84713012000"), QStringLiteral("B")));
    EXPECT_FALSE(VerificoPosicionArancelaria(QStringLiteral("84713012000"), QStringLiteral("A")));
    EXPECT_FALSE(VerificoPosicionArancelaria(QStringLiteral("84713012000"), QStringLiteral("b")));
    EXPECT_TRUE(VerificoPosicionArancelaria(QStringLiteral("00000000000"), QStringLiteral("A")));  // r = 0

    // Over every remainder exactly one letter is accepted, and never I, O or S.
    QString seen;
    // With I, O and S left out 23 letters remain, and the loop feeds 23 numbers, 0 to 22 in the
    // last two places, each tried with every letter.
    for (int n = 0; n < 23; ++n) {
        // Pads n to two digits, so 7 gives 00000000007 and each input stays eleven digits long.
        const QString first11 = QStringLiteral("000000000%1").arg(n, 2, 10, QLatin1Char('0'));
        QString accepted;
        for (char c = 'A'; c <= 'Z'; ++c) {
            if (VerificoPosicionArancelaria(first11, QString(QLatin1Char(c))))
                accepted += QLatin1Char(c);
        }
        ASSERT_EQ(accepted.size(), 1) << first11.toStdString();
        seen += accepted;
    }
    EXPECT_FALSE(seen.contains(QLatin1Char('I')) || seen.contains(QLatin1Char('O')) ||
                 seen.contains(QLatin1Char('S')));

    // Ten digits, twelve digits, a dot and a blank: each is refused even with the letter the
    // well-formed number takes.
    for (const char* malformed : {"8471301200", "847130120000", "8471.301200", "847130120 0"})
        EXPECT_FALSE(VerificoPosicionArancelaria(QString::fromLatin1(malformed), QStringLiteral("B")))
            << malformed;
    EXPECT_FALSE(VerificoPosicionArancelaria(QStringLiteral("84713012000"), QString()));
}

// folder is declared before reference, so it is built first and its path and password exist when
// reference opens them.
class IdentifierLookupsTest : public ::testing::Test {
  protected:
    TempProgramFolder folder;
    ReferenceData reference{folder.path(), folder.settings().databasePassword};
};

TEST_F(IdentifierLookupsTest, HostExceptionListsWhenTheSystemDatabaseExists) {
    // The lookup is made before the host database exists and still sees the rows written later, so
    // it does not settle on the missing database when it is made.
    const CuitExceptionLookup host =
        hostCuitExceptions(folder.hostFolder(), folder.settings().databasePassword);
    // No host system database: the modulus test alone.
    EXPECT_TRUE(VerificoCuit(QStringLiteral("20000000001"), host));
    EXPECT_FALSE(VerificoCuit(QStringLiteral("20000000002"), host));

    HostWriter writer = folder.host();
    ASSERT_TRUE(succeeded(writer.addCuitException(20000000002)));
    ASSERT_TRUE(succeeded(writer.addCountryCuit(50000000003, QStringLiteral("PAIS"))));
    EXPECT_TRUE(VerificoCuit(QStringLiteral("20000000002"), host));
    // 50000000003 fails the modulus (5 x 5 + 3 = 28), so only the host's country list lets it
    // through.
    EXPECT_TRUE(VerificoCuit(QStringLiteral("50000000003"), host));
    EXPECT_FALSE(VerificoCuit(QStringLiteral("20000000003"), host));
}

TEST_F(IdentifierLookupsTest, ReferenceCodesAsTheDispatchNumberCarriesThem) {
    struct Case {
        const char* what;
        Outcome<bool> answer;
        bool found;
    };
    // Each answer is an Outcome: ok() tells that the read worked, value() whether the code was
    // found. The office is found only as its three digits, and a two-letter destination with or
    // without the blanks that pad it to four.
    const Case cases[] = {
        {"customs 073", BuscoAduana(reference, QStringLiteral("073")), true},
        {"customs 73", BuscoAduana(reference, QStringLiteral("73")), false},
        {"TR filled with blanks to four", BuscoDestinacion(reference, QStringLiteral("TR")), true},
        {"TR padded", BuscoDestinacion(reference, QStringLiteral("TR  ")), true},
        {"MANE", BuscoDestinacion(reference, QStringLiteral("MANE")), true},
        {"XX", BuscoDestinacion(reference, QStringLiteral("XX")), false},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(c.answer.ok()) << c.what << ": " << c.answer.message().toStdString();
        EXPECT_EQ(c.answer.value(), c.found) << c.what;
    }

    const Outcome<ReferenceData::Voucher> factura = BuscoComprobante(reference, QStringLiteral("01"));
    const Outcome<ReferenceData::Voucher> credito = BuscoComprobante(reference, QStringLiteral("03"));
    const Outcome<ReferenceData::Voucher> missing = BuscoComprobante(reference, QStringLiteral("98"));
    ASSERT_TRUE(factura.ok() && credito.ok() && missing.ok());
    EXPECT_TRUE(factura->found && factura->sumaResta);
    EXPECT_TRUE(credito->found && !credito->sumaResta);
    EXPECT_FALSE(missing->found);
}

TEST_F(IdentifierLookupsTest, WholeDispatchNumber) {
    struct Case {
        const char* number;
        bool valid;
    };
    // Each case reads the reference data, so ok() must hold whatever the verdict; a false value
    // means the number itself was refused.
    const Case cases[] = {
        {"08073IC05001234P", true},   // check letter
        {"08073IC050012357", true},   // check digit
        {"08073TR  001234E", true},   // two-letter destination type
        {"08001MANE000001X", true},   // manifest
        {"08073IC05001234Q", false},  // wrong letter
        {"08099IC05001234P", false},  // unknown customs office
        {"08073XX  001234P", false},  // unknown destination
        {"08073IC05000000P", false},  // registration number zero
        {"0A073IC05001234P", false},  // year not digits
        {"08073IC05001234", false},   // short
    };
    for (const Case& c : cases) {
        const Outcome<bool> check = checkDispatchNumber(reference, QString::fromLatin1(c.number));
        ASSERT_TRUE(check.ok()) << check.message().toStdString();
        EXPECT_EQ(check.value(), c.valid) << c.number;
    }

    // Without this file the same valid number comes back as a failure, not as false.
    QFile::remove(folder.file(QStringLiteral("SI010000.MDB")));
    const Outcome<bool> unreadable = checkDispatchNumber(reference, QStringLiteral("08073IC05001234P"));
    EXPECT_TRUE(unreadable.failed());
}
