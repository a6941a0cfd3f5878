/*
 * Validates a project location and keeps it in the LocalizacionProyecto table under one
 * application key. findings runs the ValidoDato steps of kPasos, then a digits check on the
 * telephone and the column widths of locationFields(); check returns the first finding, and save
 * refuses on it before writing anything. save looks up the application's first rowid inside a
 * transaction, then inserts a row when there is none and updates that row otherwise. columnNames,
 * valuesOf, selectSql and read all follow the order of locationFields(), so the nth column always
 * pairs with the nth value. applicationOpen reads Cabecera to tell whether the application may
 * still change.
 */
#include "application/LocationService.h"

#include "application/ApplicationKeyText.h"
#include "application/LocationRules.h"
#include "shell/KeyFilters.h"
#include "shell/TextRules.h"
#include "storage/Database.h"
#include "storage/ReferenceData.h"
#include "storage/SqlText.h"
#include "storage/Statement.h"
#include "storage/Transaction.h"

#include <QStringList>

namespace {

// The NroVerificador an application carries while its current sequence has no generated filing;
// applicationOpen refuses on any other text.
const QString kNoGenerado = QStringLiteral("000000");

// The accept checks of ValidoDato, in their order, with the control each one focuses.
struct Paso {
    TipoDato tipo;
    // Pointer to the Location member this step checks, read as location.*valor.
    QString Location::*valor;
    const char* control;
};

// The order of this table is the order of the refusals in findings, so it decides which single
// refusal check reports.
constexpr Paso kPasos[] = {
    {TipoDato::Calle, &Location::calle, "txtCalle"},
    {TipoDato::NroPuerta, &Location::nroPuerta, "txtNuro"},
    {TipoDato::Provincia, &Location::provincia, "cmbProvincia"},
    {TipoDato::CodigoPostal, &Location::codigoPostal, "txtCodPos"},
    {TipoDato::Localidad, &Location::localidad, "txtLocalidad"},
    {TipoDato::Telefono, &Location::telefono, "txtTelefono"},
    {TipoDato::Descripcion, &Location::descripcion, "txtDescripcion"},
};

// Names come in locationFields() order; valuesOf and read depend on that same order, so reordering
// the fields moves names and values together.
QStringList columnNames() {
    QStringList names;
    for (const LocationField& field : locationFields())
        names << QString::fromLatin1(field.column);
    return names;
}

// Values are read through each field's member pointer, in the same order as columnNames.
QVariantList valuesOf(const Location& row) {
    QVariantList values;
    for (const LocationField& field : locationFields())
        values << row.*field.member;
    return values;
}

const char* const kTable = "LocalizacionProyecto";

// One failure text covers every step of save, from opening the transaction to the commit.
Failure saveFailed(const Database& db) {
    return storageFailure(db, QString::fromLatin1(kTable),
                          QStringLiteral("No se pudo guardar la localización del proyecto"),
                          QStringLiteral("No se guardó ningún dato."));
}

// The rowid of the application's first location, 0 when it has none, -1 when the read failed.
qint64 firstRow(Database& db, const ApplicationKey& key) {
    // ORDER BY rowid LIMIT 1 takes the oldest row when the key has several, so save keeps updating
    // that one row and leaves the others as they are.
    Statement st = db.prepare(QStringLiteral("SELECT rowid FROM LocalizacionProyecto WHERE ") +
                              ApplicationKey::condition() + QStringLiteral(" ORDER BY rowid LIMIT 1"));
    if (!st.isValid() || !st.bindAll(key.values()))
        return -1;
    if (st.next())
        return st.integer(0);
    // next() is false both when there is no row and when the read broke; hasFailed tells them
    // apart, giving 0 for no row and -1 for a failure.
    return st.hasFailed() ? -1 : 0;
}

bool insertRow(Database& db, const ApplicationKey& key, const Location& row) {
    // The three key columns lead the list because key.values() is bound ahead of the row's values;
    // key.values() must give its values in this same column order.
    const QStringList columns =
        QStringList{QStringLiteral("CUIT"), QStringLiteral("NroExpediente"), QStringLiteral("RgMEP")} +
        columnNames();
    return db.run(SqlText::insert(QStringLiteral("LocalizacionProyecto"), columns),
                  key.values() + valuesOf(row));
}

bool updateRow(Database& db, qint64 rowid, const Location& row) {
    QStringList assignments;
    const QStringList names = columnNames();
    // ?1 is taken by the rowid, so the column at index i binds ?(i+2): the first column gets "?2",
    // the third gets "?4".
    for (int i = 0; i < names.size(); ++i)
        assignments << QStringLiteral("%1 = ?%2").arg(names.at(i)).arg(i + 2);
    const QString sql =
        QStringLiteral("UPDATE LocalizacionProyecto SET %1 WHERE rowid = ?1").arg(assignments.join(", "));
    // The rowid comes first to fill ?1; the row's values then fill ?2 onward in column order.
    return db.run(sql, QVariantList{rowid} + valuesOf(row));
}

}  // namespace

LocationService::LocationService(Database& db, const ReferenceData& referencias, ApplicationKey key)
    : m_db(db), m_referencias(referencias), m_key(std::move(key)) {}

QList<Refusal> LocationService::findings(const Location& location) const {
    QList<Refusal> found;
    for (const Paso& paso : kPasos) {
        const QString control = QString::fromLatin1(paso.control);
        // An empty province gets its own message instead of ValidoDato's, and continue skips
        // ValidoDato for that step; the postal code step still runs, with the empty province.
        if (paso.tipo == TipoDato::Provincia && location.provincia.isEmpty()) {
            found << Refusal{QStringLiteral("Debe indicar la Provincia."), control};
            continue;
        }
        // Each step is also given the province, because ValidoDato needs it to check the postal
        // code.
        const DatoValidado dato =
            ValidoDato(paso.tipo, location.*paso.valor, location.provincia, m_referencias);
        if (!dato.ok)
            found << Refusal{dato.message, control};
    }
    // The screen lets only digits and the widths be typed; the same values reach the row by any other way.
    if (!SoloDigitos(location.telefono))
        found << Refusal{digitsOnlyText(), QStringLiteral("txtTelefono")};
    // Widths are measured on the stored form, which is the same value that save writes to the
    // column.
    const Location row = location.stored();
    for (const LocationField& field : locationFields()) {
        if ((row.*field.member).size() > field.width)
            found << Refusal{QStringLiteral("El campo %1 admite hasta %2 caracteres.")
                                 .arg(QString::fromUtf8(field.caption))
                                 .arg(field.width),
                             QString::fromLatin1(field.control)};
    }
    return found;
}

Outcome<> LocationService::check(const Location& location) const {
    const QList<Refusal> found = findings(location);
    if (!found.isEmpty())
        return found.first();
    return {};
}

Outcome<> LocationService::save(const Location& location) {
    // The checks run before the transaction opens, so a refused location never reaches the
    // database.
    const Outcome<> checked = check(location);
    if (!checked.ok())
        return checked;
    const Location row = location.stored();
    // Every failure below returns before commit(), so nothing from this call is committed.
    Transaction transaction(m_db);
    if (!transaction.isActive())
        return saveFailed(m_db);
    const qint64 first = firstRow(m_db, m_key);
    if (first < 0)
        return saveFailed(m_db);
    // 0 means the key has no row yet: the key columns are inserted with it. Otherwise only that
    // rowid is updated, and its key columns stay as they are.
    const bool written = first == 0 ? insertRow(m_db, m_key, row) : updateRow(m_db, first, row);
    if (!written || !transaction.commit())
        return saveFailed(m_db);
    return {};
}

Outcome<> LocationService::remove() {
    // Deletes every row that matches the key, not only the first row that save keeps. The number
    // of rows deleted is not checked.
    if (!m_db.run(QStringLiteral("DELETE FROM LocalizacionProyecto WHERE ") + ApplicationKey::condition(),
                  m_key.values()))
        return storageFailure(m_db, QString::fromLatin1(kTable),
                              QStringLiteral("No se pudo eliminar la localización del proyecto"),
                              QStringLiteral("No se eliminó ningún dato."));
    return {};
}

// The select list is columnNames(), so read can take the columns by position; the only
// placeholders are those of the key condition.
QString LocationService::selectSql() {
    return QStringLiteral("SELECT %1 FROM LocalizacionProyecto WHERE %2 ORDER BY Calle")
        .arg(columnNames().join(QStringLiteral(", ")), ApplicationKey::condition());
}

Outcome<QList<Location>> LocationService::read() const {
    const auto unread = [this] { return storageFailure(m_db, QString::fromLatin1(kTable)); };
    Statement st = m_db.prepare(selectSql());
    if (!st.isValid() || !st.bindAll(m_key.values()))
        return unread();
    QList<Location> stored;
    // The column index advances with the field loop, so each column fills the member of the field
    // in that position.
    while (st.next()) {
        Location row;
        int column = 0;
        for (const LocationField& field : locationFields())
            row.*field.member = st.text(column++);
        stored << row;
    }
    // The loop also stops on an error; hasFailed turns a read that broke partway through into a
    // failure, not a shortened list.
    if (st.hasFailed())
        return unread();
    return stored;
}

Outcome<> LocationService::applicationOpen() const {
    Statement st = m_db.prepare(QStringLiteral("SELECT NroVerificador FROM Cabecera WHERE ") +
                                ApplicationKey::condition());
    const QString unreadable = QStringLiteral("No se pudo leer la solicitud");
    if (!st.isValid() || !st.bindAll(m_key.values()))
        return storageFailure(m_db, QStringLiteral("Cabecera"), unreadable);
    // Used only to name the application in the refusals below.
    const QString name = ApplicationKeyText{m_key.NroExpediente, m_key.RgMEP}.display();
    // With no Cabecera row, a read error gives a storage failure; otherwise the application does
    // not exist for this key and is refused.
    if (!st.next()) {
        if (st.hasFailed())
            return storageFailure(m_db, QStringLiteral("Cabecera"), unreadable);
        return Refusal{QStringLiteral("No existe la solicitud %1 del contribuyente.").arg(name), {}};
    }
    const QString verificador = st.text(0);
    // The comparison is on the text, so only exactly "000000" keeps the application open.
    if (verificador != kNoGenerado)
        return Refusal{
            QStringLiteral("La solicitud %1 ya fue generada (N° Verificador %2): su localización no puede "
                           "modificarse. Agregue la secuencia siguiente en el registro de solicitudes.")
                .arg(name, verificador),
            {}};
    return {};
}
