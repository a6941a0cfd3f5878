/*
 * Tests the platform drive helpers. Drives::classify turns a file system type, a device, a mount
 * root and an optional removable flag into a DriveType, and freeSpace must answer for folders that
 * do not exist yet. DrivesFormat::ended decides how a format run finished from the process outcome
 * and the device identity before and after. DrivesFormat::run is driven with real /bin/sh
 * commands, and toolFor must find no utility when given only an empty folder.
 */
#include "platform/Drives.h"
#include "platform/DrivesFormat.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <tuple>

namespace {

// Each row traces one rule. vfat on /dev/fd0 with an unknown removable flag still counts as
// Removable, nfs4 and cifs are Network by file system alone, and an empty root gives NoRootFolder
// even for ext4.
TEST(DrivesTest, TellsTheKindOfAVolume) {
    struct Case {
        const char* fileSystem;
        const char* device;
        const char* root;
        // std::nullopt marks an unknown removable state, so classify has to decide from the other
        // fields.
        std::optional<bool> removable;
        DriveType type;
    };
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
    // The streamed fields name the failing row; inside a loop, EXPECT_EQ alone would not say which
    // case broke.
    for (const Case& c : cases)
        EXPECT_EQ(Drives::classify(c.fileSystem, c.device, QString::fromLatin1(c.root), c.removable), c.type)
            << c.fileSystem << " " << c.device;
}

TEST(DrivesTest, KnowsTheFreeSpaceOfAFolder) {
    QTemporaryDir dir;
    EXPECT_GT(Drives::freeSpace(dir.path()), 0);
    // A path below the temporary folder that does not exist must still report positive free space.
    EXPECT_GT(Drives::freeSpace(dir.filePath(QStringLiteral("aun/no/existe"))), 0)
        << "its nearest existing folder";
}

using End = FormatResult::End;

// Only end and status are compared, the two fields the cases fill.
void expectResult(const FormatResult& result, const FormatResult& expected) {
    EXPECT_EQ(result.end, expected.end);
    EXPECT_EQ(result.status, expected.status);
}

// The utility ends alike when it formatted and when its dialog was cancelled: the device's identity tells.
TEST(DrivesTest, AFormatRunEndsAsTheUtilityAndTheDeviceSay) {
    struct Case {
        const char* name;
        bool started;
        bool crashed;
        int status;
        const char* before;
        const char* after;
        FormatResult expected;
    };
    // With status 0, an unchanged identity means Cancelled and a new or first identity means
    // Formatted. A non-zero status or a crash gives Failed with the status kept, for example 9
    // after a kill signal.
    const Case cases[] = {
        {"not started", false, false, 0, "", "", {End::NotStarted, 0}},
        {"a new file system", true, false, 0, "1234-ABCD", "9F3E-0001", {End::Formatted, 0}},
        {"a first file system", true, false, 0, "", "9F3E-0001", {End::Formatted, 0}},
        {"the device as it was", true, false, 0, "1234-ABCD", "1234-ABCD", {End::Cancelled, 0}},
        {"an error status", true, false, 3, "1234-ABCD", "1234-ABCD", {End::Failed, 3}},
        {"stopped by a signal", true, true, 9, "1234-ABCD", "", {End::Failed, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectResult(DrivesFormat::ended(c.started, c.crashed, c.status, c.before, c.after), c.expected);
    }
}

TEST(DrivesTest, AFormatRunWaitsForTheUtility) {
    const QString shell = QStringLiteral("/bin/sh");
    // Each command ends the process a different way. Exit 0 after a sleep, with no device change,
    // is Cancelled; exit 3 is Failed with 3; the shell killing itself with signal 9 is Failed with
    // 9; a program path that does not exist is NotStarted.
    const std::tuple<const char*, FormatTool, FormatResult> cases[] = {
        {"ends without changing anything",
         {shell, {QStringLiteral("-c"), QStringLiteral("sleep 0.2")}, {}},
         {End::Cancelled, 0}},
        {"ends with an error",
         {shell, {QStringLiteral("-c"), QStringLiteral("exit 3")}, {}},
         {End::Failed, 3}},
        {"is killed", {shell, {QStringLiteral("-c"), QStringLiteral("kill -9 $$")}, {}}, {End::Failed, 9}},
        {"does not exist", {QStringLiteral("/nonexistent/gnome-disks"), {}, {}}, {End::NotStarted, 0}},
    };
    for (const auto& [name, tool, expected] : cases) {
        SCOPED_TRACE(name);
        expectResult(DrivesFormat::run(tool), expected);
    }
}

TEST(DrivesTest, FormattingNeedsTheSystemsDiskUtility) {
    QTemporaryDir empty;
    // The only folder given is an empty temporary one, so no utility can be found and the optional
    // stays empty.
    EXPECT_FALSE(DrivesFormat::toolFor(QStringLiteral("/"), {empty.path()}).has_value());
}

}  // namespace
