/*
 * Deletes operations of the application held in m_key, removing the Rubro7Cab header rows first
 * and then the matching Rubro7Det items. One WHERE condition and one value list serve both tables.
 * countOperationsAfter and deleteOperationsAfter both start from readOperations, which turns each
 * stored header into an Identity and a yyyymmdd date. deleteOperationsAfter then calls
 * deleteOperation for each later operation and stops at the first failure, leaving the rollback to
 * the caller's transaction. An engine error becomes a Failure built from the connection.
 */
#include "operations/OperationDeletion.h"

#include "shell/TextRules.h"
#include "storage/Database.h"
#include "storage/Statement.h"

namespace {

const QString kDispatch = QStringLiteral("66");
const QString kDeposit = QStringLiteral("67");

// The identity columns after the application key, whose values are bound from ?4 on.
QString identityCondition(const OperationDeletion::Identity& identity) {
    // ApplicationKey::condition(1) starts its placeholders at ?1, and the fixed ?4 to ?6 follow
    // it, so identityValues must append its values in exactly this order. Dispatches and deposits
    // get no ?7, so their items still match even though their PuntoVenta holds other data.
    QString condition =
        ApplicationKey::condition(1) +
        QStringLiteral(" AND CuitEmisor = ?4 AND TipoComprobante = ?5 AND NroComprobante = ?6");
    if (identity.countsPuntoVenta())
        condition += QStringLiteral(" AND PuntoVenta = ?7");
    return condition;
}

// Values in the order of identityCondition's placeholders: the key's values, then issuer, type and
// number, and the point of sale only when the condition carries ?7.
QVariantList identityValues(const ApplicationKey& key, const OperationDeletion::Identity& identity) {
    QVariantList values = key.values();
    values << identity.CuitEmisor << identity.TipoComprobante << identity.NroComprobante;
    if (identity.countsPuntoVenta())
        values << identity.PuntoVenta;
    return values;
}

}  // namespace

OperationDeletion::Identity OperationDeletion::Identity::voucher(double cuitEmisor, const QString& tipo,
                                                                 const QString& puntoVenta,
                                                                 const QString& numero) {
    return {cuitEmisor, tipo, puntoVenta, numero};
}

OperationDeletion::Identity OperationDeletion::Identity::dispatch(double cuitPais, const QString& numero) {
    // The type is fixed to "66" and PuntoVenta is left empty, because countsPuntoVenta is false
    // for this type and the condition never reads it.
    return {cuitPais, kDispatch, QString(), numero};
}

OperationDeletion::Identity OperationDeletion::Identity::deposit(double cuitInformante,
                                                                 const QString& numero) {
    return {cuitInformante, kDeposit, QString(), numero};
}

OperationDeletion::Identity OperationDeletion::Identity::ofHeader(double cuitEmisor, const QString& tipo,
                                                                  const QString& puntoVenta,
                                                                  const QString& numero) {
    Identity identity{cuitEmisor, tipo, puntoVenta, numero};
    // A stored dispatch or deposit header carries "0000" as its point of sale. Clearing it makes
    // the identity equal to one built by dispatch() or deposit().
    if (!identity.countsPuntoVenta())
        identity.PuntoVenta.clear();
    return identity;
}

bool OperationDeletion::Identity::countsPuntoVenta() const {
    return TipoComprobante != kDispatch && TipoComprobante != kDeposit;
}

OperationDeletion::OperationDeletion(Database& db, ApplicationKey key) : m_db(db), m_key(std::move(key)) {}

Failure OperationDeletion::failure() const {
    return failureOf(m_db, QStringLiteral("error de la base de datos"));
}

Outcome<int> OperationDeletion::deleteOperation(const Identity& identity) {
    const QString condition = identityCondition(identity);
    const QVariantList values = identityValues(m_key, identity);
    if (!m_db.run(QStringLiteral("DELETE FROM Rubro7Cab WHERE ") + condition, values))
        return failure();
    // changes() is read before the item DELETE, which would replace it. The result counts header
    // rows only, so it is 0 when no header had this identity, even if items were removed.
    const int deleted = int(m_db.changes());
    if (!m_db.run(QStringLiteral("DELETE FROM Rubro7Det WHERE ") + condition, values))
        return failure();
    return deleted;
}

Outcome<QList<OperationDeletion::Dated>> OperationDeletion::readOperations() const {
    Statement rows = m_db.prepare(
        QStringLiteral("SELECT CuitEmisor, TipoComprobante, PuntoVenta, NroComprobante, FechaComprobante "
                       "FROM Rubro7Cab WHERE ") +
        ApplicationKey::condition(1));
    if (!rows.isValid() || !rows.bindAll(m_key.values()))
        return failure();
    QList<Dated> operations;
    while (rows.next()) {
        // FechaComprobante is stored as ddmmyyyy; FechaInvertida(..., false) gives the yyyymmdd
        // form that the callers compare as text.
        operations.append({Identity::ofHeader(rows.real(0), rows.text(1), rows.text(2), rows.text(3)),
                           FechaInvertida(rows.text(4), false)});
    }
    // hasFailed tells an engine error apart from the normal end of the rows.
    if (rows.hasFailed())
        return failure();
    return operations;
}

Outcome<int> OperationDeletion::countOperationsAfter(const QString& fecha) const {
    const Outcome<QList<Dated>> operations = readOperations();
    if (!operations.ok())
        return operations.passOn<int>();
    int later = 0;
    for (const Dated& operation : operations.value()) {
        // Both sides are fixed-width yyyymmdd text, so text order is date order; only strictly
        // later dates count.
        if (operation.fecha > fecha)
            ++later;
    }
    return later;
}

Outcome<int> OperationDeletion::deleteOperationsAfter(const QString& fecha) {
    const Outcome<QList<Dated>> operations = readOperations();
    if (!operations.ok())
        return operations.passOn<int>();
    int total = 0;
    for (const Dated& operation : operations.value()) {
        // Operations dated on or before fecha are kept.
        if (operation.fecha <= fecha)
            continue;
        const Outcome<int> one = deleteOperation(operation.identity);
        // Deletions already made stay on the connection; the caller's rollback undoes them.
        if (!one.ok())
            return one;
        total += one.value();
    }
    return total;
}
