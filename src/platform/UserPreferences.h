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

// The folder of the last exported listing; empty before the first export.
QString exportFolder();
void setExportFolder(const QString& folder);

}  // namespace UserPreferences
