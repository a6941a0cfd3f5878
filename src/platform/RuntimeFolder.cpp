/*
 * Sets XDG_RUNTIME_DIR for this process, and only when it is unset. It creates runtime-<user> in
 * the temporary folder and uses it only after checking that it is a private directory of this
 * user.
 */
#include "platform/RuntimeFolder.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

void RuntimeFolder::provideWhenUnset() {
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        return;
    const passwd* user = ::getpwuid(::geteuid());
    // Uses the numeric user id when the system has no account entry for it.
    const QByteArray name = user ? QByteArray(user->pw_name) : QByteArray::number(::geteuid());
    const QByteArray folder = QFile::encodeName(QDir::tempPath()) + "/runtime-" + name;
    ::mkdir(folder.constData(), S_IRWXU);  // fails harmlessly when it exists; checked next
    struct stat info {};
    // lstat rejects a link in place of the folder. The mode must be exactly 0700, with no other
    // bits.
    if (::lstat(folder.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid() ||
        (info.st_mode & 07777) != S_IRWXU)
        return;
    qputenv("XDG_RUNTIME_DIR", folder);
}
