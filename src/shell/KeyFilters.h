#pragma once

#include <QChar>
#include <QString>

// Key filters of numeric and amount fields. They judge the character the user is typing before it reaches
// the field. Control characters use their key codes: backspace 8, tab 9, enter 13.

inline constexpr char16_t kBackspace = 8;
inline constexpr char16_t kTab = 9;
inline constexpr char16_t kEnter = 13;

// Backspace, tab, enter and 0-9 pass; "-" passes only when the minus sign is allowed.
bool TeclaNumerica(QChar key, bool allowMinus);

// What a digits-only field shows when TeclaNumerica refuses a key.
QString digitsOnlyText();
// What an amount field shows when TeclaDecimal refuses a key.
QString invalidCharacterText();

// The field as the key arrives.
struct FieldState {
    QString text;
    int selectionStart = 0;
    int selectionLength = 0;
    int caret = 0;
    int maxLength = 0;  // 0: no maximum
};

struct KeyOutcome {
    enum class Action {
        Accept,   // the key reaches the field as typed
        Replace,  // the key reaches the field as `key`
        Cancel,   // the key is dropped
        Refuse,   // the key is dropped and invalidCharacterText() is shown
    };
    Action action = Action::Accept;
    QChar key;
    bool clearFirst = false;  // the field's text is emptied before the action
};

// Key filter of amount and percentage fields. Either "," or "." types the decimal separator, only once;
// a digit is dropped when the decimals are full, wherever the caret is, and turns into the separator when
// the integer part is full. Backspace, tab and enter pass: they edit or move, and never count as typed.
// A refused key changes nothing in the field. decimals 0 means 2.
KeyOutcome TeclaDecimal(const FieldState& field, QChar key, QChar separadorDecimal, QChar separadorMiles,
                        int decimals);
