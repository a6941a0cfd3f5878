#pragma once

#include "shell/ui/ImageList.h"

#include <QString>
#include <QStringList>
#include <Qt>

class QComboBox;
class QLineEdit;
class QPushButton;
class QWidget;

// Procedures every screen uses on its own controls. Buttons and picture boxes carry their key for
// CargoIconos in the dynamic property "tag".

// Selects the whole text, caret at the start (every text field does this when it gets the focus; see
// SelectOnFocus).
void SeleccionoTexto(QLineEdit& caja);

// After the box of a value refused on leaving the field, the field has the focus again, wherever the user
// moved it (Tab, a click, an access key); the program's own focus moves are left alone.
void keepFocusAfterRefusal(QWidget& field, Qt::FocusReason reason);

// Shows and enables the control, or hides and disables it.
void MuestroControl(QWidget& control, bool visible);

// Empties the text fields (CuitBox and DateBox included), unchecks the check boxes and leaves the drop-down
// lists without a selection, letting pending events run after each control.
void LimpioFormulario(QWidget& formulario);

// Selects the first entry whose first n characters, trimmed, equal the code, trimmed; otherwise leaves
// the selection as it was.
void UbicoEnCombo(QComboBox& lista, const QString& codigo, int n);

// Appends the entries (from the reference data) to the list, which is not cleared first.
void LlenoCombo(QComboBox& lista, const QStringList& entradas);

// A button of a screen with its name, caption and tooltip (which also keys its picture, see CargoIconos);
// Enter in a field never presses it.
QPushButton* screenButton(QWidget* parent, const QString& objectName, const QString& caption,
                          const QString& toolTip = {});

// Puts the pictures on the form's buttons: a button without a tooltip is hidden; one with a tooltip gets
// the picture keyed by its tooltip or else by its tag, and loses its caption. A label tagged "Logo" gets
// the logo. A button whose property kKeepsCaption is true is left as it is.
void CargoIconos(QWidget& formulario, const ImageList& imagenes = ImageList::shared());

// A button of a screen that shows its caption, with its access key, instead of a picture.
inline constexpr const char* kKeepsCaption = "keepsCaption";
QPushButton* captionButton(QWidget* parent, const QString& objectName, const QString& caption);
