#pragma once

#include "support/ScreenCheck.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTableView>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>

// At the size a screen is first shown, every length-limited entry field shows its longest allowed value whole
// (as many capital letters as its length, in the field's own font), also a field that the screen shows only
// for some choices or in one mode, measured while it is shown; every drop-down list is as wide as its longest
// entry; and every column of every grid shows its caption whole. A window also fits the smallest screen.
inline void expectFieldsHoldTheirLongestValues(QWidget& screen) {
    using namespace ScreenCheck;
    if (!screen.isVisible())
        screen.show();
    settle(screen);
    if (screen.isWindow())
        expectFitsTheSmallestScreen(screen);
    int checked = 0;
    for (QLineEdit* field : screen.findChildren<QLineEdit*>()) {
        if (field->maxLength() >= 32767)
            continue;
        ++checked;
        whileShown(screen, *field, [&] {
            const QString longest(field->maxLength(), QLatin1Char('X'));
            const int needed = field->fontMetrics().horizontalAdvance(longest) + 4;
            EXPECT_GE(field->width(), needed) << nameOf(screen, *field) << " of " << field->maxLength()
                                              << " characters is " << field->width() << " pixels wide";
        });
    }
    for (QComboBox* list : screen.findChildren<QComboBox*>()) {
        if (list->count() == 0)
            continue;
        ++checked;
        whileShown(screen, *list, [&] {
            int longest = 0;
            for (int entry = 0; entry < list->count(); ++entry)
                longest = std::max(longest, list->fontMetrics().boundingRect(list->itemText(entry)).width());
            QStyleOptionComboBox option;
            option.initFrom(list);
            option.editable = list->isEditable();
            const int needed = list->style()
                                   ->sizeFromContents(QStyle::CT_ComboBox, &option,
                                                      QSize(longest, list->fontMetrics().height()), list)
                                   .width();
            EXPECT_GE(list->width(), needed)
                << nameOf(screen, *list) << " is " << list->width() << " pixels wide for its longest entry";
        });
    }
    for (QTableView* grid : screen.findChildren<QTableView*>()) {
        if (!grid->isVisibleTo(&screen) || grid->horizontalHeader()->isHidden())
            continue;
        const QHeaderView& header = *grid->horizontalHeader();
        for (int column = 0; column < header.count(); ++column) {
            if (header.isSectionHidden(column))
                continue;
            ++checked;
            EXPECT_GE(header.sectionSize(column), header.sectionSizeHint(column))
                << nameOf(screen, *grid) << " column "
                << grid->model()->headerData(column, Qt::Horizontal).toString().toStdString();
        }
    }
    EXPECT_GT(checked, 0) << screen.objectName().toStdString() << " has no entry field to check";
    // To look at the screens as checked: LEY_SCREENSHOTS names a folder for their pictures.
    const QString pictures = qEnvironmentVariable("LEY_SCREENSHOTS");
    if (!pictures.isEmpty())
        screen.grab().save(QDir(pictures).filePath(screen.objectName() + QStringLiteral(".png")));
}

// Every caption a screen shows reads whole at its first size: labels that do not wrap, buttons that show a
// caption rather than a picture, and tabs; also those of a tab not chosen yet or of a part shown later.
inline void expectCaptionsWhole(QWidget& screen) {
    using namespace ScreenCheck;
    if (!screen.isVisible())
        screen.show();
    settle(screen);
    for (QLabel* label : screen.findChildren<QLabel*>()) {
        if (label->wordWrap() || label->text().isEmpty() || !label->pixmap().isNull())
            continue;
        whileShown(screen, *label, [&] {
            EXPECT_GE(label->width(), label->minimumSizeHint().width())
                << nameOf(screen, *label) << " \"" << label->text().toStdString() << "\"";
        });
    }
    for (QAbstractButton* button : screen.findChildren<QAbstractButton*>()) {
        if (button->text().isEmpty() || !button->icon().isNull() || qobject_cast<QTabBar*>(button->parent()))
            continue;
        whileShown(screen, *button, [&] {
            const int needed =
                button->fontMetrics().horizontalAdvance(QString(button->text()).remove(QLatin1Char('&')));
            EXPECT_GE(button->width(), needed)
                << nameOf(screen, *button) << " \"" << button->text().toStdString() << "\"";
        });
    }
    for (QTabBar* tabs : screen.findChildren<QTabBar*>()) {
        for (int tab = 0; tab < tabs->count(); ++tab) {
            const QString caption = QString(tabs->tabText(tab)).remove(QLatin1Char('&'));
            EXPECT_GE(tabs->tabRect(tab).width(), tabs->fontMetrics().horizontalAdvance(caption))
                << screen.objectName().toStdString() << ": tab \"" << caption.toStdString() << "\"";
        }
    }
}
