#pragma once

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <QString>
#include <QStringList>
#include <QWidget>

// How many labels, buttons and menu items of the window hold `key` as their access key ("&R" or "&r").
inline int accessKeyUses(const QWidget& window, QChar key) {
    const QString marked = QLatin1Char('&') + key;
    QStringList captions;
    for (const QLabel* label : window.findChildren<QLabel*>())
        captions << label->text();
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>())
        captions << button->text();
    for (const QMenuBar* menu : window.findChildren<QMenuBar*>())
        for (const QAction* item : menu->actions())
            captions << item->text();
    int uses = 0;
    for (const QString& caption : captions)
        uses += caption.contains(marked, Qt::CaseInsensitive) ? 1 : 0;
    return uses;
}
