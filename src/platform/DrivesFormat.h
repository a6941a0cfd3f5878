#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// Formatting a diskette is left to the system's own disk utility: the program never formats by itself.
struct FormatTool {
    QString program;
    QStringList arguments;
};

namespace DrivesFormat {

// The disk utility opened on the format dialog of the device mounted at the mount point; nothing when the
// utility is not installed or nothing is mounted there. searchPaths replaces PATH (for tests).
std::optional<FormatTool> toolFor(const QString& mountPoint, const QStringList& searchPaths = {});

// Starts the utility on its own; false when it cannot be started.
bool start(const FormatTool& tool);

}  // namespace DrivesFormat
