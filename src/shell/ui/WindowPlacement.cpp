/*
 * Sizes and places a screen's window within its display's work area, less a fixed allowance for
 * the title bar and frame. A test can set a work area that every window uses in place of its
 * display's.
 */
#include "shell/ui/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {

// A title bar and the frame around a window, which the window manager adds to a window's own size.
constexpr QSize kWindowDecoration{16, 40};

// When set, this work area is used for every window in place of the one its display reports.
std::optional<QRect>& workAreaForTests() {
    static std::optional<QRect> area;
    return area;
}

std::optional<QRect> workArea(const QWidget& window) {
    if (workAreaForTests())
        return workAreaForTests();
    // A window that is not yet on a screen uses the primary screen; with no screen at all there is
    // no work area.
    const QScreen* display = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!display)
        return std::nullopt;
    return display->availableGeometry();
}

}  // namespace

QSize WindowPlacement::roomFor(const QWidget& window) {
    const std::optional<QRect> area = workArea(window);
    if (!area)
        return {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
    return area->size() - kWindowDecoration;
}

void WindowPlacement::fitToDisplay(QWidget& window) {
    window.resize(window.size().boundedTo(roomFor(window)));
}

void WindowPlacement::centreOn(QWidget& window, const QRect& owner) {
    fitToDisplay(window);
    const QSize frame = window.size() + kWindowDecoration;
    // The frame is centred on the owner: an owner centred at x 960 with a frame 816 wide gives a
    // left edge of 552.
    QPoint topLeft = owner.center() - QPoint(frame.width() / 2, frame.height() / 2);
    if (const std::optional<QRect> area = workArea(window)) {
        // The upper bound is raised to at least the left edge so std::clamp always receives lo <=
        // hi, and a frame wider than the area goes to the left edge. For an area from 0 to 1919
        // and a frame 800 wide, a left edge of 1400 is clamped to 1119.
        topLeft.setX(
            std::clamp(topLeft.x(), area->left(), std::max(area->left(), area->right() - frame.width())));
        topLeft.setY(
            std::clamp(topLeft.y(), area->top(), std::max(area->top(), area->bottom() - frame.height())));
    }
    window.move(topLeft);
}

void WindowPlacement::setWorkAreaForTests(std::optional<QRect> area) {
    workAreaForTests() = area;
}
