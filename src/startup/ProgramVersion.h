#pragma once

#include <QString>

// The version text shown by the splash screen, the main window title and the about box.
namespace ProgramVersion {
inline QString text() {
    return QStringLiteral("versión 1 ");
}
}  // namespace ProgramVersion
