#include "storage/Compaction.h"

#include "platform/DataFolder.h"
#include "platform/Settings.h"
#include "storage/AbroBase.h"
#include "storage/ApplicationDatabase.h"
#include "storage/Database.h"
#include "storage/DatabaseCopy.h"
#include "storage/PartialFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace Compaction {
namespace {

bool fail(QString* error, const QString& why) {
    if (error)
        *error =
            QStringLiteral("No se pudo compactar la base de datos. %1 La base de datos quedó sin cambios.")
                .arg(why);
    return false;
}

// Writes every table, view and row of the database into `copy`, encrypted with the same password.
bool exportTo(const QString& database, const QString& copy, const Settings& settings, QString* why) {
    auto db = AbroBase(database, settings, why);
    return db && DatabaseCopy::exportTo(*db, copy, settings.databasePassword, why);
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
    if (!DatabaseCopy::replace(copy, database, &why))
        return fail(error, why);
    partial.keep();
    return true;
}

}  // namespace Compaction
