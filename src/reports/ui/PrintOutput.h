#pragma once

#include <QString>

#include <functional>

class QPagedPaintDevice;
class QPrinter;
class QWidget;
struct Settings;

// Where a printout goes: the printer this user chose last (the system's default until they choose one) or,
// when no printer is installed, a PDF file in the folder named in the settings file. Report pages and
// plain-text pages are painted the same way on either.
namespace PrintOutput {

struct Result {
    QString error;           // empty when the printout was made
    QString archivoPdf;      // the PDF written instead of printing, when there is no printer
    bool cancelado = false;  // the user closed the print dialog without printing
    bool ok() const { return error.isEmpty() && !cancelado; }
};

// Whether the user chooses in Qt's print dialog first (printer, copies and, when the painter honours them,
// pages), over `padre`. The choice is remembered for this user's next printouts.
struct Eleccion {
    bool dialogo = false;
    bool paginas = false;
    QWidget* padre = nullptr;
};

// Paints the document on the printer, or into a new PDF file named after `documento`. The painter gets the
// device and returns false with *error when it cannot paint.
using Pintor = std::function<bool(QPagedPaintDevice& dispositivo, QString* error)>;
Result imprimo(const Settings& settings, const QString& documento, const Pintor& pintor,
               const Eleccion& eleccion = {});

// Stands in for Qt's print dialog in tests: gets the printer as the dialog would show it and returns whether
// the user printed. While set, printing goes through it even without installed printers.
using Dialogo = std::function<bool(QPrinter& impresora)>;
void simuloDialogo(Dialogo dialogo);

// The sentence that tells the user where the PDF went.
QString avisoPdf(const QString& archivo);

bool hayImpresora();
// While set, printing always writes a PDF file, whatever printers are installed (tests never print on paper).
void soloPdf(bool activo);

}  // namespace PrintOutput
