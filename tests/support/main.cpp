#include "app/ScreenWiring.h"

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // What the programs remember per user goes to a folder of this run, never to the tester's own settings.
    const QTemporaryDir userSettings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, userSettings.path());
    // The screens open each other as they do in the program.
    ScreenLinks::setLinks(ScreenWiring::desktop());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
