/*
 * Catches unmodified F1 presses sent to any widget, hands that widget to the opener and stops the
 * key; every other event passes on.
 */
#include "shell/ui/HelpKeyFilter.h"

#include <QKeyEvent>
#include <QWidget>

#include <utility>

HelpKeyFilter::HelpKeyFilter(Opener opener, QObject* parent) : QObject(parent), m_opener(std::move(opener)) {}

bool HelpKeyFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier)
        return false;
    m_opener(watched);
    return true;
}
