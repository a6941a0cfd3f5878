/*
 * Answers look-ups against the host's taxpayer and system databases. Each public method opens its
 * own connection through AbroBase, runs its query with bound values and turns the values into the
 * caller's types. firstRow is the shared step that tells a missing row, an empty optional, from a
 * failing statement, a failure carrying the Database's recorded error. readFirstRow puts the open
 * in front of it. isCuitListed keeps one connection for two queries, and listTaxpayers reads every
 * row instead of the first.
 */
#include "storage/HostReader.h"

#include "platform/HostDatabases.h"
#include "storage/AbroBase.h"
#include "storage/Statement.h"

#include <QFileInfo>

#include <memory>
#include <utility>

namespace {

// The values of the first row a query with bound values gives; none when it gives no row.
using FirstRow = Outcome<std::optional<QVariantList>>;

FirstRow firstRow(Database& db, const QString& sql, const QVariantList& bound) {
    Statement query = db.prepare(sql);
    // A prepare or bind failure becomes failureOf(db), the error the Database recorded for that
    // call.
    if (!query.isValid() || !query.bindAll(bound))
        return failureOf(db);
    // next() is false both at the end of the rows and on a failure; hasFailed() separates them, so
    // an I/O error never reads as no such row.
    if (!query.next()) {
        if (query.hasFailed())
            return failureOf(db);
        return std::optional<QVariantList>();
    }
    QVariantList values;
    // Copies every column of the row, in the order the SELECT names them.
    for (int column = 0; column < query.columnCount(); ++column)
        values << query.value(column);
    return std::optional<QVariantList>(std::move(values));
}

// Opens the database, runs one query and keeps the first row.
FirstRow readFirstRow(const QString& path, const QString& password, const QString& sql,
                      const QVariantList& bound) {
    auto db = AbroBase(path, password);
    if (!db.ok())
        return db.failure();
    return firstRow(*db.value(), sql, bound);
}

}  // namespace

const QStringList& HostReader::domicileColumns() {
    // Built once on first use. findDomicile selects the columns in this order and returns its
    // values by position, so the order here fixes the order of its result.
    static const QStringList columns = {
        QStringLiteral("Calle"),     QStringLiteral("nRo"),       QStringLiteral("Sector"),
        QStringLiteral("Torre"),     QStringLiteral("Piso"),      QStringLiteral("dtoOfLoc"),
        QStringLiteral("Manzana"),   QStringLiteral("barrio"),    QStringLiteral("tipobarrio"),
        QStringLiteral("Localidad"), QStringLiteral("codPostal"), QStringLiteral("CodProv")};
    return columns;
}

HostReader::HostReader(QString hostFolder, QString password)
    : m_hostFolder(std::move(hostFolder)), m_password(std::move(password)) {}

Outcome<std::optional<HostReader::Taxpayer>> HostReader::findTaxpayer(const QString& cuitText) const {
    // The CUIT is matched as bound text, so "20-12345678-9" and "20123456789" are different keys.
    const FirstRow row = readFirstRow(
        HostDatabases::taxpayerPath(m_hostFolder), m_password,
        QStringLiteral("SELECT descrip, ncontrib, mesCierreEjCom FROM contribs WHERE cuit = ?1"), {cuitText});
    if (!row.ok())
        return row.passOn<std::optional<Taxpayer>>();
    if (!row.value())
        return std::optional<Taxpayer>();
    const QVariantList& values = *row.value();
    // mesCierreEjCom stays a QVariant so that a null is kept; descrip and ncontrib are converted,
    // and a null gives empty text or 0.
    return std::optional<Taxpayer>(Taxpayer{values.at(0).toString(), values.at(1).toInt(), values.at(2)});
}

Outcome<QList<HostReader::Registered>> HostReader::listTaxpayers() const {
    const QString path = HostDatabases::taxpayerPath(m_hostFolder);
    // A missing taxpayer file means no taxpayers yet, not a failure, and it is checked before
    // AbroBase is asked to open it.
    if (!QFileInfo::exists(path))
        return QList<Registered>();
    auto opened = AbroBase(path, m_password);
    if (!opened.ok())
        return opened.failure();
    Database& db = *opened.value();
    Statement query = db.prepare(QStringLiteral("SELECT cuit, descrip FROM contribs ORDER BY descrip, cuit"));
    if (!query.isValid())
        return failureOf(db);
    QList<Registered> taxpayers;
    while (query.next())
        taxpayers.append({query.value(0).toString(), query.value(1).toString()});
    // The loop also stops on a failure, so the failure is checked only after it ends.
    if (query.hasFailed())
        return failureOf(db);
    return taxpayers;
}

Outcome<std::optional<QStringList>> HostReader::findDomicile(qint32 ncontrib) const {
    // Example: the query reads "SELECT Calle, nRo, Sector, … , CodProv FROM domicilio WHERE
    // ncontrib = ?1".
    const FirstRow row = readFirstRow(HostDatabases::taxpayerPath(m_hostFolder), m_password,
                                      QStringLiteral("SELECT %1 FROM domicilio WHERE ncontrib = ?1")
                                          .arg(domicileColumns().join(QStringLiteral(", "))),
                                      {qint64(ncontrib)});
    if (!row.ok())
        return row.passOn<std::optional<QStringList>>();
    if (!row.value())
        return std::optional<QStringList>();
    QStringList columns;
    for (const QVariant& value : *row.value())
        columns << (value.isNull() ? QString() : value.toString());
    return std::optional<QStringList>(std::move(columns));
}

Outcome<bool> HostReader::hasActivity(qint32 ncontrib) const {
    const FirstRow row =
        readFirstRow(HostDatabases::taxpayerPath(m_hostFolder), m_password,
                     QStringLiteral("SELECT codAct FROM actContrib WHERE ncontrib = ?1"), {qint64(ncontrib)});
    if (!row.ok())
        return row.passOn<bool>();
    // Only whether a row exists matters; the codAct value, even a null, is not looked at.
    return row.value().has_value();
}

Outcome<bool> HostReader::isCuitListed(qint64 number) const {
    auto opened = AbroBase(HostDatabases::systemPath(m_hostFolder), m_password);
    if (!opened.ok())
        return opened.failure();
    Database& db = *opened.value();
    const QString queries[] = {QStringLiteral("SELECT Nro FROM CUITS WHERE Nro = ?1"),
                               QStringLiteral("SELECT cuitExt FROM CUITEXTR WHERE cuitExt = ?1")};
    // CUITS is asked first and the loop stops at the first hit; a failure in either query fails
    // the whole answer.
    for (const QString& sql : queries) {
        const FirstRow row = firstRow(db, sql, {number});
        if (!row.ok())
            return row.passOn<bool>();
        if (row.value())
            return true;
    }
    return false;
}
