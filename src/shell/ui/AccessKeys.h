#pragma once

class QWidget;

// Access keys for the labels of entry fields: Alt and the underlined letter of a label move the focus to its
// field. Each label takes the first letter of its caption that no other label or button of the screen, nor
// the menu of its window, uses yet; a label whose field is not found keeps its caption as it is.
namespace AccessKeys {

void assign(QWidget& screen);

}  // namespace AccessKeys
