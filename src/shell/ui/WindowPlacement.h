#pragma once

#include <QRect>
#include <QSize>

#include <optional>

class QWidget;

// Where a screen's window goes on the display it is on.
namespace WindowPlacement {

// The room a window has on its display: the display's work area less a title bar and frame.
QSize roomFor(const QWidget& window);
// Shrinks a window larger than its display to the room it has.
void fitToDisplay(QWidget& window);
// Fits the window to its display and places its frame centred on `owner` (a frame geometry), kept inside the
// display's work area. A window placed so is not placed again when it shows.
void centreOn(QWidget& window, const QRect& owner);

// While set, the work area every window is placed in instead of its display's, so that a test can look at the
// screens on a smaller display; nullopt gives the displays back.
void setWorkAreaForTests(std::optional<QRect> area);

}  // namespace WindowPlacement
