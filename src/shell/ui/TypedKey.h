#pragma once

#include <QChar>
#include <optional>

class QKeyEvent;

// The character a key press types into a text field, as the key filters judge it: backspace and enter as
// their key codes, printable characters as themselves. Navigation, tab, escape and shortcuts type nothing.
std::optional<QChar> typedKey(const QKeyEvent& event);
