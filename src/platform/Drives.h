#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// The machine's drives: the mounted volumes, each with its kind as the media-output window tells them apart.
enum class DriveType { Undetermined, NoRootFolder, Removable, Fixed, Network, CdRom, RamDisk };

struct Drive {
    QString name;      // what the drive list shows: the volume's root folder
    QString rootPath;  // without a trailing separator, except "/"
    DriveType type = DriveType::Undetermined;
};

namespace Drives {

// The mounted volumes that are ready, in the order the system reports them.
QList<Drive> mounted();

// The kind of a volume from its file system type, its device and whether the system marks its disk removable.
DriveType classify(const QByteArray& fileSystemType, const QByteArray& device, const QString& rootPath,
                   std::optional<bool> removable);

// Bytes free for the user on the volume that holds the path (or its nearest existing parent); -1 when
// unknown.
qint64 freeSpace(const QString& path);

// Whether a ready volume is mounted at the path itself, not merely on a folder above it.
bool isMountPoint(const QString& path);

// Whether the system marks the disk of a device ("/dev/sdb1") removable; nothing when it does not say.
std::optional<bool> isRemovableDevice(const QByteArray& device);

}  // namespace Drives
