/*
 * Implements the single-run database lock with POSIX open and flock. Each system error becomes a
 * failure that carries the number, the path and a sentence for the user.
 */
#include "mainwindow/MainWindowDatabaseLock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// Errors without a sentence of their own, such as EISDIR for a folder under the database's name,
// fall to the default and use the system's own text.
QString describe(int number, const QString& path) {
    const QString file = QDir::toNativeSeparators(path);
    switch (number) {
        case EWOULDBLOCK:
            return QStringLiteral("El archivo %1 está en uso por otro proceso.").arg(file);
        case ENOENT:
            return QStringLiteral("No se encuentra el archivo %1.").arg(file);
        case EACCES:
        case EPERM:
        case EROFS:
            return QStringLiteral("No hay permiso para abrir el archivo %1 para lectura y escritura.")
                .arg(file);
        default:
            return QStringLiteral("No se puede abrir el archivo %1: %2.")
                .arg(file, QString::fromLocal8Bit(std::strerror(number)));
    }
}

Failure lockFailure(int number, const QString& path) {
    return {number, path, describe(number, path)};
}

}  // namespace

MainWindowDatabaseLock::~MainWindowDatabaseLock() {
    release();
}

Outcome<> MainWindowDatabaseLock::acquire(const QString& path) {
    // Drops any hold from an earlier call first, so calling acquire twice never leaves two
    // descriptors open.
    release();
    // Only a plain file counts: a folder under the database's name is not the database.
    if (QFileInfo(path).isDir())
        return lockFailure(EISDIR, path);
    const QByteArray name = QFile::encodeName(path);
    // Read-write and without O_CREAT, so a missing file fails with ENOENT instead of being
    // created; O_CLOEXEC keeps the descriptor out of programs this process starts.
    const int fd = ::open(name.constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return lockFailure(errno, path);
    // The non-blocking exclusive request fails while any other descriptor holds a lock on the
    // file; once it succeeds, the second call turns it into the shared hold that lasts until
    // release.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::flock(fd, LOCK_SH | LOCK_NB) != 0) {
        // errno is saved before close, because close may change it.
        const int number = errno;
        ::close(fd);
        return lockFailure(number, path);
    }
    m_fd = fd;
    return {};
}

void MainWindowDatabaseLock::release() {
    if (m_fd < 0)
        return;
    ::flock(m_fd, LOCK_UN);
    ::close(m_fd);
    m_fd = -1;
}
