/*
 * Reads the major, minor and micro parts of the project version string the build defines, and the
 * build stops if it defines none. The parts go to ApplicationDatabase::versionText to form the
 * stored version, and a part the string lacks comes back as 0.
 */
#include "mainwindow/MainWindowVersion.h"

#include "storage/ApplicationDatabase.h"

#include <QVersionNumber>

#ifndef LEY_PROJECT_VERSION
#error "LEY_PROJECT_VERSION must be defined by the build (the project version)"
#endif

namespace {
QVersionNumber projectVersion() {
    return QVersionNumber::fromString(QStringLiteral(LEY_PROJECT_VERSION));
}
}  // namespace

int MainWindowVersion::majorVersion() {
    return projectVersion().majorVersion();
}

int MainWindowVersion::minorVersion() {
    return projectVersion().minorVersion();
}

int MainWindowVersion::revision() {
    return projectVersion().microVersion();
}

QString MainWindowVersion::stored() {
    return ApplicationDatabase::versionText(majorVersion(), minorVersion(), revision());
}
