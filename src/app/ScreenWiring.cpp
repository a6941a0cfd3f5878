#include "app/ScreenWiring.h"

#include "import/ui/FrmImportacion.h"
#include "reports/ui/ListingMenu.h"
#include "reports/ui/PrintOutput.h"

#include <QDialog>

ScreenLinks::Links ScreenWiring::desktop(MenuControl* menu) {
    ScreenLinks::Links links;
    links.print = [](const Settings& settings, const QString& document,
                     const ScreenLinks::PagePainter& painter, bool chooseFirst) {
        const Outcome<QString> printed =
            PrintOutput::print(settings, document, painter, {chooseFirst, false, nullptr});
        if (!printed.ok())
            return ScreenLinks::Printout{
                printed.failed() ? printed.failure().text : QString(), {}, printed.refused()};
        return ScreenLinks::Printout{
            {}, printed->isEmpty() ? QString() : PrintOutput::pdfNotice(printed.value()), false};
    };
    links.review = [](Messages& messages, ContextoTrabajo& context, const Settings& settings,
                      QWidget* parent) {
        ListingMenu::showReview(messages, context, settings, nullptr, parent);
    };
    links.importErrors = &ListingMenu::openImportErrors;
    links.importScreen = [menu](const QString& title, const QString& kind, ContextoTrabajo& context,
                                Messages& messages, const Settings& settings, QWidget* parent) {
        return FrmImportacion::factory(context, messages, settings, menu)(title, kind, parent);
    };
    return links;
}
