/*
 * Gathers the counts and totals a filing will carry for one application, and whether some
 * operation header has no items, in three reads. Any read that comes back invalid or without a row
 * ends the gathering with the database's last error code and text, so no partial figures are
 * returned. One pass over the detail rows counts all items and also those whose voucher type
 * equals the fixed type of dispatch headers and of deposit headers.
 */
#include "filing/GenerationFigures.h"

#include "operations/ItemMatch.h"
#include "operations/OperationHeaderKind.h"
#include "storage/ApplicationKey.h"
#include "storage/Database.h"
#include "storage/Statement.h"

namespace {

// A read that failed, as the generation reports the database's failures.
Failure readFailure(const Database& db) {
    return Failure{db.lastErrorCode(), QStringLiteral("la base de datos"), db.lastError()};
}

}  // namespace

Outcome<GenerationFigures> GenerationFigures::read(Database& db, const ApplicationKey& key) {
    GenerationFigures figures;

    const QVariant locations = db.scalar(
        QStringLiteral("SELECT count(*) FROM LocalizacionProyecto WHERE ") + ApplicationKey::condition(),
        key.values());
    if (!locations.isValid())
        return readFailure(db);
    figures.locations = locations.toLongLong();

    // A comparison inside sum() is 1 where it holds and 0 where it does not, so the sum counts
    // matching rows. With no rows sum() is NULL, which coalesce turns into 0, while total()
    // already yields 0.0.
    Statement items = db.prepare(
        QStringLiteral("SELECT count(*), total(CuotaSinBene), total(CuotaConBene), total(BeneficioSoli), "
                       "coalesce(sum(TipoComprobante = ?4), 0), coalesce(sum(TipoComprobante = ?5), 0) "
                       "FROM Rubro7Det WHERE ") +
        ApplicationKey::condition());
    // The key's three values bind first, so the two fixed voucher types land on ?4 and ?5 of the
    // query.
    items.bindAll(key.values() << OperationHeaderKind::of(OperationKind::Dispatches).fixedType
                               << OperationHeaderKind::of(OperationKind::Deposits).fixedType);
    if (!items.next())
        return readFailure(db);
    figures.items = items.integer(0);
    figures.dispatchItems = items.integer(4);
    figures.serviceItems = items.integer(5);
    // The totals count only when there are items.
    if (figures.items > 0) {
        figures.quotaWithoutBenefit = items.real(1);
        figures.quotaWithBenefit = items.real(2);
        figures.benefit = items.real(3);
    }

    // Some header without items, matched as the filing file matches them.
    const QVariant withoutItems = db.scalar(
        QStringLiteral("SELECT EXISTS (%1)")
            .arg(ItemMatch::eachRule(
                QStringLiteral("SELECT 1 FROM Rubro7Cab AS a WHERE %1 AND {headers} AND NOT EXISTS (SELECT 1 "
                               "FROM Rubro7Det AS b WHERE {match})")
                    .arg(ApplicationKey::condition(1, QStringLiteral("a"))),
                QStringLiteral("a"), QStringLiteral("b"))),
        key.values());
    // EXISTS yields 0 or 1, so an invalid value means the query itself failed, not that no such
    // header was found.
    if (!withoutItems.isValid())
        return readFailure(db);
    figures.operationWithoutItems = withoutItems.toLongLong() != 0;

    return figures;
}
