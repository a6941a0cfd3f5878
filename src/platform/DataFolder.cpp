#include "platform/DataFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

bool DataFolder::canWrite(const QString& folder) {
    const QByteArray path = QFile::encodeName(folder);
    if (folder.isEmpty() || ::access(path.constData(), W_OK) != 0)
        return false;
    if (::geteuid() != 0)
        return true;
    struct stat info {};
    return ::stat(path.constData(), &info) == 0 && (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
}

QString DataFolder::userFolder() {
    // A relative XDG_DATA_HOME is invalid and ignored, as the base-directory convention asks.
    QString base = qEnvironmentVariable("XDG_DATA_HOME");
    if (base.isEmpty() || QDir::isRelativePath(base))
        base = QDir::homePath() + QStringLiteral("/.local/share");
    return QDir::cleanPath(base + QLatin1Char('/') + QLatin1String(Name));
}

QString DataFolder::of(const QString& programFolder) {
    return canWrite(programFolder) ? QDir::cleanPath(programFolder) : userFolder();
}

Outcome<QString> DataFolder::ensure(const QString& programFolder) {
    const QString folder = of(programFolder);
    if (QFileInfo(folder).isDir())
        return folder;
    // The parents are ordinary folders of the user's; only our own folder is private.
    const QFileInfo info(folder);
    if (!QDir().mkpath(info.absolutePath()) ||
        !QDir().mkdir(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) {
        if (QFileInfo(folder).isDir())  // made meanwhile by another of our programs
            return folder;
        return Failure{
            0, folder,
            QStringLiteral("No se pudo crear la carpeta de datos %1.").arg(QDir::toNativeSeparators(folder))};
    }
    return folder;
}

QString DataFolder::hostFolderOf(const QString& programFolder) {
    if (!canWrite(programFolder))
        return userFolder();
    // Written as the host platform always gave it, the program folder followed by "..".
    return programFolder.endsWith(QLatin1Char('/')) ? programFolder + QStringLiteral("..")
                                                    : programFolder + QStringLiteral("/..");
}

QString DataFolder::settingsFileOf(const QString& programFolder, const QString& fileName) {
    if (!canWrite(programFolder)) {
        const QString own = QDir(userFolder()).filePath(fileName);
        if (QFileInfo(own).isFile())
            return own;
    }
    return QDir(programFolder).filePath(fileName);
}
