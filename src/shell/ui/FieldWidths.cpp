#include "shell/ui/FieldWidths.h"

#include <QLineEdit>
#include <QStyle>

#include <algorithm>

namespace {

// QLineEdit's maximum length when none is set.
constexpr int kUnlimited = 32767;
// The line edit's own inner margin on each side, and room for the caret after the last character.
constexpr int kInnerMargin = 2;
constexpr int kCaret = 2;

}  // namespace

int FieldWidths::forLongestValue(const QLineEdit& field) {
    if (field.maxLength() <= 0 || field.maxLength() >= kUnlimited)
        return 0;
    return forLength(field, field.maxLength());
}

int FieldWidths::forLength(const QLineEdit& field, int length) {
    const QString longest(length, QLatin1Char('X'));
    const QMargins text = field.textMargins();
    const int frame =
        field.hasFrame() ? field.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &field) : 0;
    return field.fontMetrics().horizontalAdvance(longest) + text.left() + text.right() + 2 * kInnerMargin +
           2 * frame + kCaret;
}

void FieldWidths::fitLongestValues(QWidget& form) {
    for (QLineEdit* field : form.findChildren<QLineEdit*>()) {
        const int width = forLongestValue(*field);
        if (width == 0)
            continue;
        field->setMinimumWidth(std::max(field->minimumWidth(), width));
        field->setMaximumWidth(std::max(field->maximumWidth(), width));
    }
}
