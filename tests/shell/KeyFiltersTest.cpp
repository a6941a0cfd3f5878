/*
 * Tests two key filters without any widget. TeclaNumerica answers whether a key may go into a
 * numeric field. TeclaDecimal takes a FieldState snapshot of text, selection, caret and maximum
 * length plus a key, and returns a KeyOutcome that accepts, replaces, cancels or refuses the key.
 * Tables of DecimalCase rows go through check(), which builds the state, calls TeclaDecimal with
 * the given separators, and compares the action, the replacing key and the clear-first flag.
 */
#include "shell/KeyFilters.h"

#include <gtest/gtest.h>

namespace {

using Action = KeyOutcome::Action;

// Names the action so that a mismatch reads as text in the failure; "?" covers any value outside
// the four cases.
const char* name(Action action) {
    switch (action) {
        case Action::Accept:
            return "Accept";
        case Action::Replace:
            return "Replace";
        case Action::Cancel:
            return "Cancel";
        case Action::Refuse:
            return "Refuse";
    }
    return "?";
}

// The trailing fields default so that a row can omit them. A maxLength of 0 means no maximum, as
// the "no maximum length" row shows. With decimals at 0 the tables expect two decimals: "12,34" is
// full, while an explicit 4 allows "1,2345".
struct DecimalCase {
    const char* what;
    QString text;
    int caret;
    QChar key;
    Action action;
    QChar result = QChar();  // the replacing key, for Replace
    int maxLength = 0;
    int selectionLength = 0;
    int decimals = 0;
};

void check(const DecimalCase& c, QChar separadorDecimal, QChar separadorMiles) {
    const FieldState field{c.text, 0, c.selectionLength, c.caret, c.maxLength};
    // The separators come from the test, so the same rows can be checked with a comma or with a
    // point as the decimal separator.
    const KeyOutcome outcome = TeclaDecimal(field, c.key, separadorDecimal, separadorMiles, c.decimals);
    EXPECT_STREQ(name(outcome.action), name(c.action)) << c.what;
    if (c.action == Action::Replace) {
        EXPECT_EQ(outcome.key, c.result) << c.what;
    }
    // clearFirst is expected exactly when text is selected and the key is not refused. A refused
    // 'x' over a selected "12,34" must leave the selection in place.
    EXPECT_EQ(outcome.clearFirst, c.selectionLength > 0 && c.action != Action::Refuse) << c.what;
}

}  // namespace

// Digits, Backspace, Tab and Enter pass. '-' passes only with allowMinus, and a space is refused
// even then. The comma and the non-ASCII digit U+0663 are refused, so only ASCII 0 to 9 count as
// digits.
TEST(KeyFilters, TeclaNumericaLetsDigitsAndEditingKeysThroughAndAMinusOnlyWhereAllowed) {
    struct Case {
        QChar key;
        bool allowMinus;
        bool expected;
    };
    const Case cases[] = {
        {QLatin1Char('0'), false, true},  {QLatin1Char('9'), false, true},  {QChar(kBackspace), false, true},
        {QChar(kTab), false, true},       {QChar(kEnter), false, true},     {QLatin1Char('a'), false, false},
        {QLatin1Char('-'), false, false}, {QLatin1Char('-'), true, true},   {QLatin1Char(' '), true, false},
        {QLatin1Char(','), false, false}, {QChar(u'\u0663'), false, false},
    };
    // The failure output prints the key's code and the flag, since the key is shown as a number.
    for (const Case& c : cases)
        EXPECT_EQ(TeclaNumerica(c.key, c.allowMinus), c.expected)
            << int(c.key.unicode()) << " " << c.allowMinus;
}

// With maxLength 15, twelve integer digits plus a separator and two decimals fill the field. A
// digit typed at the end of "123456789012" is therefore replaced by the comma, while with the
// caret at 4 it is cancelled. A comma at caret 1 in "12345" would leave four decimals and is
// cancelled; at caret 3 it leaves two and is accepted.
TEST(KeyFilters, TeclaDecimalWithCommaSeparator) {
    const QChar comma(QLatin1Char(','));
    const DecimalCase cases[] = {
        {"one decimal, a further digit", QStringLiteral("12,3"), 4, QLatin1Char('4'), Action::Accept},
        {"decimals full", QStringLiteral("12,34"), 5, QLatin1Char('5'), Action::Cancel},
        {"point becomes the separator", QStringLiteral("12"), 2, QLatin1Char('.'), Action::Replace, comma},
        {"comma passes", QStringLiteral("12"), 2, comma, Action::Accept},
        {"second comma", QStringLiteral("12,"), 3, comma, Action::Cancel},
        {"second point", QStringLiteral("12,3"), 4, QLatin1Char('.'), Action::Cancel},
        // A refused key deletes nothing; Enter and Tab move on and are never refused.
        {"letter", QStringLiteral("12"), 2, QLatin1Char('a'), Action::Refuse},
        {"minus", QStringLiteral("12"), 2, QLatin1Char('-'), Action::Refuse},
        {"enter", QStringLiteral("12"), 2, QChar(kEnter), Action::Accept},
        {"tab", QStringLiteral("12,34"), 5, QChar(kTab), Action::Accept},
        {"backspace", QStringLiteral("12,34"), 5, QChar(kBackspace), Action::Accept},
        {"integer part full", QStringLiteral("123456789012"), 12, QLatin1Char('3'), Action::Replace, comma,
         15},
        {"integer part not yet full", QStringLiteral("12345678901"), 11, QLatin1Char('3'), Action::Accept,
         QChar(), 15},
        {"no maximum length", QStringLiteral("123456789012"), 12, QLatin1Char('3'), Action::Accept},
        {"selection is cleared first", QStringLiteral("12,34"), 5, QLatin1Char('7'), Action::Accept, QChar(),
         0, 5},
        {"a refused key keeps the selected text", QStringLiteral("12,34"), 5, QLatin1Char('x'),
         Action::Refuse, QChar(), 0, 5},
        {"four decimals asked", QStringLiteral("1,234"), 5, QLatin1Char('5'), Action::Accept, QChar(), 0, 0,
         4},
        {"four decimals full", QStringLiteral("1,2345"), 6, QLatin1Char('6'), Action::Cancel, QChar(), 0, 0,
         4},
        // With all its decimals a field takes no further digit, wherever the caret is; with room for a
        // decimal a digit lands anywhere, and a separator never leaves the number malformed.
        {"decimals full, caret in the integer part", QStringLiteral("12,34"), 1, QLatin1Char('9'),
         Action::Cancel},
        {"one decimal, caret in the integer part", QStringLiteral("12,3"), 1, QLatin1Char('9'),
         Action::Accept},
        {"separator before too many digits", QStringLiteral("12345"), 1, comma, Action::Cancel},
        {"separator before two digits", QStringLiteral("12345"), 3, comma, Action::Accept},
        {"integer part full, caret inside", QStringLiteral("123456789012"), 4, QLatin1Char('3'),
         Action::Cancel, QChar(), 15},
    };
    for (const DecimalCase& c : cases)
        check(c, comma, QLatin1Char('.'));
}

// The same rules hold with the separators swapped: a typed comma becomes the point, and a full
// integer part turns a digit into the point.
TEST(KeyFilters, TeclaDecimalWithPointSeparator) {
    const QChar point(QLatin1Char('.'));
    const DecimalCase cases[] = {
        {"comma becomes the separator", QStringLiteral("12"), 2, QLatin1Char(','), Action::Replace, point},
        {"point passes", QStringLiteral("12"), 2, point, Action::Accept},
        {"second separator", QStringLiteral("12.3"), 4, QLatin1Char(','), Action::Cancel},
        {"decimals full", QStringLiteral("12.34"), 5, QLatin1Char('1'), Action::Cancel},
        {"integer part full", QStringLiteral("123456789012"), 12, QLatin1Char('3'), Action::Replace, point,
         15},
    };
    for (const DecimalCase& c : cases)
        check(c, point, QLatin1Char(','));
}
