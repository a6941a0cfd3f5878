#pragma once

#include "import/RecordOutcome.h"
#include "operations/AmortizationImportChecks.h"

#include <QString>
#include <QStringList>

#include <optional>

class ImportLookups;

// Checks that more than one kind runs on its record, each appending its findings in order.
namespace RecordCheckSteps {

// The words of a kind's date findings.
struct DateTexts {
    QString noNumerica;
    QString invalida;
    QString anterior;
    QString posterior;
};

// Not numeric; then, when `full`, FechaValida, before 01/01/1990 and after the filing date (yyyymmdd).
void fecha(const QString& campo, const DateTexts& texts, bool full, const QString& fechaPresentacion,
           QStringList& findings);

// Not numeric, 0, not in Tbl_Identificacion.
void identificacion(const QString& campo, ImportLookups& lookups, QStringList& findings);

// The total and item amounts of dispatches and deposits: not numeric, 0, and the item above the total.
void importesDocumento(const QString& total, const QString& item, QStringList& findings);

// The amortization checks on the rate, rate, life and years fields with the item amount in cents; the
// findings are appended and the quotas and benefit go to the staged record.
void amortizacion(const QString& tasaSin, const QString& tasaCon, const QString& vida, const QString& anios,
                  const QString& item, const AmortizationImportChecks::Options& options, RecordOutcome& out);

}  // namespace RecordCheckSteps
