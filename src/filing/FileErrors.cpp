#include "filing/FileErrors.h"

#include <QDir>
#include <QFileDevice>
#include <QFileInfo>
#include <QSaveFile>

int FileErrors::number(const QFileDevice& file) {
    const QString path = file.fileName();
    switch (file.error()) {
        case QFileDevice::NoError:
            return 0;
        case QFileDevice::PermissionsError:
            return Protegido;
        case QFileDevice::ResourceError:
            return Lleno;
        default:
            break;
    }
    if (!QFileInfo(QFileInfo(path).path()).isDir())
        return NoDisponible;
    if (!QFileInfo(QFileInfo(path).path()).isWritable())
        return Protegido;
    return Acceso;
}

QString FileErrors::describe(const QFileDevice& file, const QString& path) {
    QString what;
    switch (number(file)) {
        case Protegido:
            what = QStringLiteral("Permiso denegado");
            break;
        case NoDisponible:
            what = QStringLiteral("No se encuentra la carpeta");
            break;
        case Lleno:
            what = QStringLiteral("No hay espacio suficiente");
            break;
        default:
            what = QStringLiteral("Error de acceso al archivo");
            break;
    }
    return QStringLiteral("%1: %2 (%3)").arg(what, QDir::toNativeSeparators(path), file.errorString());
}

FileErrors::Failure FileErrors::write(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return {number(file) == 0 ? Acceso : number(file), describe(file, path)};
    return {};
}
