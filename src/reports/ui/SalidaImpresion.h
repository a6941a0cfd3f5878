#pragma once

#include <QString>

#include <functional>

class QPagedPaintDevice;
struct Settings;

// Where a printout goes: the system's default printer or, when no printer is installed, a PDF file in the
// folder named in the settings file. Report pages and plain-text pages are painted the same way on either.
namespace SalidaImpresion {

struct Resultado {
    QString error;       // empty when the printout was made
    QString archivoPdf;  // the PDF written instead of printing, when there is no printer
    bool ok() const { return error.isEmpty(); }
};

// Paints the document on the printer, or into a new PDF file named after `documento`. The painter gets the
// device and returns false with *error when it cannot paint.
using Pintor = std::function<bool(QPagedPaintDevice& dispositivo, QString* error)>;
Resultado imprimo(const Settings& settings, const QString& documento, const Pintor& pintor);

// The sentence that tells the user where the PDF went.
QString avisoPdf(const QString& archivo);

bool hayImpresora();
// While set, printing always writes a PDF file, whatever printers are installed (tests never print on paper).
void soloPdf(bool activo);

}  // namespace SalidaImpresion
