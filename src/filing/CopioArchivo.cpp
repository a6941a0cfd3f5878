/*
 * Copies one file onto a medium, showing each failure through Messages and returning false. The
 * checks run in order: the target's folder must exist, any old target is removed, the free space
 * must be enough when it is known, and the folder must be writable. Only then does the copy run.
 * Removing the old target first frees its space before the space is measured.
 */
#include "filing/CopioArchivo.h"

#include "platform/Drives.h"
#include "platform/Messages.h"

#include <QFile>
#include <QFileInfo>

CopioArchivo::CopioArchivo(Messages& messages, FreeSpace freeSpace)
    : m_messages(messages), m_freeSpace(freeSpace ? std::move(freeSpace) : &Drives::freeSpace) {}

bool CopioArchivo::fail(const QString& text) {
    m_messages.MuestroError(text);
    return false;
}

bool CopioArchivo::operator()(const QString& source, const QString& target) {
    const QFileInfo folder(QFileInfo(target).path());
    if (!folder.isDir())
        return fail(QStringLiteral("La unidad no se encuentra lista."));
    if (QFileInfo::exists(target) && !QFile::remove(target))
        return fail(QStringLiteral("Disquete protegido contra escritura."));
    const qint64 size = QFileInfo(source).size();
    const qint64 free = m_freeSpace(target);
    // A free space of -1 means unknown, so this check is skipped and only the copy can fail. For
    // example, 1000 bytes free for a 1500-byte file refuses here.
    if (free >= 0 && free < size)
        return fail(QStringLiteral("No hay espacio suficiente."));
    if (!folder.isWritable())
        return fail(QStringLiteral("Disquete protegido contra escritura."));
    // QFile::copy does not overwrite, which is why any old target was removed first.
    if (QFile::copy(source, target))
        return true;
    // A copy that stopped on the way must not leave a file that looks whole.
    if (QFileInfo::exists(target))
        QFile::remove(target);
    // The space is measured again after the failed copy, to tell a full medium apart from any
    // other failure.
    const qint64 freeAfter = m_freeSpace(target);
    if (freeAfter >= 0 && freeAfter < size)
        return fail(QStringLiteral("No hay espacio suficiente en la unidad destino."));
    return fail(QStringLiteral("Fallo al copiar el fichero"));
}
