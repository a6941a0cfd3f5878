/*
 * An event filter on a line edit that drops every key press carrying a character other than a
 * digit and shows the digits-only warning instead.
 */
#include "shell/ui/DigitsOnlyFilter.h"

#include "platform/Messages.h"
#include "shell/KeyFilters.h"
#include "shell/ui/TypedKey.h"

#include <QKeyEvent>
#include <QLineEdit>

DigitsOnlyFilter::DigitsOnlyFilter(QLineEdit& field, Messages& messages)
    : QObject(&field), m_messages(messages) {
    // Parented to the field, the filter is destroyed with it.
    field.installEventFilter(this);
}

DigitsOnlyFilter* DigitsOnlyFilter::install(QLineEdit& field, Messages& messages) {
    return new DigitsOnlyFilter(field, messages);
}

bool DigitsOnlyFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    const std::optional<QChar> key = typedKey(*static_cast<QKeyEvent*>(event));
    // Keys with no typed character, such as arrows, pass on untouched, and so do characters
    // TeclaNumerica accepts.
    if (!key || TeclaNumerica(*key, false))
        return false;
    // The refused character never reaches the field, so nothing else has to be erased.
    m_messages.MuestroAdvertencia(digitsOnlyText());
    return true;
}
