/*
 * An event filter on a screen that turns Enter into moving to the next field, pressing the
 * screen's default button, or pressing the focused button. eventFilter picks out plain Enter
 * presses. press decides what the key does on the focused widget. nextInTabOrder walks the focus
 * chain within the screen.
 */
#include "shell/ui/EnterKey.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextEdit>

EnterKey::EnterKey(QWidget& screen, DefaultButton defaultButton)
    : QObject(&screen), m_screen(screen), m_default(std::move(defaultButton)) {
    // Keys a child leaves unused travel up to the screen, so the screen sees every Enter its fields pass on.
    screen.installEventFilter(this);
}

EnterKey* EnterKey::install(QWidget& screen, DefaultButton defaultButton) {
    return new EnterKey(screen, std::move(defaultButton));
}

bool EnterKey::isField(const QWidget& widget) {
    return qobject_cast<const QLineEdit*>(&widget) || qobject_cast<const QComboBox*>(&widget) ||
           qobject_cast<const QAbstractSpinBox*>(&widget) || qobject_cast<const QCheckBox*>(&widget) ||
           qobject_cast<const QRadioButton*>(&widget) || qobject_cast<const QTextEdit*>(&widget) ||
           qobject_cast<const QPlainTextEdit*>(&widget);
}

bool EnterKey::eventFilter(QObject* watched, QEvent* event) {
    // Only key presses that reach the screen itself are handled, after its children have let them
    // through.
    if (watched != &m_screen || event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return false;
    // Enter with any modifier other than the keypad one, such as Shift+Enter, is left alone.
    if (key->modifiers() & ~Qt::KeypadModifier)
        return false;
    QWidget* focused = QApplication::focusWidget();
    return focused && press(*focused);
}

bool EnterKey::press(QWidget& focused) {
    if (&focused != &m_screen && !m_screen.isAncestorOf(&focused))
        return false;
    // A field that owns Enter gets it back untouched.
    if (focused.property(kOwnsEnter).toBool())
        return false;
    auto* button = qobject_cast<QAbstractButton*>(&focused);
    // Check boxes and radio buttons are buttons but count as fields, so Enter moves on from them.
    // A disabled button still takes the key, without being clicked.
    if (button && !isField(*button)) {
        if (button->isEnabled())
            button->click();
        return true;
    }
    QWidget* next = nextInTabOrder(focused);
    if (next && isField(*next)) {
        next->setFocus(Qt::TabFocusReason);
        return true;
    }
    // The default button is asked for each time, so the screen can offer it only in some modes.
    if (QAbstractButton* preferred = m_default ? m_default() : nullptr;
        preferred && preferred->isVisible() && preferred->isEnabled()) {
        preferred->click();
        return true;
    }
    // With no default button on offer, Enter moves to whatever Tab would reach, even a button.
    if (next)
        next->setFocus(Qt::TabFocusReason);
    return true;
}

QWidget* EnterKey::nextInTabOrder(QWidget& focused) const {
    // The walk stops on returning to the focused widget, so a chain with no candidate ends with
    // null.
    for (QWidget* w = focused.nextInFocusChain(); w && w != &focused; w = w->nextInFocusChain()) {
        if (w != &m_screen && !m_screen.isAncestorOf(w))
            continue;
        // Widgets with a focus proxy are skipped because focus would pass on to their proxy.
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled() && !w->focusProxy())
            return w;
    }
    return nullptr;
}
