#pragma once

#include "platform/Outcome.h"
#include "reports/QueriedTable.h"

#include <QDate>
#include <QString>

class Database;
class QPagedPaintDevice;
class TextPagePrinter;

// Plain-text printout of a reference table: its lines are built into tmpListado of the application database
// and printed from there, 61 table lines a page under a heading with the page number and the date.
namespace mdlImprimeTablas {

inline constexpr int FirstLine = 5;   // first line of table text on a page
inline constexpr int LastLine = 65;   // last line of table text on a page
inline constexpr int MaxLines = 999;  // Linea holds three digits
inline constexpr double PointSize = 9;

// What a printed table took.
struct TablePrintout {
    int lines = 0;
    int pages = 0;
};

// Recreates tmpListado and writes one or more lines per row: "CAPTION: VALUE     " for each visible column
// (captions beginning "RENGL" or "N° RE" left out), at most 200 characters a line; answers the number of
// lines. The first failure stops the building; the lines written so far stay in tmpListado.
Outcome<int> ArmoListado(Database& aplicacion, const QueriedTable& tabla);

// Inserts one line, its number written with three digits. Refused beyond line 999.
Outcome<> GraboLinea(Database& aplicacion, const QString& texto, int numero);

// Starts a page (a new one unless it is the first), prints the bold heading and the rule, and moves the line
// counter below them.
void EncabezoPagina(TextPagePrinter& impresora, int& linea, int& pagina, const QString& tabla,
                    const QDate& hoy);

// Builds the lines of the table and prints them on the device (printer or PDF writer), A4 portrait, size 9.
// The lines built before a failure of the building are printed all the same, and that failure is the
// outcome.
Outcome<TablePrintout> ImprimoTabla(Database& aplicacion, const QueriedTable& tabla,
                                    QPagedPaintDevice& dispositivo, const QDate& hoy = QDate::currentDate());

}  // namespace mdlImprimeTablas
