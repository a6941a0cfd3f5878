#include "shell/ui/SelectOnFocus.h"

#include "shell/ui/ScreenProcedures.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

SelectOnFocus::SelectOnFocus(QWidget& form) : QObject(&form) {}

SelectOnFocus* SelectOnFocus::install(QWidget& form) {
    auto* selector = new SelectOnFocus(form);
    for (QLineEdit* field : form.findChildren<QLineEdit*>())
        selector->watch(*field);
    return selector;
}

void SelectOnFocus::watch(QLineEdit& field) {
    field.installEventFilter(this);
}

bool SelectOnFocus::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::FocusIn)
        return false;
    auto* field = qobject_cast<QLineEdit*>(watched);
    if (!field)
        return false;
    // Back from a message box or a popup the user goes on typing where the caret was: selecting the text
    // then would let the next key replace it.
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
        return false;
    SeleccionoTexto(*field);
    // A mouse click places the caret after the focus arrives; select again once it has.
    if (reason == Qt::MouseFocusReason) {
        QPointer<QLineEdit> guarded(field);
        QTimer::singleShot(0, field, [guarded] {
            if (guarded)
                SeleccionoTexto(*guarded);
        });
    }
    return false;
}
