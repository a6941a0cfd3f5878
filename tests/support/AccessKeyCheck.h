#pragma once

#include "shell/ui/AccessKeys.h"
#include "support/ScreenCheck.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMultiHash>
#include <QPlainTextEdit>
#include <QSet>
#include <QTabBar>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

// Within a screen no two captions share an access key (labels, buttons, frames, tabs and the menu of its
// window), every field has a label, every label of a field carries a key, and Alt with it takes the focus to
// that field, also on a tab not chosen yet.
inline void expectAccessKeysReachTheirFields(QWidget& screen) {
    using namespace ScreenCheck;
    if (!screen.isVisible())
        screen.show();
    QApplication::setActiveWindow(screen.window());
    settle(screen);
    QMultiHash<QChar, QString> captions;
    const auto note = [&captions](const QString& caption) {
        if (const QChar key = AccessKeys::keyOf(caption); !key.isNull())
            captions.insert(key, caption);
    };
    for (const QLabel* label : screen.findChildren<QLabel*>())
        note(label->text());
    for (const QAbstractButton* button : screen.findChildren<QAbstractButton*>())
        note(button->text());
    for (const QGroupBox* frame : screen.findChildren<QGroupBox*>())
        note(frame->title());
    for (const QTabBar* tabs : screen.findChildren<QTabBar*>())
        for (int tab = 0; tab < tabs->count(); ++tab)
            note(tabs->tabText(tab));
    for (const QMenuBar* menu : screen.window()->findChildren<QMenuBar*>())
        for (const QAction* item : menu->actions())
            note(item->text());
    for (const QChar key : captions.uniqueKeys())
        EXPECT_EQ(captions.count(key), 1)
            << screen.objectName().toStdString() << ": \""
            << captions.values(key).join(QStringLiteral("\", \"")).toStdString() << "\" share one key";

    // Every field the user types in or chooses from has its label.
    QSet<const QWidget*> labelled;
    for (const QLabel* label : screen.findChildren<QLabel*>())
        labelled << label->buddy();
    for (const QWidget* field : screen.findChildren<QWidget*>()) {
        // A drop-down list's own line and popup belong to the list.
        bool inList = false;
        for (const QWidget* w = field->parentWidget(); w && w != &screen; w = w->parentWidget())
            inList = inList || qobject_cast<const QComboBox*>(w);
        const bool entry = qobject_cast<const QLineEdit*>(field) || qobject_cast<const QComboBox*>(field) ||
                           qobject_cast<const QAbstractItemView*>(field) ||
                           qobject_cast<const QPlainTextEdit*>(field);
        if (entry && !inList && field->focusPolicy() != Qt::NoFocus) {
            EXPECT_TRUE(labelled.contains(field)) << nameOf(screen, *field) << " has no label to reach it by";
        }
    }

    for (QLabel* label : screen.findChildren<QLabel*>()) {
        QWidget* field = label->buddy();
        if (!field)
            continue;
        EXPECT_FALSE(AccessKeys::keyOf(label->text()).isNull())
            << nameOf(screen, *label) << " has no access key";
        whileShown(screen, *label, [&] {
            QTest::keySequence(screen.window(), QKeySequence::mnemonic(label->text()));
            EXPECT_EQ(QApplication::focusWidget(), field->focusProxy() ? field->focusProxy() : field)
                << nameOf(screen, *label) << " \"" << label->text().toStdString() << "\"";
        });
    }
}
