/*
 * Yes/no check-digit tests for a CUIT, a dispatch number and a tariff position, each computed from
 * a weighted or plain sum of character codes. Malformed input, such as the wrong length,
 * non-digits, or a character outside the code page, gives false rather than an error. A dispatch
 * number's 16th character chooses the test: a letter uses the code-page sum modulo 23, and
 * anything else uses a weighted digit sum modulo 10. The CUIT test asks the optional exception
 * lookup only when the modulus test fails.
 */
#include "operations/IdentifierChecks.h"

#include "shell/TextRules.h"

#include <array>
#include <optional>

namespace IdentifierChecks {

namespace {

int digitAt(const QString& text, qsizetype index) {
    // The caller must already have checked that the character is an ASCII digit.
    return text.at(index).unicode() - '0';
}

bool isSingleCharacter(const QString& text) {
    return text.size() == 1;
}

// The single-byte code of a character in Windows-1252, the code page the check letters are computed in.
std::optional<int> windows1252Code(QChar c) {
    const char16_t u = c.unicode();
    // ASCII and the range 0xA0 to 0xFF share their codes with Unicode. Only the other 32 codes are
    // looked up in the table.
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return int(u);
    static constexpr std::array<char16_t, 32> upperHalf = {
        0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
    for (std::size_t i = 0; i < upperHalf.size(); ++i) {
        // Zero entries are unassigned codes, and the test keeps them from matching the character
        // U+0000.
        if (upperHalf[i] != 0 && upperHalf[i] == u)
            return 0x80 + int(i);
    }
    return std::nullopt;
}

QChar expectedDispatchLetter(const QString& first15, int sum) {
    const int r = sum % 23;
    // Manifests ("MANE" as destination type) use the alphabet shifted by one: "B".."X".
    const int base = first15.mid(5, 4) == QLatin1String("MANE") ? 66 : 65;
    // The remainder 0 gives "A", or "B" for a manifest, and each step moves one letter further.
    return QChar(base + r);
}

bool isAcceptedSubstitute(QChar expected, QChar typed) {
    return (expected == QLatin1Char('I') && typed == QLatin1Char('X')) ||
           (expected == QLatin1Char('O') && typed == QLatin1Char('Y')) ||
           (expected == QLatin1Char('Q') && typed == QLatin1Char('Z'));
}

}  // namespace

bool VerificoCuit(const QString& cuit, const CuitExceptionLookup& exceptions) {
    if (cuit.size() != 11 || !SoloDigitos(cuit))
        return false;
    const qint64 number = cuit.toLongLong();
    // An all-zero CUIT has a weighted sum of 0, which would pass the modulus test, so it is
    // rejected first.
    if (number == 0)
        return false;
    static constexpr std::array<int, 11> weights = {5, 4, 3, 2, 7, 6, 5, 4, 3, 2, 1};
    int sum = 0;
    for (qsizetype i = 0; i < 11; ++i)
        sum += digitAt(cuit, i) * weights[std::size_t(i)];
    if (sum % 11 == 0)
        return true;
    return exceptions && exceptions(number);
}

bool EsCuitPais(const QString& cuit) {
    return cuit.startsWith(QLatin1Char('5'));
}

bool VerificoLetraDespacho(const QString& first15, const QString& letter) {
    if (first15.size() != 15 || !isSingleCharacter(letter))
        return false;
    int sum = 0;
    for (const QChar c : first15) {
        const std::optional<int> code = windows1252Code(c);
        if (!code)
            return false;
        sum += *code;
    }
    const QChar expected = expectedDispatchLetter(first15, sum);
    const QChar typed = letter.at(0);
    return typed == expected || isAcceptedSubstitute(expected, typed);
}

bool VerificoDigitoDespacho(const QString& digits11, const QString& checkCharacter) {
    if (digits11.size() != 11 || !SoloDigitos(digits11) || !isSingleCharacter(checkCharacter) ||
        !SoloDigitos(checkCharacter))
        return false;
    static constexpr std::array<int, 11> weights = {7, 1, 3, 9, 7, 1, 3, 9, 7, 1, 3};
    int sum = 0;
    for (qsizetype i = 0; i < 11; ++i)
        sum += digitAt(digits11, i) * weights[std::size_t(i)];
    // A sum of 127 expects 3, and a sum of 130 expects 0 rather than 10.
    const int expected = (10 - sum % 10) % 10;
    return digitAt(checkCharacter, 0) == expected;
}

bool checkDispatchCharacter(const QString& number16) {
    if (number16.size() != 16)
        return false;
    const QChar check = number16.at(15);
    if (check >= QLatin1Char('A') && check <= QLatin1Char('Z'))
        return VerificoLetraDespacho(number16.left(15), QString(check));
    // The digit check takes customs office, year and registration number, in that order.
    const QString digits = number16.mid(2, 3) + number16.left(2) + number16.mid(9, 6);
    return VerificoDigitoDespacho(digits, QString(check));
}

bool VerificoPosicionArancelaria(const QString& first11, const QString& letter) {
    if (first11.size() != 11 || !SoloDigitos(first11) || !isSingleCharacter(letter))
        return false;
    static constexpr std::array<int, 11> weights = {31, 29, 19, 17, 13, 11, 9, 7, 5, 3, 2};
    // The Latin alphabet without I, O and S.
    static const QString alphabet = QStringLiteral("ABCDEFGHJKLMNPQRTUVWXYZ");
    int sum = 0;
    for (qsizetype i = 0; i < 11; ++i)
        sum += digitAt(first11, i) * weights[std::size_t(i)];
    // The remainder indexes the 23 letters: a sum of 46 expects "A".
    return letter.at(0) == alphabet.at(sum % 23);
}

}  // namespace IdentifierChecks
