#pragma once

#include "platform/Outcome.h"
#include "reports/ListingExport.h"

#include <QString>

#include <functional>

class Messages;
class QWidget;

// The "Exportar" of a listing's window: Qt's save dialog for an Excel workbook or a CSV file, opened in the
// folder of the user's last export with a name made from the listing's title; then the file written with a
// progress window and a message saying where it went. Tests answer the dialog with a hook.
namespace ListingExportAction {

// The dialog's file types, the workbook first.
QString filters();
// The file name offered for a listing's title.
QString suggestedName(const QString& title);

// The chosen path, with the ending of the chosen type added when it has no ending of its own; empty when
// the dialog was cancelled.
QString choose(QWidget* parent, const QString& title);
// While set, choose() returns the hook's answer instead of showing the dialog; the hook is given the path
// the dialog would offer.
void setHook(std::function<QString(const QString& offered)> hook);

// Asks for the file and writes the sheet `sheet` makes into it; true when a file was written. The folder is
// remembered for the next export once the file is written.
bool run(QWidget* parent, Messages& messages, const QString& title,
         const std::function<Outcome<ExportSheet>()>& sheet);

}  // namespace ListingExportAction
