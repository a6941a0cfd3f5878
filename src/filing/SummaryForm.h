#pragma once

#include "filing/SummaryData.h"
#include "platform/Outcome.h"
#include "reports/ReportEngine.h"

#include <QString>
#include <QStringList>

#include <functional>

class Database;
class Messages;
class RenderedReport;
struct ContextoTrabajo;
struct Settings;

// The summary form ("Formulario resúmen"): the printed cover of a filing, the template Resumen.Rpt of the
// program folder filled by formulas 0 to 28.
namespace SummaryForm {

inline constexpr const char* Template = "Resumen.Rpt";
// The report control's formulas run from 0 to 30; 3, 29 and 30 stay empty.
inline constexpr int Formulas = 31;

// What the formulas read besides the dialog's values and the working context.
struct Source {
    QString folder;           // media output's folder text: "A:" on the diskette route, else the folder
                              // ending in its separator
    QString fuelEntry;        // the application's fuel-type entry, "1-Bioetanol"
    QString NroExpediente;    // of the application's Cabecera row
    QString MarcaExportador;  // "S" or "N"
    QString MarcaPyme;        // "S" or "N"
    int majorVersion = 1;
    int minorVersion = 0;
    int revision = 0;
};

// Formulas 0 to 30, each "name='value'" or empty.
QStringList formulas(const ContextoTrabajo& context, const SummaryData& summary, const Source& source);

// The Cabecera row, the fuel-type entry of the reference data and the program's version for the active
// application of the context; a failure (the engine's code and text, Cabecera as origin) when the row cannot
// be read.
Outcome<Source> readSource(const ContextoTrabajo& context, const Settings& settings, const QString& folder);

// The report engine's request: the template of the program folder and the formulas.
ReportRequest reportRequest(const ContextoTrabajo& context, const Settings& settings,
                            const QStringList& formulas);

// Where the laid-out form goes: the printer (or a PDF file when there is none) on the desktop, a PDF file
// beside the filing file in the batch tool. A failure's number is the engine's result code.
using Output = std::function<Outcome<>(const RenderedReport& form)>;

// The status line of the window that prints: a text, or an empty text to return to the informant line.
using Status = std::function<void(const QString& text)>;

// ImprimoResumen: fills and prints the form. A failure shows "number - text" through MuestroError and
// returns false; it never stops the caller, which goes on to copy the file.
bool ImprimoResumen(const ContextoTrabajo& context, const Settings& settings, const SummaryData& summary,
                    const QString& folder, Messages& messages, const Output& output,
                    const Status& status = {});

}  // namespace SummaryForm
