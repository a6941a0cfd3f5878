#pragma once

class QChar;
class QMenu;
class QString;
class QWidget;

// Access keys for the labels of entry fields: Alt and the underlined letter of a label move the focus to its
// field. Each label takes the first letter of its caption that no other label, button or frame of the
// screen, nor the menu of its window, uses yet; where another label holds every such letter, that label moves
// to another letter of its own. A label whose field is not found keeps its caption as it is.
namespace AccessKeys {

void assign(QWidget& screen);

// Access keys for the items of a menu and of its submenus: each item without one takes the first letter of
// a word of its caption that no other item of the same menu uses, or else any such letter of its caption.
void assignMenu(QMenu& menu);

// The letter after a single "&" in a caption, case-folded; none when the caption has no access key.
QChar keyOf(const QString& caption);

}  // namespace AccessKeys
