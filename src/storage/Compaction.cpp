/*
 * Compacts the application database by exporting its tables, views and rows into the data folder's
 * FileName, encrypted with the same password. The export is checked to open with that password and
 * to pass quick_check, then it takes the original's permissions and replaces the database. A
 * leftover temporary is removed first. Every failure passes through failed(), which says the
 * database stayed unchanged.
 */
#include "storage/Compaction.h"

#include "platform/DataFolder.h"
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

Failure failed(Failure why) {
    // The cause's own text sits between the opening and closing sentences. Its number and origin
    // are kept.
    why.text = QStringLiteral("No se pudo compactar la base de datos. %1 La base de datos quedó sin cambios.")
                   .arg(why.text);
    return why;
}

// Writes every table, view and row of the database into `copy`, encrypted with the same password.
Outcome<> exportTo(const QString& database, const QString& copy, const QString& password) {
    // AbroBase yields either a failure or a connection to export from.
    auto db = AbroBase(database, password);
    if (!db.ok())
        return db.failure();
    return DatabaseCopy::exportTo(*db.value(), copy, password);
}

Outcome<> opensWithPassword(const QString& copy, const QString& password) {
    QString why;
    auto db = Database::open(copy, password, Database::Mode::ReadOnly, &why);
    if (!db)
        return Failure{0, copy, why};
    // Only the text "ok" passes. Any other result is quoted in the message.
    const QString check = db->scalar(QStringLiteral("PRAGMA quick_check")).toString();
    if (check != QStringLiteral("ok"))
        return Failure{
            0, copy,
            QStringLiteral("La copia %1 está dañada: %2.").arg(QString::fromLatin1(FileName), check)};
    return {};
}

}  // namespace

Outcome<> compact(const QString& programFolder, const QString& password) {
    const QString database = ApplicationDatabase::pathIn(programFolder);
    const QString copy = QDir(DataFolder::of(programFolder)).filePath(QString::fromLatin1(FileName));
    // pp.cmp is only ever this procedure's own temporary: one left by an interrupted run goes first.
    if (!PartialFile::remove(copy))
        return failed(
            {0, copy,
             QStringLiteral("El archivo %1 que dejó una compactación anterior no se puede eliminar.")
                 .arg(QDir::toNativeSeparators(copy))});
    // The temporary is guarded only after the leftover has been removed.
    PartialFile partial(copy);
    Outcome<> copied = exportTo(database, copy, password);
    if (copied.ok())
        copied = opensWithPassword(copy, password);
    if (!copied.ok())
        return failed(copied.failure());
    // Permissions are copied before the replace, so the compacted file keeps the database's
    // access.
    QFile::setPermissions(copy, QFile::permissions(database));
    const Outcome<> replaced = DatabaseCopy::replace(copy, database);
    if (!replaced.ok())
        return failed(replaced.failure());
    // keep() runs only after the copy has become the database.
    partial.keep();
    return {};
}

}  // namespace Compaction
