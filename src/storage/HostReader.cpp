#include "storage/HostReader.h"

#include "platform/HostDatabases.h"
#include "storage/AbroBase.h"
#include "storage/Statement.h"

#include <QFileInfo>

#include <memory>
#include <utility>

namespace {

// Opens the database, runs one query with its bound values and keeps the first row.
struct FirstRow {
    HostReader::Lookup lookup = HostReader::Lookup::Unavailable;
    QVariantList values;
    QString error;
};

FirstRow firstRow(Database& db, const QString& sql, const QVariantList& bound) {
    FirstRow row;
    Statement query = db.prepare(sql);
    if (!query.isValid() || !query.bindAll(bound)) {
        row.error = db.lastError();
        return row;
    }
    if (!query.next()) {
        if (query.hasFailed()) {
            row.error = db.lastError();
            return row;
        }
        row.lookup = HostReader::Lookup::NotFound;
        return row;
    }
    for (int column = 0; column < query.columnCount(); ++column)
        row.values << query.value(column);
    row.lookup = HostReader::Lookup::Found;
    return row;
}

FirstRow readFirstRow(const QString& path, const Settings& settings, const QString& sql,
                      const QVariantList& bound) {
    auto db = AbroBase(path, settings.databasePassword);
    if (!db.ok()) {
        FirstRow row;
        row.error = db.failure().text;
        return row;
    }
    return firstRow(*db.value(), sql, bound);
}

}  // namespace

const QStringList& HostReader::domicileColumns() {
    static const QStringList columns = {
        QStringLiteral("Calle"),     QStringLiteral("nRo"),       QStringLiteral("Sector"),
        QStringLiteral("Torre"),     QStringLiteral("Piso"),      QStringLiteral("dtoOfLoc"),
        QStringLiteral("Manzana"),   QStringLiteral("barrio"),    QStringLiteral("tipobarrio"),
        QStringLiteral("Localidad"), QStringLiteral("codPostal"), QStringLiteral("CodProv")};
    return columns;
}

HostReader::HostReader(QString hostFolder, Settings settings)
    : m_hostFolder(std::move(hostFolder)), m_settings(std::move(settings)) {}

HostReader::Lookup HostReader::findTaxpayer(const QString& cuitText, Taxpayer* taxpayer) {
    const FirstRow row = readFirstRow(
        HostDatabases::taxpayerPath(m_hostFolder), m_settings,
        QStringLiteral("SELECT descrip, ncontrib, mesCierreEjCom FROM contribs WHERE cuit = ?1"), {cuitText});
    m_lastError = row.error;
    if (row.lookup == Lookup::Found && taxpayer) {
        taxpayer->descrip = row.values.at(0).toString();
        taxpayer->ncontrib = row.values.at(1).toInt();
        taxpayer->mesCierreEjCom = row.values.at(2);
    }
    return row.lookup;
}

bool HostReader::listTaxpayers(QList<Registered>* taxpayers) {
    taxpayers->clear();
    m_lastError.clear();
    const QString path = HostDatabases::taxpayerPath(m_hostFolder);
    if (!QFileInfo::exists(path))
        return true;
    auto opened = AbroBase(path, m_settings.databasePassword);
    if (!opened.ok()) {
        m_lastError = opened.failure().text;
        return false;
    }
    const std::unique_ptr<Database>& db = opened.value();
    Statement query =
        db->prepare(QStringLiteral("SELECT cuit, descrip FROM contribs ORDER BY descrip, cuit"));
    if (!query.isValid()) {
        m_lastError = db->lastError();
        return false;
    }
    while (query.next())
        taxpayers->append({query.value(0).toString(), query.value(1).toString()});
    if (query.hasFailed()) {
        m_lastError = db->lastError();
        return false;
    }
    return true;
}

HostReader::Lookup HostReader::findDomicile(qint32 ncontrib, QStringList* columns) {
    const FirstRow row = readFirstRow(HostDatabases::taxpayerPath(m_hostFolder), m_settings,
                                      QStringLiteral("SELECT %1 FROM domicilio WHERE ncontrib = ?1")
                                          .arg(domicileColumns().join(QStringLiteral(", "))),
                                      {qint64(ncontrib)});
    m_lastError = row.error;
    if (row.lookup == Lookup::Found && columns) {
        columns->clear();
        for (const QVariant& value : row.values)
            *columns << (value.isNull() ? QString() : value.toString());
    }
    return row.lookup;
}

HostReader::Lookup HostReader::findActivity(qint32 ncontrib) {
    const FirstRow row =
        readFirstRow(HostDatabases::taxpayerPath(m_hostFolder), m_settings,
                     QStringLiteral("SELECT codAct FROM actContrib WHERE ncontrib = ?1"), {qint64(ncontrib)});
    m_lastError = row.error;
    return row.lookup;
}

HostReader::CuitListing HostReader::findCuit(qint64 number) {
    auto opened = AbroBase(HostDatabases::systemPath(m_hostFolder), m_settings.databasePassword);
    if (!opened.ok()) {
        m_lastError = opened.failure().text;
        return CuitListing::NoSystemDatabase;
    }
    Database& db = *opened.value();
    const QString queries[] = {QStringLiteral("SELECT Nro FROM CUITS WHERE Nro = ?1"),
                               QStringLiteral("SELECT cuitExt FROM CUITEXTR WHERE cuitExt = ?1")};
    for (const QString& sql : queries) {
        const FirstRow row = firstRow(db, sql, {number});
        m_lastError = row.error;
        if (row.lookup == Lookup::Unavailable)
            return CuitListing::NoSystemDatabase;
        if (row.lookup == Lookup::Found)
            return CuitListing::Listed;
    }
    return CuitListing::NotListed;
}
