#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// Formatting a diskette is left to the system's own disk utility: the program never formats by itself.
struct FormatTool {
    QString program;
    QStringList arguments;
    QString device;  // the block device it formats ("/dev/fd0"); empty when not known
};

// How a run of the disk utility ended.
struct FormatResult {
    enum class End {
        Formatted,   // the device holds a new file system
        Cancelled,   // the utility ended and the device is as it was: its confirmation or its work was
                     // cancelled
        Failed,      // the utility ended with an error status or was stopped
        NotStarted,  // the utility could not be started
    };
    End end = End::NotStarted;
    int status = 0;  // of a failure: the utility's exit status, or the signal that stopped it
};

namespace DrivesFormat {

// The disk utility opened on the format dialog of the device mounted at the mount point; nothing when the
// utility is not installed or nothing is mounted there. searchPaths replaces PATH (for tests).
std::optional<FormatTool> toolFor(const QString& mountPoint, const QStringList& searchPaths = {});

// Runs the utility and waits until it ends, the program's events going on meanwhile (the caller keeps its own
// controls out of reach). The utility ends alike whether it formatted or its dialog was cancelled, so the
// device's file-system identity before and after tells the two apart.
FormatResult run(const FormatTool& tool);

// How a run ended, from what the utility did and the device's identity before and after.
FormatResult ended(bool started, bool crashed, int exitStatus, const QByteArray& before,
                   const QByteArray& after);

// The identity of the file system on a block device: the UUID the system lists it under; empty when it has
// none or the device is not known.
QByteArray identity(const QString& device);

}  // namespace DrivesFormat
