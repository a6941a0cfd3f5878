#pragma once

#include "reports/OperationListings.h"

class MenuControl;
class Messages;
class QWidget;
struct ContextoTrabajo;
struct Settings;

// What the main window's menu items of the reports run.
namespace ListingMenu {

// "Comprobantes declarados", "Despachos de importación", "Importación de servicios" and "Listado para la
// Secretaría": fills Rubro7 for the active application and opens the report runner with the listing's kind
// and title. A database failure while filling is shown and no report is started.
void openListing(OperationListing listado, Messages& messages, ContextoTrabajo& contexto,
                 const Settings& settings, MenuControl* menu = nullptr, QWidget* parent = nullptr);

// "Consultar tablas del sistema": the reference-table viewer with its caption.
void openTables(Messages& messages, ContextoTrabajo& contexto, const Settings& settings,
                MenuControl* menu = nullptr, QWidget* parent = nullptr);

// The import's error listing: the runner with kind "17" and the path of the imported file.
void openImportErrors(const QString& archivo, Messages& messages, ContextoTrabajo& contexto,
                      const Settings& settings, MenuControl* menu = nullptr, QWidget* parent = nullptr);

// "Revisar solicitud": reviews the active application; its findings are shown as a report in the runner (kind
// "18"), or the user is told that there are none. A failure of the review is shown and nothing is started.
void showReview(Messages& messages, ContextoTrabajo& contexto, const Settings& settings,
                MenuControl* menu = nullptr, QWidget* parent = nullptr);

// The active application's amortization plan in the runner (kind "19").
void previewPlan(Messages& messages, ContextoTrabajo& contexto, const Settings& settings,
                 QWidget* parent = nullptr);

}  // namespace ListingMenu
