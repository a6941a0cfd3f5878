#include "filing/GenerationFigures.h"

#include "filing/ItemMatch.h"
#include "storage/ApplicationKey.h"
#include "storage/Database.h"
#include "storage/Statement.h"

namespace {

bool falla(Database& db, QString* error, int* errorNumber) {
    if (error)
        *error = db.lastError();
    if (errorNumber)
        *errorNumber = db.lastErrorCode();
    return false;
}

}  // namespace

bool FigurasGeneracion::lee(Database& db, const ApplicationKey& clave, FigurasGeneracion* figuras,
                            QString* error, int* errorNumber) {
    *figuras = FigurasGeneracion();
    FigurasGeneracion leidas;

    const QVariant localizaciones = db.scalar(
        QStringLiteral("SELECT count(*) FROM LocalizacionProyecto WHERE ") + ApplicationKey::condition(),
        clave.values());
    if (!localizaciones.isValid())
        return falla(db, error, errorNumber);
    leidas.localizaciones = localizaciones.toLongLong();

    Statement items = db.prepare(
        QStringLiteral("SELECT count(*), total(CuotaSinBene), total(CuotaConBene), total(BeneficioSoli) "
                       "FROM Rubro7Det WHERE ") +
        ApplicationKey::condition());
    items.bindAll(clave.values());
    if (!items.next())
        return falla(db, error, errorNumber);
    leidas.items = items.integer(0);
    // The totals count only when there are items.
    if (leidas.items > 0) {
        leidas.cuotaSinBene = items.real(1);
        leidas.cuotaConBene = items.real(2);
        leidas.beneficio = items.real(3);
    }

    // The headers one by one, until one without items (matched as the filing file matches them).
    Statement cabeceras = db.prepare(
        QStringLiteral(
            "SELECT TipoComprobante, PuntoVenta, NroComprobante, CuitEmisor FROM Rubro7Cab WHERE ") +
        ApplicationKey::condition());
    cabeceras.bindAll(clave.values());
    while (!leidas.operacionSinItems && cabeceras.next()) {
        const ItemMatch match =
            ItemMatch::of(cabeceras.value(0), cabeceras.value(1), cabeceras.value(2), cabeceras.value(3), 4);
        const QVariant tiene = db.scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM Rubro7Det WHERE ") +
                                             ApplicationKey::condition() + QStringLiteral(" AND ") +
                                             match.condition + QLatin1Char(')'),
                                         clave.values() + match.values);
        if (!tiene.isValid())
            return falla(db, error, errorNumber);
        leidas.operacionSinItems = tiene.toLongLong() == 0;
    }
    if (cabeceras.hasFailed() || !cabeceras.isValid())
        return falla(db, error, errorNumber);

    *figuras = leidas;
    return true;
}
