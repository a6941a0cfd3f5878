/*
 * A proxy style that draws every focus rectangle itself as a solid frame, and after the base style
 * paints a focused push button it adds the same frame through drawPrimitive, so buttons, check
 * boxes and grid cells share one look.
 */
#include "shell/ui/FocusStyle.h"

#include <QPainter>
#include <QStyleOption>

// Over the style the platform would have chosen.
FocusStyle::FocusStyle() = default;

QColor FocusStyle::frameColour(const QPalette& palette) {
    // darker(200) halves the highlight's brightness.
    return palette.color(QPalette::Active, QPalette::Highlight).darker(200);
}

void FocusStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                             const QWidget* widget) const {
    QProxyStyle::drawControl(element, option, painter, widget);
    // The base style marks a focused push button only with a faint tint.
    if (element == CE_PushButton && (option->state & State_HasFocus)) {
        QStyleOptionFocusRect frame;
        // Copies the base option's rect, state and palette into the focus-rect option that
        // PE_FrameFocusRect takes.
        frame.QStyleOption::operator=(*option);
        drawPrimitive(PE_FrameFocusRect, &frame, painter, widget);
    }
}

void FocusStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                               const QWidget* widget) const {
    if (element != PE_FrameFocusRect) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    // Saving and restoring keeps this pen and brush out of whatever the base style paints next.
    painter->save();
    QPen pen(frameColour(option->palette), FrameWidth);
    pen.setJoinStyle(Qt::MiterJoin);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    // A stroke straddles its path, so insetting by half the width (1 pixel for a width of 2) keeps
    // the whole frame inside option->rect.
    painter->drawRect(
        QRectF(option->rect)
            .adjusted(FrameWidth / 2.0, FrameWidth / 2.0, -FrameWidth / 2.0, -FrameWidth / 2.0));
    painter->restore();
}
