/*
 * Hands formatting to an external disk utility and works out how it ended. toolFor builds the
 * command only when the mount point is exactly the root of a volume backed by a /dev device. run
 * records the file-system UUID of the device, starts the utility and waits in a local event loop.
 * It then reads the UUID again, and ended turns the start, the exit and both UUIDs into a result.
 */
#include "platform/DrivesFormat.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStorageInfo>

std::optional<FormatTool> DrivesFormat::toolFor(const QString& mountPoint, const QStringList& searchPaths) {
    const QString program = QStandardPaths::findExecutable(QStringLiteral("gnome-disks"), searchPaths);
    if (program.isEmpty())
        return std::nullopt;
    const QStorageInfo volume(mountPoint);
    const QString root = QFileInfo(mountPoint).canonicalFilePath();
    // The two QDir values are equal only when the mount point is the root of the volume itself,
    // not a folder inside it.
    if (!volume.isValid() || root.isEmpty() || QDir(volume.rootPath()) != QDir(root) ||
        !volume.device().startsWith("/dev/"))
        return std::nullopt;
    const QString device = QString::fromLocal8Bit(volume.device());
    return FormatTool{
        program, {QStringLiteral("--block-device"), device, QStringLiteral("--format-device")}, device};
}

FormatResult DrivesFormat::run(const FormatTool& tool) {
    const QByteArray before = identity(tool.device);
    QProcess process;
    QEventLoop loop;
    // Connected before the start, so that the loop's quit is in place whenever the utility ends.
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    process.start(tool.program, tool.arguments);
    // Waits for the start without a time limit. When the start fails, the identity before is
    // passed twice.
    if (!process.waitForStarted(-1))
        return ended(false, false, 0, before, before);
    // When the utility has already ended, the loop is not entered, because finished would not be
    // emitted again.
    if (process.state() != QProcess::NotRunning)
        loop.exec();
    return ended(true, process.exitStatus() == QProcess::CrashExit, process.exitCode(), before,
                 identity(tool.device));
}

FormatResult DrivesFormat::ended(bool started, bool crashed, int exitStatus, const QByteArray& before,
                                 const QByteArray& after) {
    using End = FormatResult::End;
    if (!started)
        return {End::NotStarted, 0};
    if (crashed || exitStatus != 0)
        return {End::Failed, exitStatus};
    // For example, the same UUID before and after gives Cancelled, while a new UUID after a clean
    // exit gives Formatted.
    return {after != before ? End::Formatted : End::Cancelled, 0};
}

QByteArray DrivesFormat::identity(const QString& device) {
    if (device.isEmpty())
        return {};
    const QString target = QFileInfo(device).canonicalFilePath();
    const QDir uuids(QStringLiteral("/dev/disk/by-uuid"));
    // The entries are links to device nodes, which count as system files, so QDir::System is
    // needed for them to be listed.
    for (const QFileInfo& link : uuids.entryInfoList(QDir::System | QDir::Files | QDir::NoDotAndDotDot)) {
        if (!target.isEmpty() && link.canonicalFilePath() == target)
            return link.fileName().toUtf8();
    }
    return {};
}
