/*
 * Provides the menu's entry points for opening listings. Each entry point does its database
 * preparation inside a block, so the working database is closed before the modal window opens. Any
 * failure is shown and no window is opened. Each listing runs in a FrmListado built from a title,
 * a kind code and a third field.
 */
#include "reports/ui/ListingMenu.h"

#include "filing/ApplicationReview.h"
#include "platform/Clock.h"
#include "platform/Messages.h"
#include "reports/ListingBuilder.h"
#include "reports/WorkingDatabase.h"
#include "reports/ui/FrmListado.h"
#include "reports/ui/frmTablas.h"
#include "startup/ContextoTrabajo.h"
#include "storage/ApplicationKey.h"

namespace {

void openRunner(const ListingOrder& pedido, Messages& messages, ContextoTrabajo& contexto,
                const Settings& settings, MenuControl* menu, QWidget* parent) {
    // The three fields are copied before Inicializo(), which returns only when the user leaves.
    FrmListado runner(messages, contexto, settings, menu, parent);
    runner.cTitulo = pedido.cTitulo;
    runner.cTpro = pedido.cTpro;
    runner.cCuit = pedido.cCuit;
    runner.Inicializo();
}

}  // namespace

void ListingMenu::openListing(OperationListing listado, Messages& messages, ContextoTrabajo& contexto,
                              const Settings& settings, MenuControl* menu, QWidget* parent) {
    // The key is taken from the active application in the context.
    const ApplicationKey clave{contexto.CuitInformante, contexto.NroExpedienteActivo, contexto.RgMEPActivo};
    {
        const Outcome<WorkingDatabase> base = WorkingDatabase::open(contexto, settings);
        if (!base.ok()) {
            messages.MuestroError(base.message());
            return;
        }
        // The listing's data is filled before the runner opens. A failure stops here with an
        // error.
        if (const Outcome<> filled = OperationListings::fillRubro7(base->database(), listado, clave);
            !filled.ok()) {
            messages.MuestroError(filled.message());
            return;
        }
    }
    openRunner(OperationListings::order(listado, contexto), messages, contexto, settings, menu, parent);
}

void ListingMenu::openTables(Messages& messages, ContextoTrabajo& contexto, const Settings& settings,
                             MenuControl* menu, QWidget* parent) {
    frmTablas viewer(messages, contexto, settings, menu, parent);
    viewer.Titulo = QStringLiteral("Consulta de las tablas del sistema");
    viewer.Inicializo();
}

void ListingMenu::openImportErrors(const QString& archivo, Messages& messages, ContextoTrabajo& contexto,
                                   const Settings& settings, MenuControl* menu, QWidget* parent) {
    // The file name goes in the runner's third field, cCuit.
    openRunner({QStringLiteral("Errores de importación"), QStringLiteral("17"), archivo}, messages, contexto,
               settings, menu, parent);
}

void ListingMenu::showReview(Messages& messages, ContextoTrabajo& contexto, const Settings& settings,
                             MenuControl* menu, QWidget* parent) {
    const Outcome<QList<ReviewFinding>> review =
        ApplicationReview(contexto, settings, contexto.CarpetaAplicacion, Clock::today()).review();
    // A refusal is shown as a warning, a failure as an error, and an empty review as information.
    // Only a review with findings is recorded and listed.
    if (review.refused()) {
        messages.MuestroAdvertencia(review.message());
        return;
    }
    if (review.failed()) {
        messages.MuestroError(review.message());
        return;
    }
    if (review->isEmpty()) {
        messages.MuestroInformacion(ApplicationReview::noFindings());
        return;
    }
    {
        const Outcome<WorkingDatabase> base = WorkingDatabase::open(contexto, settings);
        const Outcome<> recorded =
            base.ok() ? ApplicationReview::record(base->database(), review.value()) : base.passOn<Done>();
        if (!recorded.ok()) {
            messages.MuestroError(recorded.message());
            return;
        }
    }
    openRunner(
        {QStringLiteral("Revisión de la solicitud"), QString::fromLatin1(ListingBuilder::KindReview), {}},
        messages, contexto, settings, menu, parent);
}

void ListingMenu::previewPlan(Messages& messages, ContextoTrabajo& contexto, const Settings& settings,
                              QWidget* parent) {
    // No MenuControl is given, so this runner shows no status. The third field is left empty.
    openRunner({QStringLiteral("Plan de amortización"), QString::fromLatin1(ListingBuilder::KindPlan), {}},
               messages, contexto, settings, nullptr, parent);
}
