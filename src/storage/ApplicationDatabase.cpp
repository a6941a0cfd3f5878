#include "storage/ApplicationDatabase.h"

#include <QDir>

QString ApplicationDatabase::pathIn(const QString& programFolder) {
    return QDir(programFolder).filePath(QString::fromLatin1(FileName));
}

bool ApplicationDatabase::ensureCreated(const QString&, const Settings&, QString*) {
    return true;
}
