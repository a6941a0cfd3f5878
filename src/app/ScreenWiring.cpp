/*
 * Builds the desktop's `ScreenLinks`, the set of callbacks that screens use to reach printing,
 * review, the amortization plan, import errors and the import screen. The import link captures
 * `menu` so that imports report progress through it.
 */
#include "app/ScreenWiring.h"

#include "import/ui/FrmImportacion.h"
#include "reports/ui/AmortizationPlanScreen.h"
#include "reports/ui/ListingMenu.h"
#include "reports/ui/PrintOutput.h"

#include "startup/ContextoTrabajo.h"

#include <QDialog>

ScreenLinks::Links ScreenWiring::desktop(MenuControl* menu) {
    ScreenLinks::Links links;
    links.print = [](const Settings& settings, const QString& document,
                     const ScreenLinks::PagePainter& painter, bool chooseFirst) {
        const Outcome<QString> printed =
            PrintOutput::print(settings, document, painter, {chooseFirst, false, nullptr});
        // A failed print, or one that returns an empty text, is passed back unchanged; any other
        // text is replaced by `PrintOutput::pdfNotice` of it.
        if (!printed.ok() || printed->isEmpty())
            return printed;
        return Outcome<QString>(PrintOutput::pdfNotice(printed.value()));
    };
    links.review = [](Messages& messages, ContextoTrabajo& context, const Settings& settings,
                      QWidget* parent) {
        ListingMenu::showReview(messages, context, settings, nullptr, parent);
    };
    links.amortizationPlan = [](Messages& messages, ContextoTrabajo& context, QWidget* parent) {
        AmortizationPlanScreen::open(messages, context, Settings::load(context.CarpetaAplicacion), parent);
    };
    links.importErrors = &ListingMenu::openImportErrors;
    links.importScreen = [menu](const QString& title, const QString& kind, ContextoTrabajo& context,
                                Messages& messages, const Settings& settings, QWidget* parent) {
        // The factory is built anew at each call with the caller's context, messages and settings.
        return FrmImportacion::factory(context, messages, settings, menu)(title, kind, parent);
    };
    return links;
}
