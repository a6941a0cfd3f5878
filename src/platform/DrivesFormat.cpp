#include "platform/DrivesFormat.h"

#include <QDir>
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
    if (!volume.isValid() || root.isEmpty() || QDir(volume.rootPath()) != QDir(root) ||
        !volume.device().startsWith("/dev/"))
        return std::nullopt;
    return FormatTool{program,
                      {QStringLiteral("--block-device"), QString::fromLocal8Bit(volume.device()),
                       QStringLiteral("--format-device")}};
}

bool DrivesFormat::start(const FormatTool& tool) {
    return QProcess::startDetached(tool.program, tool.arguments);
}
