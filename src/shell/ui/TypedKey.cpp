/*
 * Reduces a key press to the one character the key filters see, or nothing. Backspace and
 * Return/Enter map to the kBackspace and kEnter codes; any other key gives the first character of
 * its text only when that character is printable.
 */
#include "shell/ui/TypedKey.h"

#include "shell/KeyFilters.h"

#include <QKeyEvent>

std::optional<QChar> typedKey(const QKeyEvent& event) {
    // Any Ctrl, Alt or Meta combination counts as a shortcut and types nothing, even when it
    // carries text.
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return std::nullopt;
    switch (event.key()) {
        case Qt::Key_Backspace:
            return QChar(kBackspace);
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return QChar(kEnter);
        default:
            break;
    }
    const QString text = event.text();
    if (text.isEmpty() || !text.at(0).isPrint())
        return std::nullopt;
    return text.at(0);
}
