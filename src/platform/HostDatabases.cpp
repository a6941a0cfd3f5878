/*
 * Builds the paths of the two host databases in a host folder, accepting an existing file whose
 * name differs only in case.
 */
#include "platform/HostDatabases.h"

#include <QDir>

namespace {

// Tries the exact name first and then any file whose name matches ignoring case, so "ORVA.MDB" is
// found. When nothing matches, it returns the exact name's path anyway.
QString locate(const QString& hostFolder, const QString& name) {
    const QDir folder(hostFolder);
    if (folder.exists(name))
        return folder.filePath(name);
    const QStringList matches = folder.entryList({name}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QString& match : matches) {
        if (match.compare(name, Qt::CaseInsensitive) == 0)
            return folder.filePath(match);
    }
    return folder.filePath(name);
}

}  // namespace

QString HostDatabases::taxpayerPath(const QString& hostFolder) {
    return locate(hostFolder, QString::fromLatin1(TaxpayerFileName));
}

QString HostDatabases::systemPath(const QString& hostFolder) {
    return locate(hostFolder, QString::fromLatin1(SystemFileName));
}
