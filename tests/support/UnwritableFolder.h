/*
 * Takes the owner's write bit off a folder and tries to set the filesystem immutable flag. The
 * destructor undoes both in reverse order. Setting the flag may be refused, and any failure is
 * ignored. effective() tells whether the folder really refuses a new file.
 */
#pragma once

#include <QDir>
#include <QFile>
#include <QString>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

// Makes a folder unwritable for the test's lifetime, even for root (immutable flag), when the system allows.
class UnwritableFolder {
  public:
    explicit UnwritableFolder(const QString& path) : m_path(path) {
        QFile::setPermissions(path, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup);
        setImmutable(true);
    }
    ~UnwritableFolder() {
        setImmutable(false);
        // Permissions are restored after the flag is cleared, because an immutable inode refuses
        // permission changes. Owner read, write and execute are restored, not the mode the folder
        // had before.
        QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    bool effective() const {
        // The probe file is removed only when it could be created.
        QFile probe(QDir(m_path).filePath(QStringLiteral("probe")));
        const bool writable = probe.open(QIODevice::WriteOnly);
        if (writable)
            probe.remove();
        return !writable;
    }

  private:
    void setImmutable(bool on) {
        const int fd = ::open(QFile::encodeName(m_path).constData(), O_RDONLY | O_DIRECTORY);
        if (fd < 0)
            return;
        int flags = 0;
        if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
        }
        ::close(fd);
    }

    QString m_path;
};
