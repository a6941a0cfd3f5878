#include "storage/DatabaseCopy.h"

#include "storage/Database.h"
#include "storage/PartialFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <fcntl.h>

namespace DatabaseCopy {

Outcome<> exportTo(Database& db, const QString& copy, const QString& password) {
    {
        // An empty file is an empty database: attaching opens it without the right to create files.
        QFile empty(copy);
        if (!empty.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return Failure{0, copy,
                           QStringLiteral("No se puede crear el archivo %1: %2.")
                               .arg(QDir::toNativeSeparators(copy), empty.errorString())};
    }
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
    const QString name = QFileInfo(copy).fileName();
    const auto notCopied = [&name, &copy](int number, const QString& why) {
        return Failure{number, copy,
                       QStringLiteral("No se pudo copiar la base de datos en %1: %2.").arg(name, why)};
    };
    if (!db.run(QStringLiteral("ATTACH DATABASE ?1 AS copia KEY ?2"), {copy, password}))
        return notCopied(db.lastErrorCode(), db.lastError());
    // One read transaction: the copy is the database as it stood at one moment. A file made with the
    // earlier, smaller pages comes out with the program's own.
    const bool exported =
        db.exec(QStringLiteral("PRAGMA copia.cipher_page_size = %1").arg(Database::PageSize)) &&
        db.exec(QStringLiteral("BEGIN")) && db.run(QStringLiteral("SELECT sqlcipher_export('copia')")) &&
        db.exec(QStringLiteral("COMMIT"));
    const int code = db.lastErrorCode();
    const QString why = db.lastError();
    if (!exported)
        db.exec(QStringLiteral("ROLLBACK"));
    if (!db.exec(QStringLiteral("DETACH DATABASE copia")) && exported)
        return Failure{db.lastErrorCode(), copy,
                       QStringLiteral("No se pudo cerrar %1: %2.").arg(name, db.lastError())};
    if (!exported)
        return notCopied(code, why);
    return {};
}

namespace {

Failure notRenamed(int number, const QString& from, const QString& to, const QString& why) {
    return Failure{number, to,
                   QStringLiteral("No se pudo renombrar %1 como %2: %3.")
                       .arg(QDir::toNativeSeparators(from), QDir::toNativeSeparators(to), why)};
}

}  // namespace

Outcome<> replace(const QString& from, const QString& to) {
    std::error_code code;
    std::filesystem::rename(QFileInfo(from).filesystemFilePath(), QFileInfo(to).filesystemFilePath(), code);
    if (code)
        return notRenamed(code.value(), from, to, QString::fromLocal8Bit(code.message().c_str()));
    return {};
}

Outcome<> placeNew(const QString& from, const QString& to) {
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    int result = ::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE);
    if (result != 0 && (errno == EINVAL || errno == ENOSYS)) {
        // A file system that cannot refuse to replace in the rename itself (some removable media): the name
        // is checked just before.
        if (PartialFile::isOccupied(to))
            errno = EEXIST;
        else
            result = std::rename(source.constData(), target.constData());
    }
    if (result != 0) {
        const int number = errno;
        return notRenamed(number, from, to, QString::fromLocal8Bit(std::strerror(number)));
    }
    return {};
}

}  // namespace DatabaseCopy
