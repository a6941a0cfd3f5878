/*
 * Deletes a database file that is still being made, with its "-journal" companion, when its guard
 * is destroyed without keep().
 */
#include "storage/PartialFile.h"

#include <QFile>
#include <QFileInfo>

namespace {

QString journalOf(const QString& path) {
    return path + QStringLiteral("-journal");
}

}  // namespace

PartialFile::~PartialFile() {
    if (!m_kept)
        remove(m_path);
}

bool PartialFile::remove(const QString& path) {
    for (const QString& file : {path, journalOf(path)}) {
        if (isOccupied(file))
            QFile::remove(file);
    }
    return !isOccupied(path) && !isOccupied(journalOf(path));
}

bool PartialFile::isOccupied(const QString& path) {
    const QFileInfo info(path);
    // exists() follows links, so a link to a missing target needs isSymLink() to count as
    // occupied.
    return info.exists() || info.isSymLink();
}
