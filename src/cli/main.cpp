#include "cli/CliApplication.h"
#include "cli/CommandRegistry.h"
#include "platform/QtTranslations.h"
#include "platform/RuntimeFolder.h"

#include <QGuiApplication>
#include <QTextStream>

#include <cstdio>

int main(int argc, char** argv) {
    // Reports and the summary form lay out pages with fonts, which needs Qt's graphical side; the batch tool
    // never shows a window, so the offscreen platform serves on machines without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    RuntimeFolder::provideWhenUnset();
    QGuiApplication app(argc, argv);
    QtTranslations::installSpanish(app);
    QTextStream out(stdout);
    QTextStream err(stderr);
    CliApplication tool(CommandRegistry::standard(), out, err);
    return tool.run(app.arguments(), QCoreApplication::applicationDirPath());
}
