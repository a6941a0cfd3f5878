#include "storage/Compaction.h"

#include "platform/DataFolder.h"
#include "platform/Settings.h"
#include "storage/AbroBase.h"
#include "storage/ApplicationDatabase.h"
#include "storage/Database.h"
#include "storage/PartialFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

namespace Compaction {
namespace {

bool fail(QString* error, const QString& why) {
    if (error)
        *error =
            QStringLiteral("No se pudo compactar la base de datos. %1 La base de datos quedó sin cambios.")
                .arg(why);
    return false;
}

// An empty file is an empty database: attaching opens it without the right to create files.
bool createEmpty(const QString& copy, QString* why) {
    QFile file(copy);
    if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return true;
    *why = QStringLiteral("No se puede crear el archivo %1: %2.")
               .arg(QDir::toNativeSeparators(copy), file.errorString());
    return false;
}

// Writes every table, view and row of the database into `copy`, encrypted with the same password.
bool exportTo(const QString& database, const QString& copy, const Settings& settings, QString* why) {
    auto db = AbroBase(database, settings, why);
    if (!db || !createEmpty(copy, why))
        return false;
    const bool exported =
        db->run(QStringLiteral("ATTACH DATABASE ?1 AS compacta KEY ?2"), {copy, settings.databasePassword}) &&
        // A file made with the earlier, smaller pages comes out with the program's own.
        db->exec(QStringLiteral("PRAGMA compacta.cipher_page_size = %1").arg(Database::PageSize)) &&
        db->run(QStringLiteral("SELECT sqlcipher_export('compacta')"));
    if (!exported) {
        *why = QStringLiteral("No se pudo copiar la base de datos en %1: %2.")
                   .arg(QString::fromLatin1(FileName), db->lastError());
        db->exec(QStringLiteral("DETACH DATABASE compacta"));
        return false;
    }
    if (!db->exec(QStringLiteral("DETACH DATABASE compacta"))) {
        *why =
            QStringLiteral("No se pudo cerrar %1: %2.").arg(QString::fromLatin1(FileName), db->lastError());
        return false;
    }
    return true;
}

bool opensWithPassword(const QString& copy, const Settings& settings, QString* why) {
    auto db = Database::open(copy, settings.databasePassword, Database::Mode::ReadOnly, why);
    if (!db)
        return false;
    const QString check = db->scalar(QStringLiteral("PRAGMA quick_check")).toString();
    if (check != QStringLiteral("ok")) {
        *why = QStringLiteral("La copia %1 está dañada: %2.").arg(QString::fromLatin1(FileName), check);
        return false;
    }
    return true;
}

// One rename that replaces the database: at every moment the name holds either the old or the new file.
bool replace(const QString& copy, const QString& database, QString* why) {
    std::error_code code;
    std::filesystem::rename(QFileInfo(copy).filesystemFilePath(), QFileInfo(database).filesystemFilePath(),
                            code);
    if (code) {
        *why = QStringLiteral("No se pudo reemplazar %1 por %2: %3.")
                   .arg(QString::fromLatin1(ApplicationDatabase::FileName), QString::fromLatin1(FileName),
                        QString::fromLocal8Bit(code.message().c_str()));
        return false;
    }
    return true;
}

}  // namespace

bool compact(const QString& programFolder, const Settings& settings, QString* error) {
    const QString database = ApplicationDatabase::pathIn(programFolder);
    const QString copy = QDir(DataFolder::of(programFolder)).filePath(QString::fromLatin1(FileName));
    // pp.cmp is only ever this procedure's own temporary: one left by an interrupted run goes first.
    if (!PartialFile::remove(copy))
        return fail(error,
                    QStringLiteral("El archivo %1 que dejó una compactación anterior no se puede eliminar.")
                        .arg(QDir::toNativeSeparators(copy)));
    PartialFile partial(copy);
    QString why;
    if (!exportTo(database, copy, settings, &why) || !opensWithPassword(copy, settings, &why))
        return fail(error, why);
    QFile::setPermissions(copy, QFile::permissions(database));
    if (!replace(copy, database, &why))
        return fail(error, why);
    partial.keep();
    return true;
}

}  // namespace Compaction
