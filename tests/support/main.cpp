#include "app/ScreenWiring.h"

#include <QApplication>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The screens are looked at on a full HD display at normal scale, as most taxpayers have it; a screen checks
// a smaller display through WindowPlacement.
QByteArray offscreenPlatform(const QTemporaryDir& folder) {
    const QString path = folder.filePath(QStringLiteral("offscreen.json"));
    QFile config(path);
    if (!config.open(QIODevice::WriteOnly))
        return "offscreen";
    config.write(R"({"screens": [{"name": "full-hd", "x": 0, "y": 0, "width": 1920, "height": 1080,
                    "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    return "offscreen:configfile=" + QFile::encodeName(path);
}

}  // namespace

int main(int argc, char** argv) {
    const QTemporaryDir platformFolder;
    qputenv("QT_QPA_PLATFORM", offscreenPlatform(platformFolder));
    QApplication app(argc, argv);
    // What the programs remember per user goes to a folder of this run, never to the tester's own settings.
    const QTemporaryDir userSettings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, userSettings.path());
    // The screens open each other as they do in the program.
    ScreenLinks::setLinks(ScreenWiring::desktop());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
