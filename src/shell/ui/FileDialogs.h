#pragma once

#include <QFileDialog>
#include <QString>

// The program's file and folder pickers: Qt's own dialog on every desktop, so that it looks and reads the
// same everywhere, with its dates written the Argentine way whatever the system's language.
namespace FileDialogs {

// Makes `dialog` one of the program's pickers; call before it is shown.
void inSpanish(QFileDialog& dialog);

// An existing file to open; empty when the user cancels. `selectedFilter` names the filter offered first and
// receives the one chosen.
QString openFile(QWidget* parent, const QString& caption, const QString& folder, const QString& filters,
                 QString* selectedFilter = nullptr, QFileDialog::Options options = {});
// An existing folder; empty when the user cancels.
QString existingFolder(QWidget* parent, const QString& caption, const QString& folder);

}  // namespace FileDialogs
