#include "host/HostTool.h"
#include "host/ui/LauncherWindow.h"
#include "platform/ProgramFolder.h"
#include "platform/QtTranslations.h"
#include "platform/Settings.h"
#include "shell/ui/DesktopMessages.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

#include <memory>

namespace {

// A screen the user can see: the offscreen and minimal platforms of tests and scripts are not one.
bool hasDisplay() {
    const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    if (platform.startsWith(QStringLiteral("offscreen")) || platform.startsWith(QStringLiteral("minimal")))
        return false;
    return !platform.isEmpty() || !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

QStringList argumentsOf(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

QString folderOption(const QStringList& arguments) {
    const int at = arguments.indexOf(QStringLiteral("--folder"));
    if (at >= 0 && at + 1 < arguments.size())
        return arguments.at(at + 1);
    for (const QString& argument : arguments) {
        if (argument.startsWith(QStringLiteral("--folder=")))
            return argument.mid(9);
    }
    return {};
}

}  // namespace

// Without a command, on a desktop (as the menu's launcher starts it), the launcher window; otherwise the
// command line tool, which never needs a display.
int main(int argc, char** argv) {
    const QStringList arguments = argumentsOf(argc, argv);
    if (HostTool::wantsLauncher(arguments) && hasDisplay()) {
        QApplication app(argc, argv);
        QtTranslations::installSpanish(app);
        QtTranslations::setArgentineLocale();
        const QString programFolder = ProgramFolder::resolve(QCoreApplication::applicationDirPath());
        DesktopMessages messages;
        LauncherWindow window(programFolder, HostTool::hostFolder(folderOption(arguments), programFolder),
                              messages);
        window.show();
        return app.exec();
    }
    QCoreApplication app(argc, argv);
    QtTranslations::installSpanish(app);
    QTextStream out(stdout);
    QTextStream err(stderr);
    return HostTool::run(app.arguments(), ProgramFolder::resolve(QCoreApplication::applicationDirPath()), out,
                         err);
}
