#pragma once

#include "import/WorkingDesign.h"
#include "platform/Outcome.h"

#include <QDate>
#include <QList>
#include <QString>

class QPagedPaintDevice;
class TextPagePrinter;

// ImprimoDisenio: the plain-text printout of a record design on A4 paper, size 7, one ruled row per field
// under a bold page header, at most 60 rows a page.
namespace DesignPrintout {

inline constexpr double TamanioLetra = 7;
inline constexpr double TamanioFormato = 6;

// One thing the printout does, in order; the layout is built first and painted afterwards.
struct Step {
    enum class Kind { NewPage, Bold, PointSize, Text, Rule };
    Kind kind = Kind::Text;
    double line = 0;
    int column = 0;
    QString text;
    bool bold = false;
    double pointSize = 0;
};

// The steps for the rows on pages `columns` characters wide (the page number and the date stand 15
// characters before the right edge).
QList<Step> layout(const QList<WorkingDesign::Row>& rows, int columns, const QDate& hoy);

void paint(const QList<Step>& steps, TextPagePrinter& printer);

// Prints the rows on the device (the printer or a PDF writer); the pages printed.
Outcome<int> ImprimoDisenio(const QList<WorkingDesign::Row>& rows, QPagedPaintDevice& device,
                            const QDate& hoy = QDate::currentDate());

}  // namespace DesignPrintout
