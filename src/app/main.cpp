/*
 * Starts the program: installs the Spanish Qt translations, the Argentine locale and the focus
 * style, then runs the startup sequence under the single-instance guard. It then builds and loads
 * the main menu window from the splash screen before entering the event loop.
 */
#include "app/frm_MenuPrincipal.h"
#include "platform/ProgramFolder.h"
#include "platform/QtTranslations.h"
#include "shell/ui/DesktopMessages.h"
#include "shell/ui/FocusStyle.h"
#include "startup/ContextoTrabajo.h"
#include "startup/SingleInstance.h"
#include "startup/StartupRules.h"
#include "startup/StartupSequence.h"
#include "startup/ui/frmPresentacion.h"

#include <QApplication>
#include <QDir>
#include <QLocale>

#include <memory>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QtTranslations::installSpanish(app);
    QtTranslations::setArgentineLocale();
    QApplication::setStyle(new FocusStyle);
    DesktopMessages messages;
    SingleInstance instance;
    StartupSequence startup(ContextoTrabajo::instance(), messages);
    const StartupSequence::Environment environment{
        ProgramFolder::resolve(QCoreApplication::applicationDirPath()), QDir::tempPath(),
        commandLineText(app.arguments()), QLocale::system()};
    // A failed startup ends with exit code 1 before any window is made.
    if (!startup.run(environment, instance))
        return 1;

    std::unique_ptr<frm_MenuPrincipal> menu;
    // The window is created inside the splash screen's work and held in menu by reference, so it
    // outlives the splash.
    frmPresentacion splash([&] {
        menu = std::make_unique<frm_MenuPrincipal>(ContextoTrabajo::instance(), messages, startup.settings());
        // When the database cannot be opened the boxes have been shown and the program ends.
        if (!menu->Cargo()) {
            // Leaving menu empty makes the check after the splash return 1 instead of running the
            // event loop.
            menu.reset();
            return;
        }
        menu->showAsLeft();
    });
    splash.exec();
    if (!menu)
        return 1;
    return app.exec();
}
