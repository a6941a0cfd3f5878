/*
 * Judges single keystrokes for numeric and amount fields without touching any widget.
 * TeclaNumerica answers yes or no. TeclaDecimal works from a snapshot of the field and computes a
 * KeyOutcome that the caller applies. The message texts are returned for the caller to show.
 */
#include "shell/KeyFilters.h"

#include <algorithm>

namespace {

bool esDigito(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Both ',' and '.' count, as do the context's two separators, so any of them types the decimal
// separator.
bool esSeparador(QChar c, QChar separadorDecimal, QChar separadorMiles) {
    return c == QLatin1Char(',') || c == QLatin1Char('.') || c == separadorDecimal || c == separadorMiles;
}

KeyOutcome outcome(KeyOutcome::Action action, QChar key, bool clearFirst) {
    return KeyOutcome{action, key, clearFirst};
}

}  // namespace

bool TeclaNumerica(QChar key, bool allowMinus) {
    const char16_t u = key.unicode();
    if (u == kBackspace || u == kTab || u == kEnter || esDigito(key))
        return true;
    return allowMinus && key == QLatin1Char('-');
}

QString digitsOnlyText() {
    return QStringLiteral("Este campo permite únicamente el ingreso de números.");
}

QString invalidCharacterText() {
    return QStringLiteral("Carácter inválido.");
}

KeyOutcome TeclaDecimal(const FieldState& field, QChar key, QChar separadorDecimal, QChar separadorMiles,
                        int decimals) {
    using Action = KeyOutcome::Action;
    if (decimals <= 0)
        decimals = 2;
    // With any selection the whole text goes: the rules are judged as if the field were empty with
    // the caret at 0, and clearFirst tells the caller to empty it.
    const bool clear = field.selectionLength > 0;
    const QString text = clear ? QString() : field.text;
    const int caret = clear ? 0 : std::clamp(field.caret, 0, int(text.size()));
    const int separator = int(text.indexOf(separadorDecimal));  // -1 when absent

    if (key.unicode() == kBackspace || key.unicode() == kTab || key.unicode() == kEnter)
        return outcome(Action::Accept, key, clear && key.unicode() == kBackspace);

    if (esSeparador(key, separadorDecimal, separadorMiles)) {
        // Only one separator, and never one that would leave more decimals after it than allowed.
        if (separator >= 0 || text.size() - caret > decimals)
            return outcome(Action::Cancel, key, clear);
        // A thousands separator or the other punctuation key is typed as the decimal separator.
        return outcome(key == separadorDecimal ? Action::Accept : Action::Replace, separadorDecimal, clear);
    }

    // A refused key leaves the text as it is, selection included.
    if (!esDigito(key))
        return outcome(Action::Refuse, key, false);

    if (separator >= 0) {
        const int decimalesTipeados = int(text.size()) - separator - 1;
        if (decimalesTipeados + 1 > decimals)
            return outcome(Action::Cancel, key, clear);
        return outcome(Action::Accept, key, clear);
    }

    // Full when one more character leaves room only for the decimals: maxLength 8, decimals 2 and
    // text "12345" give 6 <= 6. With no maximum it is never full.
    const bool enteroCompleto = field.maxLength > 0 && field.maxLength - decimals <= text.size() + 1;
    if (enteroCompleto) {
        // The integer part is full: the next key starts the decimals, typed at the end only.
        if (caret == text.size())
            return outcome(Action::Replace, separadorDecimal, clear);
        return outcome(Action::Cancel, key, clear);
    }
    return outcome(Action::Accept, key, clear);
}
