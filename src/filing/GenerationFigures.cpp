#include "filing/GenerationFigures.h"

#include "filing/ItemMatch.h"
#include "operations/OperationHeaderKind.h"
#include "storage/ApplicationKey.h"
#include "storage/Database.h"
#include "storage/Statement.h"

namespace {

// A read that failed, as the generation reports the database's failures.
Failure falla(const Database& db) {
    return Failure{db.lastErrorCode(), QStringLiteral("la base de datos"), db.lastError()};
}

}  // namespace

Outcome<GenerationFigures> GenerationFigures::read(Database& db, const ApplicationKey& clave) {
    GenerationFigures leidas;

    const QVariant localizaciones = db.scalar(
        QStringLiteral("SELECT count(*) FROM LocalizacionProyecto WHERE ") + ApplicationKey::condition(),
        clave.values());
    if (!localizaciones.isValid())
        return falla(db);
    leidas.localizaciones = localizaciones.toLongLong();

    Statement items = db.prepare(
        QStringLiteral("SELECT count(*), total(CuotaSinBene), total(CuotaConBene), total(BeneficioSoli), "
                       "coalesce(sum(TipoComprobante = ?4), 0), coalesce(sum(TipoComprobante = ?5), 0) "
                       "FROM Rubro7Det WHERE ") +
        ApplicationKey::condition());
    items.bindAll(clave.values() << OperationHeaderKind::of(OperationKind::Dispatches).fixedType
                                 << OperationHeaderKind::of(OperationKind::Deposits).fixedType);
    if (!items.next())
        return falla(db);
    leidas.items = items.integer(0);
    leidas.itemsDespachos = items.integer(4);
    leidas.itemsServicios = items.integer(5);
    // The totals count only when there are items.
    if (leidas.items > 0) {
        leidas.cuotaSinBene = items.real(1);
        leidas.cuotaConBene = items.real(2);
        leidas.beneficio = items.real(3);
    }

    // Some header without items, matched as the filing file matches them.
    const QVariant sinItems = db.scalar(
        QStringLiteral("SELECT EXISTS (%1)")
            .arg(ItemMatch::eachRule(
                QStringLiteral("SELECT 1 FROM Rubro7Cab AS a WHERE %1 AND {headers} AND NOT EXISTS (SELECT 1 "
                               "FROM Rubro7Det AS b WHERE {match})")
                    .arg(ApplicationKey::condition(1, QStringLiteral("a"))),
                QStringLiteral("a"), QStringLiteral("b"))),
        clave.values());
    if (!sinItems.isValid())
        return falla(db);
    leidas.operacionSinItems = sinItems.toLongLong() != 0;

    return leidas;
}
