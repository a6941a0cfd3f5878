#pragma once

#include <QString>

// The folder that holds the program, its databases, templates, help pages and settings.
// LEY48217G_FOLDER overrides it for development and tests.
namespace ProgramFolder {
constexpr const char* EnvironmentVariable = "LEY48217G_FOLDER";

// fallback: the executable's folder, used when the variable is not set.
QString resolve(const QString& fallback);
}  // namespace ProgramFolder
