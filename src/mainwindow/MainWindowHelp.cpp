/*
 * Finds a screen's help page by walking up the object tree, and builds that page's path under the
 * program folder's help folder.
 */
#include "mainwindow/MainWindowHelp.h"

#include <QDir>
#include <QObject>
#include <QVariant>

QString MainWindowHelp::pageFor(const QObject* start) {
    // The nearest object with a non-empty property wins, so a table inside a dialog marked
    // FrmImportacion.html gets that page.
    for (const QObject* object = start; object; object = object->parent()) {
        const QString page = object->property(Property).toString();
        if (!page.isEmpty())
            return page;
    }
    return QString::fromLatin1(ContentsPage);
}

QString MainWindowHelp::pathOf(const QString& programFolder, const QString& page) {
    // For example, folder /opt/app and page index.html give /opt/app/help/index.html.
    return QDir(QDir(programFolder).filePath(QString::fromLatin1(Folder))).filePath(page);
}
