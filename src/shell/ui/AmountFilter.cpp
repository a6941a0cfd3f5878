/*
 * Connects TeclaDecimal to a QLineEdit. The filter is parented to the field. On each typed key it
 * snapshots the field and asks TeclaDecimal what to do. It then lets the key through, inserts a
 * substitute, drops the key, or drops it and shows the invalid-character message.
 */
#include "shell/ui/AmountFilter.h"

#include "platform/Messages.h"
#include "shell/KeyFilters.h"
#include "shell/ui/TypedKey.h"
#include "startup/ContextoTrabajo.h"

#include <QKeyEvent>
#include <QLineEdit>

AmountFilter::AmountFilter(QLineEdit& field, Messages& messages, QChar separadorDecimal, QChar separadorMiles,
                           int decimals)
    : QObject(&field),
      m_field(field),
      m_messages(messages),
      m_separadorDecimal(separadorDecimal),
      m_separadorMiles(separadorMiles),
      m_decimals(decimals) {
    field.installEventFilter(this);
}

AmountFilter* AmountFilter::install(QLineEdit& field, Messages& messages, const ContextoTrabajo& contexto,
                                    int decimals) {
    return install(field, messages, contexto.SeparadorDecimal, contexto.SeparadorMiles, decimals);
}

AmountFilter* AmountFilter::install(QLineEdit& field, Messages& messages, QChar separadorDecimal,
                                    QChar separadorMiles, int decimals) {
    return new AmountFilter(field, messages, separadorDecimal, separadorMiles, decimals);
}

bool AmountFilter::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &m_field || event->type() != QEvent::KeyPress)
        return false;
    // When typedKey gives no character, the event reaches the field unchanged.
    const std::optional<QChar> key = typedKey(*static_cast<QKeyEvent*>(event));
    if (!key)
        return false;

    // QLineEdit reports selectionStart -1 when nothing is selected, hence the 0.
    const FieldState state{m_field.text(), m_field.hasSelectedText() ? m_field.selectionStart() : 0,
                           int(m_field.selectedText().size()), m_field.cursorPosition(), m_field.maxLength()};
    const KeyOutcome outcome = TeclaDecimal(state, *key, m_separadorDecimal, m_separadorMiles, m_decimals);
    // Emptied before the action, so an accepted or inserted key lands in an empty field.
    if (outcome.clearFirst)
        m_field.clear();

    switch (outcome.action) {
        case KeyOutcome::Action::Accept:
            // Returning false lets the field handle the original key itself.
            return false;
        case KeyOutcome::Action::Replace:
            // Inserted at the caret in place of the typed key, whose event is consumed.
            m_field.insert(QString(outcome.key));
            return true;
        case KeyOutcome::Action::Cancel:
            return true;
        case KeyOutcome::Action::Refuse:
            m_messages.MuestroError(invalidCharacterText());
            return true;
    }
    return false;
}
