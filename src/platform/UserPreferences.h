#pragma once

#include <QByteArray>
#include <QString>

// What each user of the machine chooses for themself and finds again next time: where the main window stood,
// the printer and the folder listings were last exported to. Kept in the user's own configuration
// (QSettings), never in the shared program folder.
namespace UserPreferences {

// The main window's saved geometry; empty before the first close.
QByteArray windowGeometry();
void setWindowGeometry(const QByteArray& geometry);

struct Printer {
    QString name;  // empty: none chosen yet
    int copies = 1;
};
Printer printer();
void setPrinter(const Printer& printer);

// Where a file dialog of this purpose (the import's file, backups, restores) opens: the folder last used for
// it while that folder exists, or else the user's documents (the home folder when there are none).
QString startFolder(const QString& purpose);
void setLastFolder(const QString& purpose, const QString& folder);

// The folder of the last exported listing; empty before the first export.
QString exportFolder();
void setExportFolder(const QString& folder);

}  // namespace UserPreferences
