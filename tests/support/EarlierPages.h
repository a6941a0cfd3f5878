#pragma once

#include "storage/Database.h"

#include <QFile>
#include <QString>

// Rewrites the database at `path` with the 1024-byte pages of files made by earlier versions of the program,
// so that tests can open and compact such a file.
inline bool rewriteWithEarlierPages(const QString& path, const QString& password) {
    const QString copy = path + QStringLiteral(".anterior");
    QFile::remove(copy);
    {
        QFile empty(copy);
        if (!empty.open(QIODevice::WriteOnly))
            return false;
    }
    {
        QString error;
        auto db = Database::open(path, password, Database::Mode::ReadWrite, &error);
        if (!db || !db->run(QStringLiteral("ATTACH DATABASE ?1 AS anterior KEY ?2"), {copy, password}) ||
            !db->exec(QStringLiteral("PRAGMA anterior.cipher_page_size = 1024")) ||
            !db->exec(QStringLiteral("SELECT sqlcipher_export('anterior')")) ||
            !db->exec(QStringLiteral("DETACH DATABASE anterior")))
            return false;
    }
    return QFile::remove(path) && QFile::rename(copy, path);
}
