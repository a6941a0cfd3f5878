#include "shell/ui/AccessKeys.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSet>
#include <QTextDocument>

namespace {

// The letter after a single "&" in a caption, folded; none when the caption has no access key.
QChar accessKeyOf(const QString& caption) {
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption.at(i) != QLatin1Char('&'))
            continue;
        if (caption.at(i + 1) != QLatin1Char('&'))
            return caption.at(i + 1).toCaseFolded();
        ++i;
    }
    return {};
}

bool isEntryField(const QWidget* widget) {
    return widget && widget->focusPolicy() != Qt::NoFocus &&
           (qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QComboBox*>(widget) ||
            qobject_cast<const QPlainTextEdit*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget));
}

// The widget of a layout cell, or the first widget of a row of fields laid out in it.
QWidget* widgetIn(QLayoutItem* item) {
    if (!item)
        return nullptr;
    if (item->widget())
        return item->widget();
    QLayout* inner = item->layout();
    for (int i = 0; inner && i < inner->count(); ++i) {
        if (QWidget* widget = inner->itemAt(i)->widget())
            return widget;
    }
    return nullptr;
}

// The widget right after the label in the layout that holds it: the next cell of its grid row, or the next
// item of its box.
QWidget* fieldBeside(QLabel& label) {
    const QWidget* parent = label.parentWidget();
    if (!parent)
        return nullptr;
    for (QLayout* layout : parent->findChildren<QLayout*>()) {
        const int at = layout->indexOf(&label);
        if (at < 0)
            continue;
        if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
            int row = 0, column = 0, rows = 0, columns = 0;
            grid->getItemPosition(at, &row, &column, &rows, &columns);
            return widgetIn(grid->itemAtPosition(row, column + columns));
        }
        return widgetIn(layout->itemAt(at + 1));
    }
    return nullptr;
}

}  // namespace

void AccessKeys::assign(QWidget& screen) {
    QSet<QChar> used;
    for (const QAbstractButton* button : screen.findChildren<QAbstractButton*>())
        used << accessKeyOf(button->text());
    for (const QLabel* label : screen.findChildren<QLabel*>())
        used << accessKeyOf(label->text());
    // A screen inside the main window shares the keys of its menu.
    for (const QMenuBar* menu : screen.window()->findChildren<QMenuBar*>()) {
        for (const QAction* item : menu->actions())
            used << accessKeyOf(item->text());
    }
    used.remove(QChar());
    for (QLabel* label : screen.findChildren<QLabel*>()) {
        if (!accessKeyOf(label->text()).isNull())
            continue;
        QWidget* field = label->buddy() ? label->buddy() : fieldBeside(*label);
        const QString caption = label->text();
        if (!isEntryField(field) || Qt::mightBeRichText(caption))
            continue;
        for (qsizetype i = 0; i < caption.size(); ++i) {
            const QChar letter = caption.at(i).toCaseFolded();
            if (!letter.isLetter() || used.contains(letter))
                continue;
            used << letter;
            QString before = caption.left(i);
            QString after = caption.mid(i);
            // A plain "&" of the caption stays a character.
            before.replace(QStringLiteral("&"), QStringLiteral("&&"));
            after.replace(QStringLiteral("&"), QStringLiteral("&&"));
            label->setText(before + QLatin1Char('&') + after);
            label->setBuddy(field);
            break;
        }
    }
}
