#pragma once

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QWidget>

#include <gtest/gtest.h>

// Every length-limited entry field of a screen, at the size the screen is first shown, shows its longest
// allowed value whole: as many capital letters as its length, in the field's own font.
inline void expectFieldsHoldTheirLongestValues(QWidget& screen) {
    if (!screen.isVisible())
        screen.show();
    QApplication::processEvents();
    int checked = 0;
    for (const QLineEdit* field : screen.findChildren<QLineEdit*>()) {
        // A field shown only for some choices gets its width when it is shown.
        if (field->maxLength() >= 32767 || !field->isVisibleTo(&screen))
            continue;
        ++checked;
        const QString longest(field->maxLength(), QLatin1Char('X'));
        const int needed = field->fontMetrics().horizontalAdvance(longest) + 4;
        EXPECT_GE(field->width(), needed)
            << screen.objectName().toStdString() << ": " << field->objectName().toStdString() << " of "
            << field->maxLength() << " characters is " << field->width() << " pixels wide";
    }
    EXPECT_GT(checked, 0) << screen.objectName().toStdString() << " has no entry field to check";
    // To look at the screens as checked: LEY_SCREENSHOTS names a folder for their pictures.
    const QString pictures = qEnvironmentVariable("LEY_SCREENSHOTS");
    if (!pictures.isEmpty())
        screen.grab().save(QDir(pictures).filePath(screen.objectName() + QStringLiteral(".png")));
}
