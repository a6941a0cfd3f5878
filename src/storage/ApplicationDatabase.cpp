/*
 * Creates and maintains the application database from the definitions in ApplicationSchema.
 * ensureCreated is the entry point. It uses CreoBase to build a fresh database under a random
 * temporary name in the data folder, with tables, views and indexes in one transaction. It then
 * seeds the database with CargoDisenio and ReconstruyoConsultas and renames it into place, so the
 * final name is given only after the build. The other functions work on an open Database, report
 * through Outcome and Failure, and wrap multi-statement work in Transaction objects.
 */
#include "storage/ApplicationDatabase.h"

#include "platform/DataFolder.h"
#include "storage/AbroBase.h"
#include "storage/ApplicationSchema.h"
#include "storage/Database.h"
#include "storage/PartialFile.h"
#include "storage/Statement.h"
#include "storage/Transaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStringList>

namespace ApplicationDatabase {
namespace {

// Must name an entry of ApplicationSchema::tables(), because the result of findTable is
// dereferenced directly.
const QString DesignTable = QStringLiteral("DisenioImportacion");

// The one list of names drives both the SELECT and the INSERT, so the values line up by position,
// for example "Tipo, Orden, Descripcion, ...".
QString designColumns() {
    QStringList names;
    for (const ApplicationSchema::Column& column : ApplicationSchema::findTable(DesignTable)->columns)
        names << column.name;
    return names.join(QStringLiteral(", "));
}

// Step 2 of CargoDisenio. In one transaction, so that a failed create keeps the table there was.
bool recreateDesignTable(Database& db) {
    Transaction tx(db);
    // The && chain stops at the first failure, so commit runs only when the drop and the create
    // both succeeded.
    return db.exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(DesignTable)) &&
           db.exec(ApplicationSchema::createTableSql(*ApplicationSchema::findTable(DesignTable))) &&
           tx.commit();
}

// Steps 3 and 4 of CargoDisenio: the reference rows in the order read; a row that is refused is skipped.
void copyDesignRows(Database& db, const QString& referencePath, const QString& password) {
    // If the reference file cannot be opened, the new table stays empty and nothing is reported.
    auto reference = AbroBase(referencePath, password);
    if (!reference.ok())
        return;
    const QString columns = designColumns();
    Statement rows =
        reference.value()->prepare(QStringLiteral("SELECT %1 FROM %2").arg(columns, DesignTable));
    Statement insert =
        db.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)")
                       .arg(DesignTable, columns));
    if (!rows.isValid() || !insert.isValid())
        return;
    // All the inserts share one transaction, and the commit runs even when some rows were refused,
    // so the rows that were accepted are kept.
    Transaction tx(db);
    while (rows.next()) {
        QVariantList values;
        for (int i = 0; i < rows.columnCount(); ++i)
            values << rows.value(i);
        insert.reset();
        if (insert.bindAll(values))
            insert.exec();
    }
    tx.commit();
}

// The indexes of the tables the database has.
// The failure of a statement that made `object` of the schema.
Failure failureMaking(const Database& db, const QString& object) {
    // Prefixes the database's last failure text with the object's name, for example
    // "Rubro7Cab_operation: <database text>".
    Failure failure = failureOf(db);
    failure.text = QStringLiteral("%1: %2").arg(object, failure.text);
    return failure;
}

Outcome<> createIndexes(Database& db) {
    for (const ApplicationSchema::Index& index : ApplicationSchema::indexes()) {
        // Indexes on tables this database lacks are skipped. IF NOT EXISTS makes indexes that are
        // already present no-ops.
        if (db.tableExists(index.table) && !db.exec(ApplicationSchema::createIndexSql(index)))
            return failureMaking(db, index.name);
    }
    return {};
}

// Runs `make` in one transaction, committed when it succeeds.
template <typename Make>
Outcome<> inTransaction(Database& db, const Make& make) {
    Transaction tx(db);
    // A transaction that did not start is reported before make() touches the database.
    if (!tx.isActive())
        return failureOf(db);
    const Outcome<> made = make();
    // The failure from make() is returned unchanged and commit is never reached.
    if (!made.ok())
        return made;
    if (!tx.commit())
        return failureOf(db);
    return {};
}

Outcome<> createSchema(Database& db) {
    // Views are created after the tables they read from, and indexes come last. The first
    // statement that fails ends the work without a commit.
    return inTransaction(db, [&db]() -> Outcome<> {
        for (const ApplicationSchema::Table& table : ApplicationSchema::tables()) {
            if (!db.exec(ApplicationSchema::createTableSql(table)))
                return failureMaking(db, table.name);
        }
        for (const ApplicationSchema::View& view : ApplicationSchema::views()) {
            if (!db.exec(ApplicationSchema::createViewSql(view)))
                return failureMaking(db, view.name);
        }
        return createIndexes(db);
    });
}

// The failure of a creation that went wrong, `detail` saying where.
Failure cannotCreate(int number, const QString& origin, const QString& detail) {
    return Failure{
        number, origin,
        QStringLiteral(
            "Verifique que la carpeta exista y permita escribir, y que el disco tenga lugar libre. (%1)")
            .arg(detail)};
}

Failure cannotCreate(const Failure& cause) {
    return cannotCreate(cause.number, cause.origin, cause.text);
}

// A name of its own beside the database, so that a half-made database is never taken for the real one.
QString partialPathIn(const QString& programFolder) {
    // 64 random bits in hex give each attempt its own file name, such as "Ley48217G-1a2b3c.tmp".
    const QString suffix = QString::number(QRandomGenerator::global()->generate64(), 16);
    return QDir(DataFolder::of(programFolder)).filePath(QStringLiteral("Ley48217G-%1.tmp").arg(suffix));
}

}  // namespace

QString pathIn(const QString& programFolder) {
    return QDir(DataFolder::of(programFolder)).filePath(QString::fromLatin1(FileName));
}

Outcome<> ensureCreated(const QString& programFolder, const QString& password) {
    const QString target = pathIn(programFolder);
    // A target that PartialFile reports occupied counts as success, even before the password is
    // checked.
    if (PartialFile::isOccupied(target))
        return {};
    if (password.isEmpty())
        return passwordMissing(target);
    const Outcome<QString> folder = DataFolder::ensure(programFolder);
    // The original failure text ends up in parentheses after the advice to check the folder and
    // the disk.
    if (!folder.ok())
        return cannotCreate(folder.failure());
    // keep() is reached only after a successful rename, and every earlier return leaves partial
    // without it.
    PartialFile partial(partialPathIn(programFolder));
    {
        auto created = CreoBase(partial.path(), password);
        if (!created.ok())
            return cannotCreate(created.failure());
        Database& db = *created.value();
        // The results of the design and view steps are not checked, so their failures do not stop
        // creation.
        CargoDisenio(db, QDir(programFolder).filePath(QString::fromLatin1(ReferenceFileName)), password);
        ReconstruyoConsultas(db);
    }
    // Never replaces a file: one that appeared meanwhile is someone else's complete database.
    if (!QFile::rename(partial.path(), target)) {
        // A rename that fails because another process put a database there first still counts as
        // success.
        if (PartialFile::isOccupied(target))
            return {};
        return cannotCreate(0, target, QStringLiteral("no se pudo dar su nombre al archivo nuevo"));
    }
    partial.keep();
    return {};
}

Outcome<std::unique_ptr<Database>> CreoBase(const QString& path, const QString& password) {
    if (password.isEmpty())
        return passwordMissing(path);
    // An empty file is a new database; anything else may be someone's data.
    if (QFileInfo(path).size() > 0)
        return Failure{0, path,
                       QStringLiteral("El archivo %1 ya existe.").arg(QDir::toNativeSeparators(path))};
    QString why;
    // Unlike AbroBase, this opens in Create mode. why receives the open error text.
    auto db = Database::open(path, password, Database::Mode::Create, &why);
    if (!db)
        return Failure{0, path, why};
    // A schema failure returns before db is handed out, so the caller never gets a half-built
    // connection.
    const Outcome<> schema = createSchema(*db);
    if (!schema.ok())
        return schema.failure();
    return db;
}

Outcome<> ensureIndexes(Database& db) {
    return inTransaction(db, [&db] { return createIndexes(db); });
}

void CargoDisenio(Database& db, const QString& referencePath, const QString& password) {
    // Each step's result is ignored, so a failed re-create still lets the copy run and the version
    // row still be written.
    recreateDesignTable(db);
    copyDesignRows(db, referencePath, password);
    writeVersion(db, QStringLiteral("0"));
}

bool ReconstruyoConsultas(Database& db) {
    // The first failure returns false, and the view after it is left untouched.
    for (const QString& name : {QStringLiteral("ConsultaRubro7"), QStringLiteral("ConsultaRubro7DI")}) {
        // Drop and create together: a failed create leaves the view as it was.
        Transaction tx(db);
        if (!db.exec(QStringLiteral("DROP VIEW IF EXISTS \"%1\"").arg(name)) ||
            !db.exec(ApplicationSchema::createViewSql(*ApplicationSchema::findView(name))) || !tx.commit())
            return false;
    }
    return true;
}

QString versionText(int major, int minor, int revision) {
    // Each part is zero-padded to its width: 2, 5, 3 gives "02", "05", "003", that is "0205003",
    // seven characters as the verDB_EXE column allows.
    return QStringLiteral("%1%2%3")
        .arg(major, 2, 10, QLatin1Char('0'))
        .arg(minor, 2, 10, QLatin1Char('0'))
        .arg(revision, 3, 10, QLatin1Char('0'));
}

Outcome<> writeVersion(Database& db, const QString& version) {
    return inTransaction(db, [&db, &version]() -> Outcome<> {
        // The delete and the insert share one transaction, so a failed insert does not commit the
        // delete.
        if (!db.run(QStringLiteral("DELETE FROM verDB_EXE")) ||
            !db.run(QStringLiteral("INSERT INTO verDB_EXE (version) VALUES (?1)"), {version}))
            return failureOf(db);
        return {};
    });
}

Outcome<> emptyImportErrors(Database& db) {
    // There is no transaction here. Any transaction the caller has open covers this statement.
    if (!db.run(QStringLiteral("DELETE FROM Tbl_Errores")))
        return failureOf(db);
    return {};
}

}  // namespace ApplicationDatabase
