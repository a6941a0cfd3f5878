/*
 * Checks how Drives::classify tells the kind of a volume from its file system, device, root and
 * removability, and that Drives::freeSpace answers for existing and not yet created paths. It also
 * checks that DrivesFormat finds no formatting tool when the only folder it is given to search is
 * empty.
 */
#include "platform/Drives.h"
#include "platform/DrivesFormat.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(DrivesTest, TellsTheKindOfAVolume) {
    struct Case {
        const char* fileSystem;
        const char* device;
        const char* root;
        std::optional<bool> removable;
        DriveType type;
    };
    // The floppy case shows vfat counts as removable even when removability is unknown. The last
    // case shows an empty root gives NoRootFolder whatever the file system.
    const Case cases[] = {
        {"vfat", "/dev/sdb1", "/media/usb", true, DriveType::Removable},
        {"vfat", "/dev/fd0", "/media/floppy", std::nullopt, DriveType::Removable},
        {"ext4", "/dev/nvme0n1p2", "/", false, DriveType::Fixed},
        {"nfs4", "server:/export", "/mnt/red", std::nullopt, DriveType::Network},
        {"cifs", "//server/share", "/mnt/compartido", std::nullopt, DriveType::Network},
        {"iso9660", "/dev/sr0", "/media/cdrom", true, DriveType::CdRom},
        {"udf", "/dev/sr1", "/media/dvd", std::nullopt, DriveType::CdRom},
        {"tmpfs", "tmpfs", "/mnt/ram", std::nullopt, DriveType::RamDisk},
        {"overlay", "overlay", "/", std::nullopt, DriveType::Undetermined},
        {"ext4", "/dev/sda1", "", false, DriveType::NoRootFolder},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Drives::classify(c.fileSystem, c.device, QString::fromLatin1(c.root), c.removable), c.type)
            << c.fileSystem << " " << c.device;
}

TEST(DrivesTest, KnowsTheFreeSpaceOfAFolder) {
    QTemporaryDir dir;
    EXPECT_GT(Drives::freeSpace(dir.path()), 0);
    // A path whose folders do not exist yet must still report space, taken from its nearest
    // existing folder.
    EXPECT_GT(Drives::freeSpace(dir.filePath(QStringLiteral("aun/no/existe"))), 0)
        << "its nearest existing folder";
}

TEST(DrivesTest, FormattingNeedsTheSystemsDiskUtility) {
    QTemporaryDir empty;
    EXPECT_FALSE(DrivesFormat::toolFor(QStringLiteral("/"), {empty.path()}).has_value());
}

}  // namespace
