/*
 * Reads and writes the application's DatosGeneracion row holding the responsible person, and
 * reports each database failure as coming from the database. Reading tells a missing row apart
 * from a failed read. Writing first updates the row and inserts it only when the update changed
 * nothing, both inside one transaction.
 */
#include "filing/GenerationResponsibleStore.h"

#include "storage/ApplicationKey.h"
#include "storage/Database.h"
#include "storage/Statement.h"
#include "storage/Transaction.h"

namespace {

// The generation reports the database as the origin of its failures.
Failure falla(const Database& db) {
    return {db.lastErrorCode(), QStringLiteral("la base de datos"), db.lastError()};
}

}  // namespace

Outcome<std::optional<StoredResponsible>> StoredResponsible::read(Database& db, const ApplicationKey& key) {
    Statement leo = db.prepare(
        QStringLiteral("SELECT TipoDocResponsable, CUITResponsable, ApynResponsable, CargoResponsable "
                       "FROM DatosGeneracion WHERE ") +
        ApplicationKey::condition());
    leo.bindAll(key.values());
    // A row that is found returns at once; only when next() yields nothing is the statement's
    // state checked, so an empty result without a failure means there is no row.
    if (leo.next())
        return std::optional(StoredResponsible{leo.text(0), leo.text(1), leo.text(2), leo.text(3)});
    if (leo.hasFailed() || !leo.isValid())
        return falla(db);
    return std::optional<StoredResponsible>();
}

Outcome<> StoredResponsible::write(Database& db, const ApplicationKey& key) const {
    Transaction transaccion(db);
    if (!transaccion.isActive())
        return falla(db);
    // One value list serves both statements: the update reaches the key as ?5 to ?7 through
    // condition(5), and the insert puts the key into its last three columns.
    const QVariantList valores =
        QVariantList{TipoDocResponsable, CuitResponsable, ApynResponsable, CargoResponsable} + key.values();
    if (!db.run(QStringLiteral("UPDATE DatosGeneracion SET TipoDocResponsable = ?1, CUITResponsable = ?2, "
                               "ApynResponsable = ?3, CargoResponsable = ?4 WHERE ") +
                    ApplicationKey::condition(5),
                valores))
        return falla(db);
    // changes() is read right after the update, so zero means no row matched the key and the
    // insert adds one.
    if (db.changes() == 0 &&
        !db.run(QStringLiteral("INSERT INTO DatosGeneracion (TipoDocResponsable, CUITResponsable, "
                               "ApynResponsable, CargoResponsable, CUIT, NroExpediente, RgMEP) "
                               "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)"),
                valores))
        return falla(db);
    if (!transaccion.commit())
        return falla(db);
    return {};
}
