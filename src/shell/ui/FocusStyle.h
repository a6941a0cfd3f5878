#pragma once

#include <QProxyStyle>

// The platform's style with the keyboard focus drawn so that it is seen at a glance: a solid dark frame, two
// pixels wide, around the focused button, check box or grid cell. The default dotted or
// faint frame is easy to lose on the program's button bars.
class FocusStyle : public QProxyStyle {
  public:
    FocusStyle();

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;

    static constexpr int FrameWidth = 2;
    // The selection colour darkened, so that the frame also shows on a selected grid row.
    static QColor frameColour(const QPalette& palette);
};
