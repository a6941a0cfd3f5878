/*
 * Keeps each user's choices in that user's own settings store under fixed organisation and
 * application names. Every call opens a fresh store, reads or writes its own key and drops the
 * store again. Keys are grouped by topic: window, printer, the folders per purpose, and the export
 * folder.
 */
#include "platform/UserPreferences.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <algorithm>

namespace {

QSettings store() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("ley48217g"),
                     QStringLiteral("Ley48217G"));
}

}  // namespace

QByteArray UserPreferences::windowGeometry() {
    return store().value(QStringLiteral("ventana/geometria")).toByteArray();
}

void UserPreferences::setWindowGeometry(const QByteArray& geometry) {
    // The store is written out when the temporary QSettings object is destroyed at the end of the
    // statement.
    store().setValue(QStringLiteral("ventana/geometria"), geometry);
}

UserPreferences::Printer UserPreferences::printer() {
    const QSettings settings = store();
    return {settings.value(QStringLiteral("impresora/nombre")).toString(),
            std::max(1, settings.value(QStringLiteral("impresora/copias"), 1).toInt())};
}

void UserPreferences::setPrinter(const Printer& printer) {
    QSettings settings = store();
    settings.setValue(QStringLiteral("impresora/nombre"), printer.name);
    settings.setValue(QStringLiteral("impresora/copias"), printer.copies);
}

QString UserPreferences::startFolder(const QString& purpose) {
    // Each purpose has its own key under "carpetas/", so the import and backup dialogs remember
    // different folders.
    const QString last = store().value(QStringLiteral("carpetas/") + purpose).toString();
    // A remembered folder that has since been deleted is ignored.
    if (!last.isEmpty() && QFileInfo(last).isDir())
        return last;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Goes to the home folder when the platform has no documents location or it does not exist.
    return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

void UserPreferences::setLastFolder(const QString& purpose, const QString& folder) {
    store().setValue(QStringLiteral("carpetas/") + purpose, folder);
}

QString UserPreferences::exportFolder() {
    return store().value(QStringLiteral("exportacion/carpeta")).toString();
}

void UserPreferences::setExportFolder(const QString& folder) {
    store().setValue(QStringLiteral("exportacion/carpeta"), folder);
}
