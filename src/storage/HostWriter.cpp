#include "storage/HostWriter.h"

#include "platform/HostDatabases.h"
#include "storage/Database.h"
#include "storage/Transaction.h"

#include <QDir>

#include <memory>
#include <utility>

namespace {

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

QVariant orNull(const QString& text) {
    return text.isEmpty() ? QVariant() : QVariant(text);
}

bool fail(Database& db, QString* error) {
    if (error)
        *error = db.lastError();
    return false;
}

// Opens the database, creating the folder, the file and the tables when they are missing.
template <size_t N>
std::unique_ptr<Database> openOrCreate(const QString& hostFolder, const QString& path,
                                       const Settings& settings, const char* const (&tables)[N],
                                       QString* error) {
    if (settings.databasePassword.isEmpty()) {
        if (error)
            *error = QStringLiteral(
                         "El archivo de configuración %1 no indica la contraseña de las bases de datos.")
                         .arg(QString::fromLatin1(Settings::FileName));
        return nullptr;
    }
    if (!QDir().mkpath(hostFolder)) {
        if (error)
            *error = QStringLiteral("No se puede crear la carpeta %1.").arg(hostFolder);
        return nullptr;
    }
    auto db = Database::open(path, settings.databasePassword, Database::Mode::Create, error);
    if (!db)
        return nullptr;
    for (const char* table : tables) {
        if (!db->exec(QString::fromLatin1(table))) {
            fail(*db, error);
            return nullptr;
        }
    }
    return db;
}

}  // namespace

HostWriter::HostWriter(QString hostFolder, Settings settings)
    : m_hostFolder(std::move(hostFolder)), m_settings(std::move(settings)) {}

bool HostWriter::addTaxpayer(const Taxpayer& taxpayer, QString* error) {
    auto db = openOrCreate(m_hostFolder, HostDatabases::taxpayerPath(m_hostFolder), m_settings,
                           TaxpayerTables, error);
    if (!db)
        return false;
    Transaction transaction(*db);
    if (!transaction.isActive())
        return fail(*db, error);

    QVariant ncontrib =
        db->scalar(QStringLiteral("SELECT ncontrib FROM contribs WHERE cuit = ?1"), {taxpayer.cuit});
    if (ncontrib.isValid()) {
        const QVariantList key = {ncontrib};
        if (!db->run(QStringLiteral("DELETE FROM contribs WHERE cuit = ?1"), {taxpayer.cuit}) ||
            !db->run(QStringLiteral("DELETE FROM domicilio WHERE ncontrib = ?1"), key) ||
            !db->run(QStringLiteral("DELETE FROM actContrib WHERE ncontrib = ?1"), key))
            return fail(*db, error);
    } else {
        ncontrib = db->scalar(QStringLiteral("SELECT COALESCE(MAX(ncontrib), 0) + 1 FROM contribs"));
        if (!ncontrib.isValid())
            return fail(*db, error);
    }

    if (!db->run(QStringLiteral("INSERT INTO contribs (cuit, descrip, ncontrib, mesCierreEjCom) "
                                "VALUES (?1, ?2, ?3, ?4)"),
                 {taxpayer.cuit, taxpayer.name, ncontrib, taxpayer.closingMonth}))
        return fail(*db, error);
    if (taxpayer.withDomicile &&
        !db->run(QStringLiteral("INSERT INTO domicilio (ncontrib, Calle, nRo, Localidad, codPostal, CodProv) "
                                "VALUES (?1, ?2, ?3, ?4, ?5, ?6)"),
                 {ncontrib, orNull(taxpayer.street), orNull(taxpayer.number), orNull(taxpayer.locality),
                  orNull(taxpayer.postalCode), orNull(taxpayer.province)}))
        return fail(*db, error);
    if (taxpayer.withActivity &&
        !db->run(QStringLiteral("INSERT INTO actContrib (ncontrib, codAct) VALUES (?1, ?2)"),
                 {ncontrib, taxpayer.activityCode}))
        return fail(*db, error);
    return transaction.commit() || fail(*db, error);
}

bool HostWriter::addCuitException(qint64 number, QString* error) {
    auto db =
        openOrCreate(m_hostFolder, HostDatabases::systemPath(m_hostFolder), m_settings, SystemTables, error);
    if (!db)
        return false;
    return db->run(QStringLiteral("INSERT INTO CUITS (Nro) SELECT ?1 WHERE NOT EXISTS "
                                  "(SELECT 1 FROM CUITS WHERE Nro = ?1)"),
                   {number}) ||
           fail(*db, error);
}

bool HostWriter::addCountryCuit(qint64 number, const QString& name, QString* error) {
    auto db =
        openOrCreate(m_hostFolder, HostDatabases::systemPath(m_hostFolder), m_settings, SystemTables, error);
    if (!db)
        return false;
    Transaction transaction(*db);
    if (!transaction.isActive() ||
        !db->run(QStringLiteral("DELETE FROM CUITEXTR WHERE cuitExt = ?1"), {number}) ||
        !db->run(QStringLiteral("INSERT INTO CUITEXTR (cuitExt, Descripcion) VALUES (?1, ?2)"),
                 {number, name}))
        return fail(*db, error);
    return transaction.commit() || fail(*db, error);
}
