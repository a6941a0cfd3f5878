/*
 * Runs the reports' menu entries. Each entry either opens the reference-table viewer or prepares
 * what the report needs and then opens the listing runner, FrmListado, with a title, a kind and
 * one more value. Listo first fills Rubro7 in the working database for the active application.
 * showReview first runs the application review and records its findings. Any failure along the way
 * is shown through Messages, and then no runner is opened.
 */
#include "reports/ui/MenuListados.h"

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

// The runner is a local, so it is destroyed when this returns; whatever it shows has to be
// finished within Inicializo.
void abroRunner(const ListingOrder& pedido, Messages& messages, ContextoTrabajo& contexto,
                const Settings& settings, MenuControl* menu, QWidget* parent) {
    FrmListado runner(messages, contexto, settings, menu, parent);
    runner.cTitulo = pedido.cTitulo;
    runner.cTpro = pedido.cTpro;
    runner.cCuit = pedido.cCuit;
    runner.Inicializo();
}

}  // namespace

void MenuListados::Listo(OperationListing listado, Messages& messages, ContextoTrabajo& contexto,
                         const Settings& settings, MenuControl* menu, QWidget* parent) {
    // Built from the three fields of the active application held in the context.
    const ApplicationKey clave{contexto.CuitInformante, contexto.NroExpedienteActivo, contexto.RgMEPActivo};
    QString error;
    {
        // The block ends the working database's life before the runner opens. The open error is
        // read first so that a database that did not open still has a message; LlenoRubro7 may
        // replace it through the pointer.
        const WorkingDatabase base(contexto, settings);
        error = base.error();
        if (!base.get() || !OperationListings::LlenoRubro7(*base.get(), listado, clave, &error)) {
            messages.MuestroError(error);
            return;
        }
    }
    abroRunner(OperationListings::pedido(listado, contexto), messages, contexto, settings, menu, parent);
}

void MenuListados::ConsultoTablas(Messages& messages, ContextoTrabajo& contexto, const Settings& settings,
                                  MenuControl* menu, QWidget* parent) {
    frmTablas viewer(messages, contexto, settings, menu, parent);
    viewer.Titulo = QStringLiteral("Consulta de las tablas del sistema");
    viewer.Inicializo();
}

void MenuListados::ListoErroresImportacion(const QString& archivo, Messages& messages,
                                           ContextoTrabajo& contexto, const Settings& settings,
                                           MenuControl* menu, QWidget* parent) {
    abroRunner({QStringLiteral("Errores de importación"), QStringLiteral("17"), archivo}, messages, contexto,
               settings, menu, parent);
}

void MenuListados::showReview(Messages& messages, ContextoTrabajo& contexto, const Settings& settings,
                              MenuControl* menu, QWidget* parent) {
    const Outcome<QList<ReviewFinding>> review =
        ApplicationReview(contexto, settings, contexto.CarpetaAplicacion, Clock::today()).review();
    // A refusal is shown as a warning and a failure as an error; in either case the value is never
    // read.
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
        // Findings are stored before the runner opens, and the runner opens only if storing works.
        // A database that did not open becomes a Failure with number 0 and its own error, so both
        // cases share one message path.
        const WorkingDatabase base(contexto, settings);
        const Outcome<> recorded = base.get() ? ApplicationReview::record(*base.get(), review.value())
                                              : Outcome<>(Failure{0, {}, base.error()});
        if (!recorded.ok()) {
            messages.MuestroError(recorded.message());
            return;
        }
    }
    abroRunner(
        {QStringLiteral("Revisión de la solicitud"), QString::fromLatin1(ListingBuilder::KindReview), {}},
        messages, contexto, settings, menu, parent);
}
