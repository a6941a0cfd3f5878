/*
 * Helpers that screens call on their own controls: selecting text, keeping the focus after a
 * refused value, showing and hiding, clearing a form, choosing and filling drop-down lists, and
 * putting pictures on buttons. CargoIconos walks every child of a form and decides by widget class
 * and by the dynamic properties "tag" and kKeepsCaption. screenButton and captionButton create
 * buttons that carry these settings, so CargoIconos should run after a form's buttons exist.
 */
#include "shell/ui/ScreenProcedures.h"

#include "shell/TextRules.h"
#include "shell/ui/CodeListKeys.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

namespace {

// The dynamic property that holds a button's or a label's picture key when its tooltip does not
// name one.
const char* const kTag = "tag";

QString tagOf(const QObject& object) {
    return object.property(kTag).toString();
}

// The line edit inside a spin box or an editable combo box belongs to that control, not to the form.
bool isInnerEditor(const QLineEdit& edit) {
    // Judged by the parent, so the editor inside a QSpinBox, a QDateEdit or an editable QComboBox
    // is left for its owner to handle.
    const QObject* owner = edit.parent();
    return qobject_cast<const QAbstractSpinBox*>(owner) || qobject_cast<const QComboBox*>(owner);
}

// Only the first matching class acts. QPlainTextEdit and QTextEdit are tested separately because
// neither derives from the other; any other widget is left as it is.
void clearControl(QWidget& control) {
    if (auto* edit = qobject_cast<QLineEdit*>(&control)) {
        if (!isInnerEditor(*edit))
            edit->clear();
    } else if (auto* check = qobject_cast<QCheckBox*>(&control)) {
        check->setChecked(false);
    } else if (auto* combo = qobject_cast<QComboBox*>(&control)) {
        combo->setCurrentIndex(-1);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(&control)) {
        plain->clear();
    } else if (auto* rich = qobject_cast<QTextEdit*>(&control)) {
        rich->clear();
    }
}

bool isCommandButton(const QObject& object) {
    return qobject_cast<const QPushButton*>(&object) || qobject_cast<const QToolButton*>(&object);
}

// The kKeepsCaption check comes first, so a caption button keeps its text even without a tooltip.
// A tooltip that is not an image key falls back to the tag; an empty tag gives an empty icon, and
// an unknown key gets the null icon that ImageList returns.
void putPicture(QAbstractButton& button, const ImageList& imagenes) {
    if (button.property(kKeepsCaption).toBool())
        return;
    if (button.toolTip().isEmpty()) {
        button.hide();
        return;
    }
    QString key = button.toolTip();
    if (!imagenes.contains(key))
        key = tagOf(button);
    button.setIcon(key.isEmpty() ? QIcon() : imagenes.icon(key));
    button.setIconSize(QSize(ImageList::kSize, ImageList::kSize));
    // The caption is dropped even when no picture was found, so such a button shows blank.
    button.setText(QString());
}

}  // namespace

// A negative length selects backwards from the end, leaving the caret at the start: for "abc",
// setSelection(3, -3) covers characters 0 to 2 with the cursor at 0.
void SeleccionoTexto(QLineEdit& caja) {
    const int length = int(caja.text().size());
    caja.setSelection(length, -length);
}

// Only focus moves made by the user (Tab, Shift+Tab, a click or an access key) are undone; moves
// made in code arrive with other reasons and are ignored.
void keepFocusAfterRefusal(QWidget& field, Qt::FocusReason reason) {
    if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason && reason != Qt::MouseFocusReason &&
        reason != Qt::ShortcutFocusReason)
        return;
    // Once the move that is under way has ended.
    QPointer<QWidget> guarded(&field);
    // A zero-delay timer runs after the focus change under way has finished. The guarded pointer
    // skips a field that was deleted meanwhile, and a disabled or hidden field is not given the
    // focus back.
    QTimer::singleShot(0, &field, [guarded] {
        if (guarded && guarded->isEnabled() && guarded->isVisible())
            guarded->setFocus(Qt::OtherFocusReason);
    });
}

void MuestroControl(QWidget& control, bool visible) {
    control.setVisible(visible);
    control.setEnabled(visible);
}

void LimpioFormulario(QWidget& formulario) {
    // Pending events may delete controls meanwhile; guarded pointers skip those.
    QList<QPointer<QWidget>> controls;
    // The children are collected before any event runs, because processEvents can add or delete
    // widgets while the list is walked.
    for (QWidget* control : formulario.findChildren<QWidget*>())
        controls << control;
    for (const QPointer<QWidget>& control : controls) {
        if (!control)
            continue;
        clearControl(*control);
        // Pending events run after each control is cleared, so the handlers of one change finish
        // before the next control is cleared.
        QCoreApplication::processEvents();
    }
}

// Builds a list of the entry texts and lets indexOfCode compare the first n characters; a result
// of -1 keeps the current selection.
void UbicoEnCombo(QComboBox& lista, const QString& codigo, int n) {
    QStringList entradas;
    for (int i = 0; i < lista.count(); ++i)
        entradas << lista.itemText(i);
    const int index = indexOfCode(entradas, codigo, n);
    if (index >= 0)
        lista.setCurrentIndex(index);
}

void LlenoCombo(QComboBox& lista, const QStringList& entradas) {
    lista.addItems(entradas);
    CodeListKeys::install(lista);
}

void CargoIconos(QWidget& formulario, const ImageList& imagenes) {
    for (QWidget* control : formulario.findChildren<QWidget*>()) {
        if (isCommandButton(*control)) {
            // isCommandButton admits only QPushButton and QToolButton, and both derive from
            // QAbstractButton, which this cast relies on.
            putPicture(*static_cast<QAbstractButton*>(control), imagenes);
        } else if (auto* picture = qobject_cast<QLabel*>(control)) {
            if (tagOf(*picture) == QLatin1String("Logo"))
                picture->setPixmap(imagenes.pixmap(QStringLiteral("Logo")));
        }
    }
}

QPushButton* screenButton(QWidget* parent, const QString& objectName, const QString& caption,
                          const QString& toolTip) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(objectName);
    button->setToolTip(toolTip);
    // Not an auto-default button, so pressing Enter in a field of a dialog does not press it.
    button->setAutoDefault(false);
    return button;
}

QPushButton* captionButton(QWidget* parent, const QString& objectName, const QString& caption) {
    QPushButton* button =
        screenButton(parent, objectName, caption, QString(caption).remove(QLatin1Char('&')));
    // Marks the button so that CargoIconos leaves its caption and does not hide it.
    button->setProperty(kKeepsCaption, true);
    return button;
}
