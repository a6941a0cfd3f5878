/*
 * Turns Qt file errors into the four numbers and texts of media output. A permission error counts
 * as protected, and a resource error counts as full. Any other error is judged by the parent
 * folder: a missing parent means unavailable, an unwritable one means protected, and anything else
 * is an access failure. write stores a whole file through QSaveFile and reports failure with these
 * numbers.
 */
#include "filing/FileErrors.h"

#include <QDir>
#include <QFileDevice>
#include <QFileInfo>
#include <QSaveFile>

namespace {

QString whatOf(int number) {
    switch (number) {
        case FileErrors::Protected:
            return QStringLiteral("Permiso denegado");
        case FileErrors::Unavailable:
            return QStringLiteral("No se encuentra la carpeta");
        case FileErrors::Full:
            return QStringLiteral("No hay espacio suficiente");
        // Any other number, 0 among them, gets the general access-error text.
        default:
            return QStringLiteral("Error de acceso al archivo");
    }
}

// Where a file or folder is made: a parent that is not there, or one that cannot be written.
int parentNumber(const QString& path) {
    const QFileInfo parent(QFileInfo(path).path());
    if (!parent.isDir())
        return FileErrors::Unavailable;
    if (!parent.isWritable())
        return FileErrors::Protected;
    return FileErrors::AccessFailure;
}

}  // namespace

int FileErrors::number(const QFileDevice& file) {
    const QString path = file.fileName();
    switch (file.error()) {
        case QFileDevice::NoError:
            return 0;
        case QFileDevice::PermissionsError:
            return Protected;
        case QFileDevice::ResourceError:
            return Full;
        default:
            break;
    }
    // For errors Qt does not classify, the parent folder decides. For example, a write into a
    // missing folder gives 52.
    return parentNumber(path);
}

QString FileErrors::describe(const QFileDevice& file, const QString& path) {
    // The text combines the kind of failure, the path with native separators, and Qt's own error
    // string.
    return QStringLiteral("%1: %2 (%3)")
        .arg(whatOf(number(file)), QDir::toNativeSeparators(path), file.errorString());
}

Failure FileErrors::folderNotMade(const QString& folder) {
    const int failed = parentNumber(folder);
    return {failed, folder, whatOf(failed)};
}

Outcome<> FileErrors::write(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    // With the fallback off, a folder where no temporary file can be made fails instead of writing
    // the target in place. This keeps a half-written target from being left behind.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return Failure{number(file) == 0 ? AccessFailure : number(file), path, describe(file, path)};
    return {};
}
