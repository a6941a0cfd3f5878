#include "startup/SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLockFile>

#include <utility>

SingleInstance::SingleInstance(QString lockFolder)
    : m_lockFolder(lockFolder.isEmpty() ? QDir::tempPath() : std::move(lockFolder)) {}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::acquire(const QString& programFolder) {
    if (isHeld())
        return true;
    // One lock per installation: the name follows from the program folder.
    const QByteArray folder = QDir(programFolder).canonicalPath().toUtf8();
    const QString name =
        QStringLiteral("Ley48217G-%1.lock")
            .arg(QString::fromLatin1(
                QCryptographicHash::hash(folder, QCryptographicHash::Sha1).toHex().left(16)));
    auto lock = std::make_unique<QLockFile>(QDir(m_lockFolder).filePath(name));
    lock->setStaleLockTime(
        0);  // a lock left by a crashed instance is taken over only when its process is gone
    if (!lock->tryLock(0))
        return false;
    m_lock = std::move(lock);
    return true;
}

bool SingleInstance::isHeld() const {
    return m_lock && m_lock->isLocked();
}
