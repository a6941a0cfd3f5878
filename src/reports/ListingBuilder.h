#pragma once

#include "reports/ReportEngine.h"
#include "reports/ReportRequest.h"

#include <QString>
#include <QStringList>

#include <functional>

class Database;
struct ContextoTrabajo;
struct Settings;

// What a caller asks of the report runner: the window's caption, the report kind and, for kind "17", the name
// of the import file.
struct ListingOrder {
    QString cTitulo;
    QString cTpro;
    QString cCuit;
};

// The report kinds of the runner, with their template files and report window titles.
struct ReportKind {
    QString code;
    QString templateName;
    QString windowTitle;
    QString formula0;
    bool withHeader = false;  // header formulas 1 to 8 and the state formula 10
};

// The values of the active application's Cabecera row that the header formulas show.
struct ReportHeader {
    bool found = false;
    QString NroExpediente;
    QString MarcaPyme;
    QString MarcaExportador;
};

// Sets up the reports of the runner: template, formulas, selection and sort of each kind.
namespace ListingBuilder {

// The kind of the review's findings report (ApplicationReview).
inline constexpr const char* KindReview = "18";
// The kind of the active application's amortization plan (AmortizationPlan).
inline constexpr const char* KindPlan = "19";

inline constexpr const char* SystemTitle =
    "Ley 48217 - Gcias - Presentación de comprobantes vinculados al proyecto ";

// The kind of a code, or nullptr for a code that is not a report kind.
const ReportKind* kindOf(const QString& cTpro);

// The Cabecera row of the context's active application (not found: empty values).
ReportHeader readHeader(Database& aplicacion, const ContextoTrabajo& contexto);

// Formulas 1 to 8 of the listings.
QStringList headerFormulas(const ContextoTrabajo& contexto, const ReportHeader& cabecera);
// Formula 10 of the Secretariat's listing: draft until the application has a verification number.
QString Estado(const QString& nroVerificador);

// The engine's request for a kind (formulas 0 to 10, selection and sort); a code that is not a kind gives a
// request without template, which the engine refuses with 20504.
ReportRequest makeRequest(const ListingOrder& pedido, const ContextoTrabajo& contexto,
                          const ReportHeader& cabecera, const Settings& settings);

// Reads the Cabecera row when the kind needs it (and, for the plan, works the plan out of the stored items),
// and produces the report; `progreso` returning false stops it
// (20545).
ProducedReport produce(const ListingOrder& pedido, const ContextoTrabajo& contexto, Database& aplicacion,
                       const Settings& settings, const std::function<bool()>& progreso = {});

}  // namespace ListingBuilder
