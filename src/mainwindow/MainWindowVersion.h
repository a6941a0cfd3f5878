#pragma once

#include <QString>

// The program version (major, minor, revision) that the main window records in the application database,
// taken from the project version the program is built with.
namespace MainWindowVersion {
int majorVersion();
int minorVersion();
int revision();  // 0 when the project version names none

// The stored form: "0100" followed by the revision as three digits for version 1.0.
QString stored();
}  // namespace MainWindowVersion
