/*
 * Writes verified encrypted copies of the application database, and checks and restores them.
 * write() exports the open database into a temporary file named after the process, reopens that
 * file read-only and compares a digest of each schema table with the original's, and only then
 * renames it to the first free timestamped name. check() opens a copy, runs SQLite's quick check,
 * confirms that every schema table, column and view exists, and confirms a single version row no
 * newer than the program's. A Restore calls prepare() before complete(); the file lock and
 * exclusive transaction taken in prepare() stay held until the destructor, while stage(),
 * keepCurrent() and putInPlace() run in that order.
 */
#include "storage/Backup.h"

#include "storage/AbroBase.h"
#include "storage/ApplicationDatabase.h"
#include "storage/ApplicationSchema.h"
#include "storage/Database.h"
#include "storage/DatabaseCopy.h"
#include "storage/PartialFile.h"
#include "storage/Statement.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace Backup {
namespace {

// The stamp has one-second resolution, so copies made in the same second share it and are told
// apart by counted().
const QString kStamp = QStringLiteral("yyyyMMdd-HHmmss");

QString shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// Every row of a table in stored order, as one digest: two databases hold the same rows when their digests
// are equal.
Outcome<QByteArray> digestOf(Database& db, const QString& table) {
    // Each value is preceded by a marker byte, so NULL and the empty text hash differently. Each
    // row ends with another marker, so moving a value across a row boundary changes the digest.
    // ORDER BY rowid makes row order part of the comparison.
    QCryptographicHash digest(QCryptographicHash::Sha256);
    Statement rows = db.prepare(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(table));
    while (rows.next()) {
        for (int i = 0; i < rows.columnCount(); ++i) {
            const QVariant value = rows.value(i);
            digest.addData(value.isNull() ? QByteArrayView("\x01null") : QByteArrayView("\x02"));
            digest.addData(value.toString().toUtf8());
        }
        digest.addData(QByteArrayView("\x03"));
    }
    // If the prepare or any step fails, the result is the database's failure, not a digest of the
    // rows read so far.
    if (!rows.isValid() || rows.hasFailed())
        return failureOf(db);
    return digest.result();
}

Outcome<> sameRows(Database& original, Database& copy) {
    for (const ApplicationSchema::Table& table : ApplicationSchema::tables()) {
        Outcome<QByteArray> before = digestOf(original, table.name);
        // The copy is read only when the original was read; otherwise the original's failure
        // passes through, so one error path names the table.
        Outcome<QByteArray> after = before.ok() ? digestOf(copy, table.name) : before;
        if (!after.ok()) {
            Failure unread = after.failure();
            unread.text = QStringLiteral("No se pudo leer la tabla %1: %2.").arg(table.name, unread.text);
            return unread;
        }
        // Both digests are known here. The first table that differs ends the check, and the
        // failure is reported against the copy.
        if (before.value() != after.value())
            return Failure{0, copy.path(),
                           QStringLiteral("La copia no tiene las mismas filas que la base de datos en la "
                                          "tabla %1.")
                               .arg(table.name)};
    }
    return {};
}

// A copy that lacks a piece of the schema: `what` names the piece.
Failure lacks(const Database& db, const QString& what) {
    return Failure{
        0, db.path(),
        QStringLiteral("La copia no tiene %1: es de una versión anterior del programa o de otro sistema.")
            .arg(what)};
}

Outcome<> hasSchema(Database& db) {
    for (const ApplicationSchema::Table& table : ApplicationSchema::tables()) {
        QStringList present;
        Statement columns = db.prepare(QStringLiteral("PRAGMA table_info(\"%1\")").arg(table.name));
        while (columns.next())
            present << columns.text(1);
        if (present.isEmpty())
            return lacks(db, QStringLiteral("la tabla %1").arg(table.name));
        for (const ApplicationSchema::Column& column : table.columns)
            if (!present.contains(column.name, Qt::CaseInsensitive))
                return lacks(db, QStringLiteral("la columna %1 de la tabla %2").arg(column.name, table.name));
    }
    for (const ApplicationSchema::View& view : ApplicationSchema::views())
        if (!db.viewExists(view.name))
            return lacks(db, QStringLiteral("la consulta %1").arg(view.name));
    return {};
}

// One version row, digits only, made by this version of the program or an earlier one.
Outcome<> readableVersion(Database& db, const QString& programVersion) {
    QStringList versions;
    Statement rows = db.prepare(QStringLiteral("SELECT version FROM verDB_EXE"));
    while (rows.next())
        versions << rows.text(0);
    const bool digits =
        versions.size() == 1 && !versions.first().isEmpty() &&
        std::all_of(versions.first().cbegin(), versions.first().cend(), [](QChar c) { return c.isDigit(); });
    if (!digits)
        return Failure{0, db.path(),
                       QStringLiteral("La copia no indica una versión del programa que se pueda leer.")};
    if (versions.first().toLongLong() > programVersion.toLongLong())
        return Failure{0, db.path(),
                       QStringLiteral("La copia fue hecha por una versión más nueva del programa (%1).")
                           .arg(versions.first())};
    return {};
}

// The failure `cause` told after `before`.
Failure within(const QString& before, Failure cause) {
    cause.text = before + cause.text;
    return cause;
}

QList<QStringList> applicationsIn(Database& db) {
    QList<QStringList> applications;
    Statement rows = db.prepare(QStringLiteral(
        "SELECT CUIT, NroExpediente, RgMEP, Secuencia, NroVerificador, FechaPresentacion, MarcaTC, "
        "MarcaPromovido, TipoInversion, MarcaPyme, MarcaExportador FROM Cabecera ORDER BY rowid"));
    while (rows.next()) {
        QStringList line{
            QString::number(qint64(rows.value(0).toDouble())).rightJustified(11, QLatin1Char('0'))};
        for (int i = 1; i < rows.columnCount(); ++i)
            line << rows.text(i);
        applications << line;
    }
    return applications;
}

// "-n" for the n-th file of one second, nothing for the first.
QString counted(int n) {
    // n = 1 gives nothing, and n = 3 gives "-3".
    return n > 1 ? QStringLiteral("-%1").arg(n) : QString();
}

// Renames the finished copy to the first fileName(now, n) that nothing holds, even when another backup takes
// a name at the same moment.
Outcome<QString> placeUnderFreeName(const QString& partial, const QString& folder, const QDateTime& now) {
    // The loop has no upper bound. An EEXIST failure tries the next n, so a name taken meanwhile
    // by another backup is skipped. Any other failure ends the loop.
    for (int n = 1;; ++n) {
        const QString target = QDir(folder).filePath(fileName(now, n));
        const Outcome<> placed = DatabaseCopy::placeNew(partial, target);
        if (placed.ok())
            return target;
        if (placed.failure().number != EEXIST)
            return placed.failure();
    }
}

}  // namespace

QString fileName(const QDateTime& when, int n) {
    // For example, the second copy of a second ends in "-2.bak".
    return QStringLiteral("Ley48217G-%1%2.bak").arg(when.toString(kStamp), counted(n));
}

QString keptName(const QDateTime& when, int n) {
    return QStringLiteral("Ley48217G-antes-de-restaurar-%1%2.MDB").arg(when.toString(kStamp), counted(n));
}

Outcome<QString> write(const QString& programFolder, const QString& password, const QString& folder,
                       const QDateTime& now) {
    // The folder is checked before the database is opened, so a missing folder opens nothing.
    if (!QFileInfo(folder).isDir())
        return Failure{0, folder, QStringLiteral("No existe la carpeta %1.").arg(shown(folder))};
    const QString path = ApplicationDatabase::pathIn(programFolder);
    QString why;
    auto opened = Database::open(path, password, Database::Mode::ReadWrite, &why);
    if (!opened)
        return Failure{0, path, why};
    Database& db = *opened;
    // The process's own temporary name: another backup of the same second works on its own file.
    PartialFile partial(QDir(folder).filePath(fileName(now)) +
                        QStringLiteral(".%1.parcial").arg(QCoreApplication::applicationPid()));
    // A leftover file with the same temporary name is removed first. If it cannot be removed, no
    // export is attempted and the failure carries that path.
    const Outcome<> exported = PartialFile::remove(partial.path())
                                   ? DatabaseCopy::exportTo(db, partial.path(), password)
                                   : Outcome<>(Failure{0, partial.path(), QString()});
    if (!exported.ok())
        return within(QStringLiteral("No se pudo escribir la copia en %1. ").arg(shown(folder)),
                      exported.failure());
    {
        // The block scope closes the copy's connection before the file is renamed.
        auto copy = Database::open(partial.path(), password, Database::Mode::ReadOnly, &why);
        const Outcome<> verified = copy ? sameRows(db, *copy) : Outcome<>(Failure{0, partial.path(), why});
        if (!verified.ok())
            return within(QStringLiteral("La copia no se pudo verificar: "), verified.failure());
    }
    // Placement happens only after verification, so a copy that fails the check never gets a final
    // name.
    const Outcome<QString> placed = placeUnderFreeName(partial.path(), folder, now);
    if (placed.ok())
        partial.keep();
    return placed;
}

// Checks run in order: open, integrity, schema, version. Contents are read only from a copy that
// passed every check.
Outcome<Contents> check(const QString& file, const QString& password, const QString& programVersion) {
    QString why;
    auto db = Database::open(file, password, Database::Mode::ReadOnly, &why);
    if (!db)
        return Failure{0, file, why};
    // quick_check yields the single text "ok" when it finds no problem. Anything else, including a
    // null result, counts as damage.
    const QString integrity = db->scalar(QStringLiteral("PRAGMA quick_check")).toString();
    if (integrity != QLatin1String("ok"))
        return Failure{0, file, QStringLiteral("La copia %1 está dañada.").arg(shown(file))};
    Outcome<> readable = hasSchema(*db);
    if (readable.ok())
        readable = readableVersion(*db, programVersion);
    if (!readable.ok())
        return readable.failure();
    return Contents{applicationsIn(*db)};
}

// The staged copy sits beside the database, so putInPlace() renames within one folder.
Restore::Restore(const QString& programFolder, QString password, QString file, QString programVersion)
    : m_database(ApplicationDatabase::pathIn(programFolder)),
      m_password(std::move(password)),
      m_staged(m_database + QStringLiteral(".restaurando")),
      m_file(std::move(file)),
      m_programVersion(std::move(programVersion)) {}

Restore::~Restore() {
    // Until the copy is placed, the staged file is removed. The connection is closed while the
    // file lock is still held, and the lock descriptor is closed last.
    if (!m_placed)
        PartialFile::remove(m_staged);
    m_holder.reset();
    if (m_lock >= 0)
        ::close(m_lock);
}

Outcome<> Restore::prepare() {
    // The copy is checked before any lock is taken, so a refused copy never holds the database.
    Outcome<Contents> contents = check(m_file, m_password, m_programVersion);
    if (!contents.ok())
        return contents.failure();
    m_contents = contents.value();
    // As at start-up: no other process may be using the database; the lock is held until the copy is in
    // place.
    const QByteArray name = QFile::encodeName(m_database);
    // O_RDWR without O_CREAT fails when the database file does not exist. O_CLOEXEC keeps the
    // descriptor out of child processes.
    m_lock = ::open(name.constData(), O_RDWR | O_CLOEXEC);
    if (m_lock < 0)
        return Failure{errno, m_database,
                       QStringLiteral("No se puede abrir el archivo %1.").arg(shown(m_database))};
    const Failure inUse{0, m_database,
                        QStringLiteral("El archivo %1 está en uso por otro proceso.").arg(shown(m_database))};
    // LOCK_NB makes a held lock fail at once instead of waiting. errno is kept with the in-use
    // message.
    if (::flock(m_lock, LOCK_EX | LOCK_NB) != 0)
        return Failure{errno, inUse.origin, inUse.text};
    // Opening also rolls back what an interrupted transaction left in the journal, which must not outlive
    // the file it belongs to.
    QString why;
    m_holder = Database::open(m_database, m_password, Database::Mode::ReadWrite, &why);
    if (!m_holder)
        return Failure{0, m_database, why};
    // BEGIN EXCLUSIVE fails when another connection holds the database. Its error code is kept
    // with the in-use message.
    if (!m_holder->exec(QStringLiteral("BEGIN EXCLUSIVE")))
        return Failure{m_holder->lastErrorCode(), inUse.origin, inUse.text};
    return {};
}

Outcome<> Restore::stage() {
    // The staged name is cleared first, because QFile::copy does not overwrite an existing file.
    if (!PartialFile::remove(m_staged) || !QFile::copy(m_file, m_staged))
        return Failure{0, m_staged,
                       QStringLiteral("No se pudo copiar %1 en %2.").arg(shown(m_file), shown(m_staged))};
    // Permissions are copied from the current database, so the file renamed into place keeps the
    // same access.
    QFile::setPermissions(m_staged, QFile::permissions(m_database));
    // The staged file is checked again, which catches a copy damaged while being copied.
    const Outcome<Contents> staged = check(m_staged, m_password, m_programVersion);
    if (!staged.ok())
        return within(QStringLiteral("La copia de %1 no se pudo verificar: ").arg(shown(m_file)),
                      staged.failure());
    return {};
}

Outcome<> Restore::keepCurrent(const QDateTime& now) {
    // The database is held exclusively, so no other restore takes the name between the look and the copy.
    const QDir folder(QFileInfo(m_database).path());
    // Numbering starts at 1 and takes the first name not occupied.
    int n = 1;
    while (PartialFile::isOccupied(folder.filePath(keptName(now, n))))
        ++n;
    m_kept = folder.filePath(keptName(now, n));
    // The copy is made while the exclusive transaction is held, so no writer changes the database
    // during it.
    if (!QFile::copy(m_database, m_kept))
        return Failure{
            0, m_kept,
            QStringLiteral("No se pudo guardar la base de datos actual como %1.").arg(shown(m_kept))};
    return {};
}

Outcome<> Restore::putInPlace() {
    const Outcome<> replaced = DatabaseCopy::replace(m_staged, m_database);
    // m_placed stops the destructor from removing the staged name. After a failed replace, the
    // destructor removes the staged copy.
    if (replaced.ok())
        m_placed = true;
    return replaced;
}

Outcome<> Restore::complete(const QDateTime& now) {
    // When stage() fails, nothing is kept. When only putInPlace() fails, the kept copy stays
    // beside the unchanged database.
    Outcome<> done = stage();
    if (done.ok())
        done = keepCurrent(now);
    if (done.ok())
        done = putInPlace();
    return done;
}

Outcome<> Restore::run(const QDateTime& now) {
    const Outcome<> prepared = prepare();
    // complete() runs only after prepare() succeeds.
    return prepared.ok() ? complete(now) : prepared;
}

}  // namespace Backup
