/*
 * Sends a printout to a printer or, when there is none, to a new PDF file. With a printer, print
 * builds a QPrinter on the remembered or default printer, may run the print dialog (or the test
 * hook) through choose, and hands the device to the caller's painter. Without one, it creates the
 * settings' PDF folder, picks an unused file name and paints into a QPdfWriter. Two function-local
 * statics hold process-wide state read by every call: the PDF-only switch and the dialog hook. The
 * answer is an empty string for paper, the file path for a PDF, or a Refusal or Failure.
 */
#include "reports/ui/PrintOutput.h"

#include "platform/Settings.h"
#include "platform/UserPreferences.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>

namespace {

// A function-local static, so there is one flag for the whole process, set by pdfOnly and read by
// every printout.
bool& forcedPdf() {
    static bool activo = false;
    return activo;
}

PrintOutput::Dialog& simulatedDialog() {
    static PrintOutput::Dialog dialogo;
    return dialogo;
}

// The printer this user chose last while it is still installed; otherwise the system's default.
QPrinterInfo rememberedPrinter(const QString& nombre) {
    // Tried in turn: the remembered name, then the system's default, then the first installed
    // printer. With none of these, the answer is a null QPrinterInfo.
    const QPrinterInfo elegida = QPrinterInfo::printerInfo(nombre);
    if (!nombre.isEmpty() && !elegida.isNull())
        return elegida;
    if (!QPrinterInfo::defaultPrinter().isNull())
        return QPrinterInfo::defaultPrinter();
    const QList<QPrinterInfo> todas = QPrinterInfo::availablePrinters();
    return todas.isEmpty() ? QPrinterInfo() : todas.first();
}

// Qt's print dialog on the printer; the accepted choice is remembered.
bool choose(QPrinter& impresora, const PrintOutput::Choice& choice) {
    bool aceptado = false;
    // A set hook replaces the dialog entirely; its true counts as Accept.
    if (simulatedDialog()) {
        aceptado = simulatedDialog()(impresora);
    } else {
        // The dialog is chosen in with the arrow, whatever the work around it shows.
        QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
        QPrintDialog dialogo(&impresora, choice.parent);
        // Page size is always offered; a page range is offered only when choice.pages is set.
        QAbstractPrintDialog::PrintDialogOptions opciones = QAbstractPrintDialog::PrintShowPageSize;
        if (choice.pages)
            opciones |= QAbstractPrintDialog::PrintPageRange;
        dialogo.setOptions(opciones);
        aceptado = dialogo.exec() == QDialog::Accepted;
        QGuiApplication::restoreOverrideCursor();
    }
    // Only an accepted dialog is remembered: the name and copy count that print reads back next
    // time.
    if (aceptado)
        UserPreferences::setPrinter({impresora.printerName(), impresora.copyCount()});
    return aceptado;
}

// A file name of the document that does not exist yet in the folder.
QString newFile(const QString& carpeta, const QString& documento) {
    QString base = documento;
    // Characters other than letters, digits, accented Spanish letters, dot, underscore, space and
    // hyphen become underscores, so "Tablas del Sistema (X)" becomes "Tablas del Sistema _X_".
    // Spaces are then collapsed and the result is cut to 60 characters.
    base.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9ÁÉÍÓÚáéíóúÑñ._ -]")), QStringLiteral("_"));
    base = base.simplified().left(60);
    if (base.isEmpty())
        base = QStringLiteral("Documento");
    base += QLatin1Char('-') + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const QDir dir(carpeta);
    QString nombre = dir.filePath(base + QStringLiteral(".pdf"));
    // Files made in the same second get -2, -3 and so on before .pdf.
    for (int n = 2; QFileInfo::exists(nombre); ++n)
        nombre = dir.filePath(QStringLiteral("%1-%2.pdf").arg(base).arg(n));
    return nombre;
}

}  // namespace

bool PrintOutput::hasPrinter() {
    // pdfOnly overrides everything else; a set hook counts as a printer even when none is
    // installed.
    return !forcedPdf() && (simulatedDialog() || !QPrinterInfo::availablePrinterNames().isEmpty());
}

void PrintOutput::setDialogHook(Dialog dialogo) {
    simulatedDialog() = std::move(dialogo);
}

void PrintOutput::pdfOnly(bool activo) {
    forcedPdf() = activo;
}

QString PrintOutput::pdfNotice(const QString& archivo) {
    return QStringLiteral("No hay una impresora instalada: el documento se guardó en el archivo %1.")
        .arg(QDir::toNativeSeparators(archivo));
}

Outcome<QString> PrintOutput::print(const Settings& settings, const QString& documento,
                                    const Painter& painter, const Choice& choice) {
    if (hasPrinter()) {
        const UserPreferences::Printer recordada = UserPreferences::printer();
        QPrinter impresora(rememberedPrinter(recordada.name), QPrinter::HighResolution);
        impresora.setDocName(documento);
        impresora.setFullPage(true);
        impresora.setCopyCount(recordada.copies);
        // A cancelled dialog returns before the painter runs.
        if (choice.dialog && !choose(impresora, choice))
            return Refusal{QStringLiteral("La impresión fue cancelada."), {}};
        const Outcome<> pintado = painter(impresora);
        // A printer that could not finish says nothing of why; with nothing to tell, the printout stands.
        if (pintado.message().isEmpty())
            return QString();
        return pintado.passOn<QString>();
    }
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(settings.pdfFolder))
        return Failure{0, settings.pdfFolder,
                       QStringLiteral("No se puede crear la carpeta %1 para guardar el documento.")
                           .arg(QDir::toNativeSeparators(settings.pdfFolder))};
    const QString archivo = newFile(settings.pdfFolder, documento);
    // Used both when the painter fails without a message and when no file was left behind.
    const Failure noEscrito{0, archivo, QStringLiteral("No se pudo escribir el archivo %1.").arg(archivo)};
    Outcome<> pintado;
    {
        // The writer lives in its own block, so it is gone before the file is removed or checked.
        QPdfWriter pdf(archivo);
        pdf.setTitle(documento);
        pdf.setCreator(QStringLiteral("Ley48217G"));
        pdf.setResolution(600);
        pintado = painter(pdf);
    }
    // A printout that failed or was cancelled leaves no partial file behind.
    if (!pintado.ok()) {
        QFile::remove(archivo);
        if (pintado.message().isEmpty())
            return noEscrito;
        return pintado.passOn<QString>();
    }
    if (!QFileInfo(archivo).isFile())
        return noEscrito;
    return archivo;
}
