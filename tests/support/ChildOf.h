#pragma once

#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

// The screen's control of that name and type; a missing one fails the test that asked for it.
template <typename W>
W* childOf(const QWidget& screen, const char* name) {
    W* widget = screen.findChild<W*>(QString::fromLatin1(name));
    EXPECT_TRUE(widget) << name;
    return widget;
}

// The screen's one control of that type, for a type it holds once.
template <typename W>
W* childOf(const QWidget& screen) {
    W* widget = screen.findChild<W*>();
    EXPECT_TRUE(widget) << W::staticMetaObject.className();
    return widget;
}
