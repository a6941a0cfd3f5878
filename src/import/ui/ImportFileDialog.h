#pragma once

#include <QString>

#include <functional>

class QWidget;

// The file dialog of an import: title "Abrir Archivo", every importable type first (text, workbooks, CSV),
// existing files only. Tests
// answer it with a hook instead of showing it.
namespace ImportFileDialog {

// The chosen path with blanks trimmed, or an empty text when the dialog was cancelled.
QString choose(QWidget* parent, const QString& initialFolder);

// While set, choose() returns the hook's answer instead of showing the dialog.
void setHook(std::function<QString()> hook);

// The dialog's file types, the first one preselected.
QString filters();

}  // namespace ImportFileDialog
