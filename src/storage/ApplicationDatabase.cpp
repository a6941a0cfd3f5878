#include "storage/ApplicationDatabase.h"

#include "platform/DataFolder.h"
#include "platform/Settings.h"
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

const QString DesignTable = QStringLiteral("DisenioImportacion");

bool fail(QString* error, const QString& text) {
    if (error)
        *error = text;
    return false;
}

QString missingPassword() {
    return QStringLiteral("El archivo de configuración %1 no indica la contraseña de las bases de datos.")
        .arg(QString::fromLatin1(Settings::FileName));
}

QString designColumns() {
    QStringList names;
    for (const ApplicationSchema::Column& column : ApplicationSchema::findTable(DesignTable)->columns)
        names << column.name;
    return names.join(QStringLiteral(", "));
}

// Step 2 of CargoDisenio. In one transaction, so that a failed create keeps the table there was.
bool recreateDesignTable(Database& db) {
    Transaction tx(db);
    return db.exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(DesignTable)) &&
           db.exec(ApplicationSchema::createTableSql(*ApplicationSchema::findTable(DesignTable))) &&
           tx.commit();
}

// Steps 3 and 4 of CargoDisenio: the reference rows in the order read; a row that is refused is skipped.
void copyDesignRows(Database& db, const QString& referencePath, const Settings& settings) {
    auto reference = AbroBase(referencePath, settings);
    if (!reference)
        return;
    const QString columns = designColumns();
    Statement rows = reference->prepare(QStringLiteral("SELECT %1 FROM %2").arg(columns, DesignTable));
    Statement insert =
        db.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)")
                       .arg(DesignTable, columns));
    if (!rows.isValid() || !insert.isValid())
        return;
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
bool createIndexes(Database& db, QString* error) {
    for (const ApplicationSchema::Index& index : ApplicationSchema::indexes()) {
        if (db.tableExists(index.table) && !db.exec(ApplicationSchema::createIndexSql(index)))
            return fail(error, QStringLiteral("%1: %2").arg(index.name, db.lastError()));
    }
    return true;
}

bool createSchema(Database& db, QString* error) {
    Transaction tx(db);
    if (!tx.isActive())
        return fail(error, db.lastError());
    for (const ApplicationSchema::Table& table : ApplicationSchema::tables()) {
        if (!db.exec(ApplicationSchema::createTableSql(table)))
            return fail(error, QStringLiteral("%1: %2").arg(table.name, db.lastError()));
    }
    for (const ApplicationSchema::View& view : ApplicationSchema::views()) {
        if (!db.exec(ApplicationSchema::createViewSql(view)))
            return fail(error, QStringLiteral("%1: %2").arg(view.name, db.lastError()));
    }
    return createIndexes(db, error) && (tx.commit() || fail(error, db.lastError()));
}

QString cannotCreate(const QString& detail) {
    return QStringLiteral(
               "Verifique que la carpeta exista y permita escribir, y que el disco tenga lugar libre. (%1)")
        .arg(detail);
}

// A name of its own beside the database, so that a half-made database is never taken for the real one.
QString partialPathIn(const QString& programFolder) {
    const QString suffix = QString::number(QRandomGenerator::global()->generate64(), 16);
    return QDir(DataFolder::of(programFolder)).filePath(QStringLiteral("Ley48217G-%1.tmp").arg(suffix));
}

}  // namespace

QString pathIn(const QString& programFolder) {
    return QDir(DataFolder::of(programFolder)).filePath(QString::fromLatin1(FileName));
}

bool ensureCreated(const QString& programFolder, const Settings& settings, QString* error) {
    const QString target = pathIn(programFolder);
    if (PartialFile::isOccupied(target))
        return true;
    if (settings.databasePassword.isEmpty())
        return fail(error, missingPassword());
    const Outcome<QString> folder = DataFolder::ensure(programFolder);
    if (!folder.ok())
        return fail(error, cannotCreate(folder.message()));
    PartialFile partial(partialPathIn(programFolder));
    {
        QString why;
        auto db = CreoBase(partial.path(), settings, &why);
        if (!db)
            return fail(error, cannotCreate(why));
        CargoDisenio(*db, QDir(programFolder).filePath(QString::fromLatin1(ReferenceFileName)), settings);
        ReconstruyoConsultas(*db);
    }
    // Never replaces a file: one that appeared meanwhile is someone else's complete database.
    if (!QFile::rename(partial.path(), target)) {
        if (PartialFile::isOccupied(target))
            return true;
        return fail(error, cannotCreate(QStringLiteral("no se pudo dar su nombre al archivo nuevo")));
    }
    partial.keep();
    return true;
}

std::unique_ptr<Database> CreoBase(const QString& path, const Settings& settings, QString* error) {
    if (settings.databasePassword.isEmpty()) {
        fail(error, missingPassword());
        return nullptr;
    }
    // An empty file is a new database; anything else may be someone's data.
    if (QFileInfo(path).size() > 0) {
        fail(error, QStringLiteral("El archivo %1 ya existe.").arg(QDir::toNativeSeparators(path)));
        return nullptr;
    }
    auto db = Database::open(path, settings.databasePassword, Database::Mode::Create, error);
    if (!db || !createSchema(*db, error))
        return nullptr;
    return db;
}

bool ensureIndexes(Database& db, QString* error) {
    Transaction tx(db);
    if (!tx.isActive())
        return fail(error, db.lastError());
    return createIndexes(db, error) && (tx.commit() || fail(error, db.lastError()));
}

void CargoDisenio(Database& db, const QString& referencePath, const Settings& settings) {
    recreateDesignTable(db);
    copyDesignRows(db, referencePath, settings);
    writeVersion(db, QStringLiteral("0"), nullptr);
}

bool ReconstruyoConsultas(Database& db) {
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
    return QStringLiteral("%1%2%3")
        .arg(major, 2, 10, QLatin1Char('0'))
        .arg(minor, 2, 10, QLatin1Char('0'))
        .arg(revision, 3, 10, QLatin1Char('0'));
}

bool writeVersion(Database& db, const QString& version, QString* error) {
    Transaction tx(db);
    if (!tx.isActive())
        return fail(error, db.lastError());
    const bool written = db.run(QStringLiteral("DELETE FROM verDB_EXE")) &&
                         db.run(QStringLiteral("INSERT INTO verDB_EXE (version) VALUES (?1)"), {version}) &&
                         tx.commit();
    return written || fail(error, db.lastError());
}

bool emptyImportErrors(Database& db, QString* error) {
    return db.run(QStringLiteral("DELETE FROM Tbl_Errores")) || fail(error, db.lastError());
}

}  // namespace ApplicationDatabase
