/*
 * Creates or updates the host's taxpayer and system databases. Each public method goes through
 * changeIn. changeIn opens the file with openOrCreate, which refuses an empty password and creates
 * the folder, the file and any missing table, and then runs the method's lambda inside one
 * Transaction. A lambda returning false means no commit is attempted, and the failure carries the
 * last error the Database recorded. The tables have no keys or constraints, so each lambda keeps
 * one entry per CUIT or number by deleting or checking before it inserts.
 */
#include "storage/HostWriter.h"

#include "platform/HostDatabases.h"
#include "storage/AbroBase.h"
#include "storage/Database.h"
#include "storage/Transaction.h"

#include <QDir>

#include <memory>
#include <utility>

namespace {

// IF NOT EXISTS lets every open run these on an existing file without touching its tables or rows.
const char* const TaxpayerTables[] = {
    "CREATE TABLE IF NOT EXISTS contribs (cuit TEXT, descrip TEXT, ncontrib INTEGER, mesCierreEjCom INTEGER)",
    "CREATE TABLE IF NOT EXISTS domicilio (ncontrib INTEGER, Calle TEXT, nRo TEXT, Sector TEXT, Torre TEXT, "
    "Piso TEXT, dtoOfLoc TEXT, Manzana TEXT, barrio TEXT, tipobarrio TEXT, Localidad TEXT, codPostal TEXT, "
    "CodProv TEXT)",
    "CREATE TABLE IF NOT EXISTS actContrib (ncontrib INTEGER, codAct TEXT)",
};

const char* const SystemTables[] = {
    "CREATE TABLE IF NOT EXISTS CUITS (Nro INTEGER)",
    "CREATE TABLE IF NOT EXISTS CUITEXTR (cuitExt INTEGER, Descripcion TEXT)",
};

// Empty text is stored as NULL; HostReader::findDomicile turns NULL back into empty text.
QVariant orNull(const QString& text) {
    return text.isEmpty() ? QVariant() : QVariant(text);
}

// Opens the database, creating the folder, the file and the tables when they are missing.
template <size_t N>
Outcome<std::unique_ptr<Database>> openOrCreate(const QString& hostFolder, const QString& path,
                                                const QString& password, const char* const (&tables)[N]) {
    // The password is checked before anything is made, so a refused call leaves no folder or file
    // behind.
    if (password.isEmpty())
        return passwordMissing(path);
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(hostFolder))
        return Failure{0, hostFolder, QStringLiteral("No se puede crear la carpeta %1.").arg(hostFolder)};
    QString error;
    // Mode::Create also opens an existing file, with the same password check as any other open.
    auto db = Database::open(path, password, Database::Mode::Create, &error);
    if (!db)
        return Failure{0, path, error};
    for (const char* table : tables) {
        if (!db->exec(QString::fromLatin1(table)))
            return failureOf(*db);
    }
    return db;
}

// Opens the database, creating what is missing, and runs `change` in one transaction: all of it is stored or
// none.
template <size_t N, typename Change>
Outcome<> changeIn(const QString& hostFolder, const QString& path, const QString& password,
                   const char* const (&tables)[N], const Change& change) {
    auto opened = openOrCreate(hostFolder, path, password, tables);
    if (!opened.ok())
        return opened.failure();
    Database& db = *opened.value();
    Transaction transaction(db);
    // commit() is reached only when the change succeeds; each step short-circuits, and the
    // reported failure is whatever the Database recorded last.
    if (!transaction.isActive() || !change(db) || !transaction.commit())
        return failureOf(db);
    return {};
}

}  // namespace

HostWriter::HostWriter(QString hostFolder, QString password)
    : m_hostFolder(std::move(hostFolder)), m_password(std::move(password)) {}

Outcome<> HostWriter::addTaxpayer(const Taxpayer& taxpayer) {
    return changeIn(
        m_hostFolder, HostDatabases::taxpayerPath(m_hostFolder), m_password, TaxpayerTables,
        [&taxpayer](Database& db) {
            // A CUIT already stored keeps its ncontrib: its rows in all three tables are deleted
            // and then written again with that same number.
            QVariant ncontrib =
                db.scalar(QStringLiteral("SELECT ncontrib FROM contribs WHERE cuit = ?1"), {taxpayer.cuit});
            if (ncontrib.isValid()) {
                const QVariantList key = {ncontrib};
                if (!db.run(QStringLiteral("DELETE FROM contribs WHERE cuit = ?1"), {taxpayer.cuit}) ||
                    !db.run(QStringLiteral("DELETE FROM domicilio WHERE ncontrib = ?1"), key) ||
                    !db.run(QStringLiteral("DELETE FROM actContrib WHERE ncontrib = ?1"), key))
                    return false;
            } else {
                // A new taxpayer gets one more than the highest number: stored numbers 1, 2 and 5
                // give 6, and an empty table gives 1. COALESCE always yields a value, so an
                // invalid result means the query failed.
                ncontrib = db.scalar(QStringLiteral("SELECT COALESCE(MAX(ncontrib), 0) + 1 FROM contribs"));
                if (!ncontrib.isValid())
                    return false;
            }
            // The domicile and activity rows are written only when their flags are set. The
            // domicile fills six of its twelve columns, and the rest stay NULL.
            return db.run(QStringLiteral("INSERT INTO contribs (cuit, descrip, ncontrib, "
                                         "mesCierreEjCom) VALUES (?1, ?2, ?3, ?4)"),
                          {taxpayer.cuit, taxpayer.name, ncontrib, taxpayer.closingMonth}) &&
                   (!taxpayer.withDomicile ||
                    db.run(QStringLiteral("INSERT INTO domicilio (ncontrib, Calle, nRo, Localidad, "
                                          "codPostal, CodProv) VALUES (?1, ?2, ?3, ?4, ?5, ?6)"),
                           {ncontrib, orNull(taxpayer.street), orNull(taxpayer.number),
                            orNull(taxpayer.locality), orNull(taxpayer.postalCode),
                            orNull(taxpayer.province)})) &&
                   (!taxpayer.withActivity ||
                    db.run(QStringLiteral("INSERT INTO actContrib (ncontrib, codAct) VALUES (?1, ?2)"),
                           {ncontrib, taxpayer.activityCode}));
        });
}

Outcome<> HostWriter::addCuitException(qint64 number) {
    return changeIn(m_hostFolder, HostDatabases::systemPath(m_hostFolder), m_password, SystemTables,
                    [number](Database& db) {
                        // ?1 appears twice with one bound value. A number already listed inserts
                        // nothing and still succeeds.
                        return db.run(QStringLiteral("INSERT INTO CUITS (Nro) SELECT ?1 WHERE NOT EXISTS "
                                                     "(SELECT 1 FROM CUITS WHERE Nro = ?1)"),
                                      {number});
                    });
}

Outcome<> HostWriter::addCountryCuit(qint64 number, const QString& name) {
    return changeIn(
        m_hostFolder, HostDatabases::systemPath(m_hostFolder), m_password, SystemTables,
        [number, &name](Database& db) {
            // Delete, then insert, inside one transaction: a listed number gets the new name, and
            // any duplicate rows for it become one.
            return db.run(QStringLiteral("DELETE FROM CUITEXTR WHERE cuitExt = ?1"), {number}) &&
                   db.run(QStringLiteral("INSERT INTO CUITEXTR (cuitExt, Descripcion) VALUES (?1, ?2)"),
                          {number, name});
        });
}
