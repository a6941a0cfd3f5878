#pragma once

class QLineEdit;
class QWidget;

// Entry fields wide enough to read what they hold: a field of n characters shows n capital letters whole.
// Layouts and fixed sizes of older screens squeezed dates, CUITs and names to a few characters.
namespace FieldWidths {

// The width that shows the field's longest allowed value; 0 for a field without a length limit.
int forLongestValue(const QLineEdit& field);
// The width that shows `length` capital letters in the field.
int forLength(const QLineEdit& field, int length);
// Widens every length-limited entry field inside `form` to at least that width.
void fitLongestValues(QWidget& form);

}  // namespace FieldWidths
