#include "filing/CopioArchivo.h"

#include "platform/Drives.h"
#include "platform/Messages.h"

#include <QFile>
#include <QFileInfo>

CopioArchivo::CopioArchivo(Messages& messages, FreeSpace espacioLibre)
    : m_messages(messages), m_espacioLibre(espacioLibre ? std::move(espacioLibre) : &Drives::freeSpace) {}

bool CopioArchivo::falla(const QString& texto) {
    m_messages.MuestroError(texto);
    return false;
}

bool CopioArchivo::operator()(const QString& origen, const QString& destino) {
    const QFileInfo unidad(QFileInfo(destino).path());
    if (!unidad.isDir())
        return falla(QStringLiteral("La unidad no se encuentra lista."));
    if (QFileInfo::exists(destino) && !QFile::remove(destino))
        return falla(QStringLiteral("Disquete protegido contra escritura."));
    const qint64 largo = QFileInfo(origen).size();
    const qint64 libre = m_espacioLibre(destino);
    if (libre >= 0 && libre < largo)
        return falla(QStringLiteral("No hay espacio suficiente."));
    if (!unidad.isWritable())
        return falla(QStringLiteral("Disquete protegido contra escritura."));
    if (QFile::copy(origen, destino))
        return true;
    // A copy that stopped on the way must not leave a file that looks whole.
    if (QFileInfo::exists(destino))
        QFile::remove(destino);
    const qint64 quedaLibre = m_espacioLibre(destino);
    if (quedaLibre >= 0 && quedaLibre < largo)
        return falla(QStringLiteral("No hay espacio suficiente en la unidad destino."));
    return falla(QStringLiteral("Fallo al copiar el fichero"));
}
