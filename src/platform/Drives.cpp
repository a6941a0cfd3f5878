/*
 * Turns the system's mounted volumes into drive entries and tells what kind each one is. mounted()
 * walks the ready volumes that QStorageInfo reports. For each one it reads the kernel's removable
 * flag through isRemovableDevice and passes that, with the file system type and the device, to
 * classify. isMountPoint and freeSpace ask QStorageInfo about a single path.
 */
#include "platform/Drives.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

namespace {

bool among(const QByteArray& value, std::initializer_list<const char*> names) {
    for (const char* name : names) {
        if (value == name)
            return true;
    }
    return false;
}

bool startsWithAny(const QByteArray& value, std::initializer_list<const char*> prefixes) {
    for (const char* prefix : prefixes) {
        if (value.startsWith(prefix))
            return true;
    }
    return false;
}

bool isNetwork(const QByteArray& fs) {
    return among(fs, {"nfs", "nfs4", "cifs", "smb3", "smbfs", "ncpfs", "afs", "9p", "davfs", "fuse.sshfs",
                      "sshfs", "fuse.rclone", "glusterfs", "fuse.glusterfs", "ceph", "fuse.ceph"});
}

}  // namespace

// The first test that matches wins. So "/dev/sr0" holding vfat is CdRom, and a tmpfs volume is
// RamDisk even if removable is set. For example, ext4 on "/dev/sdb1" is Removable when removable
// holds true, and Fixed when it holds false or nothing.
DriveType Drives::classify(const QByteArray& fileSystemType, const QByteArray& device,
                           const QString& rootPath, std::optional<bool> removable) {
    if (rootPath.isEmpty())
        return DriveType::NoRootFolder;
    if (among(fileSystemType, {"iso9660", "udf"}) ||
        startsWithAny(device, {"/dev/sr", "/dev/scd", "/dev/cdrom"}))
        return DriveType::CdRom;
    if (isNetwork(fileSystemType) || device.startsWith("//"))
        return DriveType::Network;
    if (among(fileSystemType, {"tmpfs", "ramfs"}) || startsWithAny(device, {"/dev/ram", "/dev/zram"}))
        return DriveType::RamDisk;
    // An unknown removable flag counts as not removable. Floppy devices count as removable
    // whatever the system says.
    if (removable.value_or(false) || device.startsWith("/dev/fd"))
        return DriveType::Removable;
    // Devices outside /dev, such as virtual file systems with no backing device, are Undetermined.
    if (device.startsWith("/dev/"))
        return DriveType::Fixed;
    return DriveType::Undetermined;
}

std::optional<bool> Drives::isRemovableDevice(const QByteArray& device) {
    if (!device.startsWith("/dev/"))
        return std::nullopt;
    // /sys/class/block/<name> leads to the partition or the disk; a partition's disk is its parent folder.
    const QString name =
        QFileInfo(QFile::decodeName(device)).canonicalFilePath().section(QLatin1Char('/'), -1);
    // Links are resolved first, so the last part of the path is the kernel's device name, e.g.
    // "sdb1". Its sysfs entry then resolves to a path that ends in ".../sdb/sdb1".
    QString block = QFileInfo(QStringLiteral("/sys/class/block/") + name).canonicalFilePath();
    if (block.isEmpty())
        return std::nullopt;
    // A partition's entry holds a "partition" file and its disk is the folder above it:
    // ".../sdb/sdb1" becomes ".../sdb".
    if (QFileInfo::exists(block + QStringLiteral("/partition")))
        block = QFileInfo(block).path();
    QFile flag(block + QStringLiteral("/removable"));
    if (!flag.open(QIODevice::ReadOnly))
        return std::nullopt;
    // The file holds "1" or "0" followed by a newline, so the text is trimmed before it is
    // compared.
    return flag.readAll().trimmed() == "1";
}

QList<Drive> Drives::mounted() {
    QList<Drive> drives;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (!volume.isValid() || !volume.isReady())
            continue;
        Drive drive;
        drive.rootPath = volume.rootPath();
        drive.name = QDir::toNativeSeparators(drive.rootPath);
        // Every volume costs a few sysfs reads for its removable flag.
        drive.type = classify(volume.fileSystemType(), volume.device(), drive.rootPath,
                              isRemovableDevice(volume.device()));
        drives << drive;
    }
    return drives;
}

// Both paths are cleaned, so "/media/floppy/" matches the root "/media/floppy". A folder inside a
// volume gets a root above itself and yields false.
bool Drives::isMountPoint(const QString& path) {
    const QStorageInfo volume(path);
    return volume.isValid() && volume.isReady() &&
           QDir::cleanPath(volume.rootPath()) == QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// Walks up to the nearest existing folder. With only "/home/u" present, "/home/u/new/a.pdf" is
// measured on the volume of "/home/u". The loop stops at the root, whose parent is itself.
qint64 Drives::freeSpace(const QString& path) {
    QString existing = QFileInfo(path).absoluteFilePath();
    while (!QFileInfo::exists(existing) && QFileInfo(existing).path() != existing)
        existing = QFileInfo(existing).path();
    const QStorageInfo volume(existing);
    return volume.isValid() && volume.isReady() ? volume.bytesAvailable() : -1;
}
