#include "storage/Backup.h"

#include "storage/ApplicationDatabase.h"
#include "storage/ApplicationSchema.h"
#include "storage/Database.h"
#include "storage/DatabaseCopy.h"
#include "storage/PartialFile.h"
#include "storage/Statement.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace Backup {
namespace {

const QString kStamp = QStringLiteral("yyyyMMdd-HHmmss");

bool fail(QString* error, const QString& why) {
    if (error)
        *error = why;
    return false;
}

QString shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// Every row of a table in stored order, as one digest: two databases hold the same rows when their digests
// are equal.
QByteArray digestOf(Database& db, const QString& table, QString* error) {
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
    if (!rows.isValid() || rows.hasFailed()) {
        fail(error, db.lastError());
        return {};
    }
    return digest.result();
}

bool sameRows(Database& original, Database& copy, QString* error) {
    for (const ApplicationSchema::Table& table : ApplicationSchema::tables()) {
        QString why;
        const QByteArray before = digestOf(original, table.name, &why);
        const QByteArray after = before.isEmpty() ? QByteArray() : digestOf(copy, table.name, &why);
        if (before.isEmpty() || after.isEmpty())
            return fail(error, QStringLiteral("No se pudo leer la tabla %1: %2.").arg(table.name, why));
        if (before != after)
            return fail(error, QStringLiteral("La copia no tiene las mismas filas que la base de datos en la "
                                              "tabla %1.")
                                   .arg(table.name));
    }
    return true;
}

// A copy that lacks a piece of the schema: `what` names the piece.
bool lacks(QString* error, const QString& what) {
    return fail(error, QStringLiteral(
                           "La copia no tiene %1: es de una versión anterior del programa o de otro sistema.")
                           .arg(what));
}

bool hasSchema(Database& db, QString* error) {
    for (const ApplicationSchema::Table& table : ApplicationSchema::tables()) {
        QStringList present;
        Statement columns = db.prepare(QStringLiteral("PRAGMA table_info(\"%1\")").arg(table.name));
        while (columns.next())
            present << columns.text(1);
        if (present.isEmpty())
            return lacks(error, QStringLiteral("la tabla %1").arg(table.name));
        for (const ApplicationSchema::Column& column : table.columns)
            if (!present.contains(column.name, Qt::CaseInsensitive))
                return lacks(error,
                             QStringLiteral("la columna %1 de la tabla %2").arg(column.name, table.name));
    }
    for (const ApplicationSchema::View& view : ApplicationSchema::views())
        if (!db.viewExists(view.name))
            return lacks(error, QStringLiteral("la consulta %1").arg(view.name));
    return true;
}

// One version row, digits only, made by this version of the program or an earlier one.
bool readableVersion(Database& db, const QString& programVersion, QString* error) {
    QStringList versions;
    Statement rows = db.prepare(QStringLiteral("SELECT version FROM verDB_EXE"));
    while (rows.next())
        versions << rows.text(0);
    const bool digits =
        versions.size() == 1 && !versions.first().isEmpty() &&
        std::all_of(versions.first().cbegin(), versions.first().cend(), [](QChar c) { return c.isDigit(); });
    if (!digits)
        return fail(error, QStringLiteral("La copia no indica una versión del programa que se pueda leer."));
    if (versions.first().toLongLong() > programVersion.toLongLong())
        return fail(error, QStringLiteral("La copia fue hecha por una versión más nueva del programa (%1).")
                               .arg(versions.first()));
    return true;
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

}  // namespace

QString fileName(const QDateTime& when) {
    return QStringLiteral("Ley48217G-%1.bak").arg(when.toString(kStamp));
}

QString keptName(const QDateTime& when) {
    return QStringLiteral("Ley48217G-antes-de-restaurar-%1.MDB").arg(when.toString(kStamp));
}

std::optional<QString> write(const QString& programFolder, const QString& password, const QString& folder,
                             const QDateTime& now, QString* error) {
    const QString target = QDir(folder).filePath(fileName(now));
    if (!QFileInfo(folder).isDir()) {
        fail(error, QStringLiteral("No existe la carpeta %1.").arg(shown(folder)));
        return std::nullopt;
    }
    if (PartialFile::isOccupied(target)) {
        fail(error, QStringLiteral("Ya existe el archivo %1.").arg(shown(target)));
        return std::nullopt;
    }
    QString why;
    auto db =
        Database::open(ApplicationDatabase::pathIn(programFolder), password, Database::Mode::ReadWrite, &why);
    if (!db) {
        fail(error, why);
        return std::nullopt;
    }
    PartialFile partial(target + QStringLiteral(".parcial"));
    if (!PartialFile::remove(partial.path()) ||
        !DatabaseCopy::exportTo(*db, partial.path(), password, &why)) {
        fail(error, QStringLiteral("No se pudo escribir la copia en %1. %2").arg(shown(folder), why));
        return std::nullopt;
    }
    {
        auto copy = Database::open(partial.path(), password, Database::Mode::ReadOnly, &why);
        if (!copy || !sameRows(*db, *copy, &why)) {
            fail(error, QStringLiteral("La copia no se pudo verificar: %1").arg(why));
            return std::nullopt;
        }
    }
    if (!DatabaseCopy::replace(partial.path(), target, error))
        return std::nullopt;
    partial.keep();
    return target;
}

std::optional<Contents> check(const QString& file, const QString& password, const QString& programVersion,
                              QString* error) {
    QString why;
    auto db = Database::open(file, password, Database::Mode::ReadOnly, &why);
    if (!db) {
        fail(error, why);
        return std::nullopt;
    }
    const QString integrity = db->scalar(QStringLiteral("PRAGMA quick_check")).toString();
    if (integrity != QLatin1String("ok")) {
        fail(error, QStringLiteral("La copia %1 está dañada.").arg(shown(file)));
        return std::nullopt;
    }
    if (!hasSchema(*db, error) || !readableVersion(*db, programVersion, error))
        return std::nullopt;
    return Contents{applicationsIn(*db)};
}

Restore::Restore(const QString& programFolder, QString password, QString file, QString programVersion)
    : m_database(ApplicationDatabase::pathIn(programFolder)),
      m_password(std::move(password)),
      m_staged(m_database + QStringLiteral(".restaurando")),
      m_file(std::move(file)),
      m_programVersion(std::move(programVersion)) {}

Restore::~Restore() {
    if (!m_placed)
        PartialFile::remove(m_staged);
    m_holder.reset();
    if (m_lock >= 0)
        ::close(m_lock);
}

bool Restore::fail(const QString& why) {
    m_error = why;
    return false;
}

bool Restore::prepare() {
    std::optional<Contents> contents = check(m_file, m_password, m_programVersion, &m_error);
    if (!contents)
        return false;
    m_contents = *contents;
    // As at start-up: no other process may be using the database; the lock is held until the copy is in
    // place.
    const QByteArray name = QFile::encodeName(m_database);
    m_lock = ::open(name.constData(), O_RDWR | O_CLOEXEC);
    if (m_lock < 0)
        return fail(QStringLiteral("No se puede abrir el archivo %1.").arg(shown(m_database)));
    const QString inUse =
        QStringLiteral("El archivo %1 está en uso por otro proceso.").arg(shown(m_database));
    if (::flock(m_lock, LOCK_EX | LOCK_NB) != 0)
        return fail(inUse);
    // Opening also rolls back what an interrupted transaction left in the journal, which must not outlive
    // the file it belongs to.
    QString why;
    m_holder = Database::open(m_database, m_password, Database::Mode::ReadWrite, &why);
    if (!m_holder)
        return fail(why);
    if (!m_holder->exec(QStringLiteral("BEGIN EXCLUSIVE")))
        return fail(inUse);
    return true;
}

bool Restore::stage() {
    if (!PartialFile::remove(m_staged) || !QFile::copy(m_file, m_staged))
        return fail(QStringLiteral("No se pudo copiar %1 en %2.").arg(shown(m_file), shown(m_staged)));
    QFile::setPermissions(m_staged, QFile::permissions(m_database));
    QString why;
    if (!check(m_staged, m_password, m_programVersion, &why))
        return fail(QStringLiteral("La copia de %1 no se pudo verificar: %2").arg(shown(m_file), why));
    return true;
}

bool Restore::keepCurrent(const QDateTime& now) {
    m_kept = QDir(QFileInfo(m_database).path()).filePath(keptName(now));
    if (PartialFile::isOccupied(m_kept) || !QFile::copy(m_database, m_kept))
        return fail(QStringLiteral("No se pudo guardar la base de datos actual como %1.").arg(shown(m_kept)));
    return true;
}

bool Restore::putInPlace() {
    if (!DatabaseCopy::replace(m_staged, m_database, &m_error))
        return false;
    m_placed = true;
    return true;
}

bool Restore::run(const QDateTime& now) {
    return prepare() && stage() && keepCurrent(now) && putInPlace();
}

}  // namespace Backup
