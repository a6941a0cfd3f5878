#pragma once

#include "shell/ui/WindowPlacement.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLayout>
#include <QList>
#include <QScrollArea>
#include <QSize>
#include <QStackedWidget>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

// What the screen checks share: looking at a screen once its layout has settled, and at a part of it that
// only shows later.
namespace ScreenCheck {

inline void settle(QWidget& screen) {
    if (QLayout* layout = screen.layout())
        layout->activate();
    QApplication::processEvents();
}

// Shows a widget that the screen keeps hidden until some choice or mode (a field of one document kind, a tab
// not chosen yet), for as long as `look` runs, and hides it again: the field is measured where it appears.
inline void whileShown(QWidget& screen, QWidget& widget, const std::function<void()>& look) {
    QList<QWidget*> shown;
    QList<std::pair<QStackedWidget*, int>> pages;
    for (QWidget* w = &widget; w && w != &screen; w = w->parentWidget()) {
        if (!w->isHidden())
            continue;
        if (auto* stack = qobject_cast<QStackedWidget*>(w->parentWidget())) {
            pages.append({stack, stack->currentIndex()});
            stack->setCurrentWidget(w);
        } else {
            w->show();
            shown.prepend(w);
        }
    }
    settle(screen);
    look();
    for (QWidget* w : shown)
        w->hide();
    for (const auto& [stack, index] : pages)
        stack->setCurrentIndex(index);
    settle(screen);
}

// The smallest screen a window has to fit: a 1920x1080 display at 150 % scale, less a title bar's height.
inline constexpr QSize kSmallestScreen{1280, 720 - 30};

// The window at its first size, and the least it can shrink to, fit the smallest screen.
inline void expectFitsTheSmallestScreen(QWidget& window) {
    settle(window);
    const QSize least = window.minimumSizeHint().expandedTo(window.minimumSize());
    for (const auto& [what, size] :
         {std::pair{"first size", window.size()}, std::pair{"least size", least}}) {
        EXPECT_LE(size.width(), kSmallestScreen.width()) << window.objectName().toStdString() << " " << what;
        EXPECT_LE(size.height(), kSmallestScreen.height())
            << window.objectName().toStdString() << " " << what;
    }
}

// A 1920x1080 display at twice the scale, less its panels.
inline constexpr QRect kSmallDisplay{0, 0, 960, 540 - 30};

// Opened on a display smaller than it, the screen shrinks to the display and every button it offers comes
// into view when it takes the focus. `open` makes and shows the screen; it is called while the display is
// small.
inline void expectEveryButtonReachableOnASmallDisplay(const std::function<QWidget&()>& open) {
    WindowPlacement::setWorkAreaForTests(kSmallDisplay);
    QWidget& screen = open();
    const std::string name = screen.objectName().toStdString();
    QApplication::setActiveWindow(&screen);
    settle(screen);
    const QSize room = WindowPlacement::roomFor(screen);
    EXPECT_LE(screen.width(), room.width()) << name;
    EXPECT_LE(screen.height(), room.height()) << name;
    // A form too large for the display scrolls; one that fits is shown whole.
    const auto* scroller = screen.findChild<QScrollArea*>(QStringLiteral("formScroller"));
    const QWidget& seen = scroller ? *scroller->viewport() : screen;
    int reached = 0;
    for (QAbstractButton* button : screen.findChildren<QAbstractButton*>()) {
        if (!button->isVisibleTo(&screen) || !button->isEnabled() || button->focusPolicy() == Qt::NoFocus)
            continue;
        button->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        const QRect place(button->mapTo(&seen, QPoint(0, 0)), button->size());
        EXPECT_TRUE(seen.rect().contains(place))
            << name << ": " << button->objectName().toStdString() << " at " << place.x() << "," << place.y()
            << " outside " << seen.width() << "x" << seen.height();
        ++reached;
    }
    EXPECT_GT(reached, 0) << name;
    // To look at the screens as checked: LEY_SCREENSHOTS names a folder for their pictures.
    if (const QString pictures = qEnvironmentVariable("LEY_SCREENSHOTS"); !pictures.isEmpty())
        screen.grab().save(QDir(pictures).filePath(screen.objectName() + QStringLiteral("-small.png")));
    WindowPlacement::setWorkAreaForTests(std::nullopt);
}

inline std::string nameOf(const QWidget& screen, const QWidget& widget) {
    return (screen.objectName() + QStringLiteral(": ") + widget.objectName()).toStdString();
}

}  // namespace ScreenCheck
