/*
 * Asks where to save a listing and writes it as a workbook or CSV file. choose() starts in the
 * last export folder, falling back to Documents and then the home folder, and offers a name built
 * from the title. A hook can answer in place of the dialog. run() checks the file ending, writes
 * the sheet while a progress window is open, reports the outcome, and remembers the folder only
 * after a successful write.
 */
#include "reports/ui/ListingExportAction.h"

#include "platform/Messages.h"
#include "platform/UserPreferences.h"
#include "reports/ui/ReportProgress.h"
#include "shell/ui/FileDialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QStandardPaths>

namespace ListingExportAction {
namespace {

std::function<QString(const QString&)>& hook() {
    // A function-local static holds the hook. While it is empty, choose() shows the real dialog.
    static std::function<QString(const QString&)> h;
    return h;
}

QString suffixOf(const QString& filter) {
    // Any filter that does not mention *.csv means a workbook.
    return filter.contains(QStringLiteral("*.csv")) ? QStringLiteral("csv") : QStringLiteral("xlsx");
}

}  // namespace

QString filters() {
    return QStringLiteral("Libro de Excel (*.xlsx);;Valores separados por comas (*.csv)");
}

QString suggestedName(const QString& title) {
    // Backslash, slash, colon, asterisk, question mark, quote, angle brackets and bar are replaced
    // by spaces, and whitespace is then collapsed. "Ventas: A/B" becomes "Ventas A B.xlsx", and a
    // title with nothing left becomes "Listado.xlsx".
    static const QRegularExpression unsafe(QStringLiteral("[\\\\/:*?\"<>|]"));
    const QString name = QString(title).replace(unsafe, QStringLiteral(" ")).simplified();
    return (name.isEmpty() ? QStringLiteral("Listado") : name) + QStringLiteral(".xlsx");
}

QString choose(QWidget* parent, const QString& title) {
    QString folder = UserPreferences::exportFolder();
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();
    const QString offered = QDir(folder).filePath(suggestedName(title));
    if (hook())
        return hook()(offered);
    QFileDialog dialog(parent, QStringLiteral("Exportar el listado"), offered, filters());
    dialog.setObjectName(QStringLiteral("ExportarListado"));
    FileDialogs::inSpanish(dialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("xlsx"));
    // The default suffix follows the chosen filter, so a name typed without an ending gets the
    // matching one.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog](const QString& filter) { dialog.setDefaultSuffix(suffixOf(filter)); });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    QString path = dialog.selectedFiles().first();
    // When formatOf finds no format in the path, the suffix of the selected filter is appended.
    // For example, "datos" with the CSV filter becomes "datos.csv".
    if (!ListingExport::formatOf(path))
        path += QLatin1Char('.') + suffixOf(dialog.selectedNameFilter());
    return path;
}

void setHook(std::function<QString(const QString&)> h) {
    hook() = std::move(h);
}

bool run(QWidget* parent, Messages& messages, const QString& title,
         const std::function<Outcome<ExportSheet>()>& sheet) {
    const QString path = choose(parent, title);
    if (path.isEmpty())
        return false;
    // Checked again here because a hook can return any path.
    const std::optional<ExportFormat> format = ListingExport::formatOf(path);
    if (!format) {
        messages.MuestroAdvertencia(QStringLiteral(
            "El archivo debe terminar en .xlsx (libro de Excel) o en .csv (valores separados por "
            "comas)."));
        return false;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool cancelled = false;
    // The progress window is closed before the result is told, so that the message is never under it.
    const Outcome<> escrito = [&]() -> Outcome<> {
        ReportProgress progreso(parent, QStringLiteral("Exportando el listado..."));
        const Outcome<ExportSheet> hoja = sheet();
        if (!hoja.ok())
            return hoja.refused() ? Outcome<>(hoja.refusal()) : Outcome<>(hoja.failure());
        const Outcome<> result =
            ListingExport::write(hoja.value(), path, *format, QLocale::system().decimalPoint().at(0),
                                 [&progreso](int fila, int filas) { return progreso.row(fila, filas); });
        cancelled = progreso.cancelled();
        return result;
    }();
    QApplication::restoreOverrideCursor();
    // A cancelled write shows nothing. Failures are shown as errors and refusals as warnings.
    if (cancelled)
        return false;
    if (escrito.failed()) {
        messages.MuestroError(escrito.message());
        return false;
    }
    if (escrito.refused()) {
        messages.MuestroAdvertencia(escrito.message());
        return false;
    }
    // The folder is saved only after a successful write, so a failed export does not change the
    // next starting folder.
    UserPreferences::setExportFolder(QFileInfo(path).absolutePath());
    messages.MuestroInformacion(
        QStringLiteral("El listado se exportó en %1.").arg(QDir::toNativeSeparators(path)));
    return true;
}

}  // namespace ListingExportAction
