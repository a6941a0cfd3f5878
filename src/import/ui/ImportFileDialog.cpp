/*
 * Asks for the file to import through the shared open-file dialog, or, while a test has set a
 * hook, takes the hook's answer instead; either answer comes back trimmed.
 */
#include "import/ui/ImportFileDialog.h"

#include "shell/ui/FileDialogs.h"

namespace ImportFileDialog {
namespace {

// A function-local static, so the hook stays set from setHook until it is replaced with an empty
// function.
std::function<QString()>& hook() {
    static std::function<QString()> h;
    return h;
}

}  // namespace

QString filters() {
    return QStringLiteral(
        "Archivos para importar (*.txt *.prn *.xlsx *.ods *.csv);;Archivos de texto (*.txt *.prn);;Libros "
        "(*.xlsx *.ods);;CSV (*.csv);;Todos los archivos (*.*)");
}

QString choose(QWidget* parent, const QString& initialFolder) {
    if (hook())
        return hook()().trimmed();
    // Preselects the first filter section, the one that lists every importable type together.
    QString selected = filters().section(QStringLiteral(";;"), 0, 0);
    return FileDialogs::openFile(parent, QStringLiteral("Abrir Archivo"), initialFolder, filters(), &selected,
                                 QFileDialog::ReadOnly)
        .trimmed();
}

void setHook(std::function<QString()> h) {
    hook() = std::move(h);
}

}  // namespace ImportFileDialog
