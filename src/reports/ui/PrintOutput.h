#pragma once

#include "platform/Outcome.h"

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

// Whether the user chooses in Qt's print dialog first (printer, copies and, when the painter honours them,
// pages), over `parent`. The choice is remembered for this user's next printouts.
struct Choice {
    bool dialog = false;
    bool pages = false;
    QWidget* parent = nullptr;
};

// Paints the document on the printer, or into a new PDF file named after `document`, and answers the PDF file
// written (empty when a printer took the pages). The painter gets the device and answers whether it painted:
// its refusal (the user stopped it) or failure is the printout's. Closing the print dialog without printing
// is a refusal too. A PDF file that was not wholly written is removed.
using Painter = std::function<Outcome<>(QPagedPaintDevice& device)>;
Outcome<QString> print(const Settings& settings, const QString& document, const Painter& painter,
                       const Choice& choice = {});

// Stands in for Qt's print dialog in tests: gets the printer as the dialog would show it and returns whether
// the user printed. While set, printing goes through it even without installed printers.
using Dialog = std::function<bool(QPrinter& printer)>;
void setDialogHook(Dialog dialog);

// The sentence that tells the user where the PDF went.
QString pdfNotice(const QString& file);

bool hasPrinter();
// While set, printing always writes a PDF file, whatever printers are installed (tests never print on paper).
void pdfOnly(bool on);

}  // namespace PrintOutput
