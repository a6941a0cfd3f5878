#include "filing/GenerationResponsibleStore.h"

#include "storage/ApplicationKey.h"
#include "storage/Database.h"
#include "storage/Statement.h"
#include "storage/Transaction.h"

namespace {

bool falla(Database& db, QString* error, int* errorNumber) {
    *error = db.lastError();
    *errorNumber = db.lastErrorCode();
    return false;
}

}  // namespace

bool ResponsableGuardado::lee(Database& db, const ApplicationKey& clave,
                              std::optional<ResponsableGuardado>* fila, QString* error, int* errorNumber) {
    fila->reset();
    Statement leo = db.prepare(
        QStringLiteral("SELECT TipoDocResponsable, CUITResponsable, ApynResponsable, CargoResponsable "
                       "FROM DatosGeneracion WHERE ") +
        ApplicationKey::condition());
    leo.bindAll(clave.values());
    if (leo.next()) {
        *fila = ResponsableGuardado{leo.text(0), leo.text(1), leo.text(2), leo.text(3)};
        return true;
    }
    return leo.hasFailed() || !leo.isValid() ? falla(db, error, errorNumber) : true;
}

bool ResponsableGuardado::guarda(Database& db, const ApplicationKey& clave, QString* error,
                                 int* errorNumber) const {
    Transaction transaccion(db);
    if (!transaccion.isActive())
        return falla(db, error, errorNumber);
    const QVariantList valores =
        QVariantList{TipoDocResponsable, CuitResponsable, ApynResponsable, CargoResponsable} + clave.values();
    if (!db.run(QStringLiteral("UPDATE DatosGeneracion SET TipoDocResponsable = ?1, CUITResponsable = ?2, "
                               "ApynResponsable = ?3, CargoResponsable = ?4 WHERE ") +
                    ApplicationKey::condition(5),
                valores))
        return falla(db, error, errorNumber);
    if (db.changes() == 0 &&
        !db.run(QStringLiteral("INSERT INTO DatosGeneracion (TipoDocResponsable, CUITResponsable, "
                               "ApynResponsable, CargoResponsable, CUIT, NroExpediente, RgMEP) "
                               "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)"),
                valores))
        return falla(db, error, errorNumber);
    if (!transaccion.commit())
        return falla(db, error, errorNumber);
    return true;
}
