#pragma once

#include "import/SheetRecords.h"

#include <QDialog>

#include <functional>

class QWidget;

// Before a workbook or CSV file is imported: its first rows as they map to the kind's fields, and what the
// mapping already found (a missing column, a value a field cannot hold). Importar goes on, Cancelar stops.
class SheetPreviewDialog : public QDialog {
    Q_OBJECT
  public:
    // How many rows are shown.
    static constexpr int Rows = 5;

    SheetPreviewDialog(const SheetRecords::Preview& preview, const QString& path, QWidget* parent = nullptr);

    // Shows the preview modally: true when the user chose to import. While a hook is set it answers instead,
    // given the dialog as it would show.
    static bool confirm(const SheetRecords::Preview& preview, const QString& path, QWidget* parent);
    static void setHook(std::function<bool(SheetPreviewDialog&)> hook);
};

// The save dialog of the template: the chosen path, or an empty text when cancelled. A hook answers in tests.
namespace TemplateFileDialog {

QString choose(QWidget* parent, const QString& suggested);
void setHook(std::function<QString()> hook);

}  // namespace TemplateFileDialog
