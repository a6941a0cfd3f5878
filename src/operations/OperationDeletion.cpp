#include "operations/OperationDeletion.h"

#include "shell/TextRules.h"
#include "storage/Database.h"
#include "storage/Statement.h"

namespace {

const QString kDispatch = QStringLiteral("66");
const QString kDeposit = QStringLiteral("67");

// The identity columns after the application key, whose values are bound from ?4 on.
QString identityCondition(const OperationDeletion::Identity& identity) {
    QString condition =
        ApplicationKey::condition(1) +
        QStringLiteral(" AND CuitEmisor = ?4 AND TipoComprobante = ?5 AND NroComprobante = ?6");
    if (identity.countsPuntoVenta())
        condition += QStringLiteral(" AND PuntoVenta = ?7");
    return condition;
}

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
    if (!identity.countsPuntoVenta())
        identity.PuntoVenta.clear();
    return identity;
}

bool OperationDeletion::Identity::countsPuntoVenta() const {
    return TipoComprobante != kDispatch && TipoComprobante != kDeposit;
}

OperationDeletion::OperationDeletion(Database& db, ApplicationKey key) : m_db(db), m_key(std::move(key)) {}

OperationDeletion::Result OperationDeletion::failed() const {
    Result result;
    result.error =
        m_db.lastError().isEmpty() ? QStringLiteral("error de la base de datos") : m_db.lastError();
    result.errorNumber = m_db.lastErrorCode();
    return result;
}

OperationDeletion::Result OperationDeletion::deleteOperation(const Identity& identity) {
    const QString condition = identityCondition(identity);
    const QVariantList values = identityValues(m_key, identity);
    if (!m_db.run(QStringLiteral("DELETE FROM Rubro7Cab WHERE ") + condition, values))
        return failed();
    Result result;
    result.operations = int(m_db.changes());
    if (!m_db.run(QStringLiteral("DELETE FROM Rubro7Det WHERE ") + condition, values))
        return failed();
    return result;
}

bool OperationDeletion::readOperations(QList<Dated>* operations, Result* result) const {
    Statement rows = m_db.prepare(
        QStringLiteral("SELECT CuitEmisor, TipoComprobante, PuntoVenta, NroComprobante, FechaComprobante "
                       "FROM Rubro7Cab WHERE ") +
        ApplicationKey::condition(1));
    if (!rows.isValid() || !rows.bindAll(m_key.values())) {
        *result = failed();
        return false;
    }
    while (rows.next()) {
        operations->append({Identity::ofHeader(rows.real(0), rows.text(1), rows.text(2), rows.text(3)),
                            FechaInvertida(rows.text(4), false)});
    }
    if (rows.hasFailed()) {
        *result = failed();
        return false;
    }
    return true;
}

OperationDeletion::Result OperationDeletion::countOperationsAfter(const QString& fecha) const {
    QList<Dated> operations;
    Result result;
    if (!readOperations(&operations, &result))
        return result;
    for (const Dated& operation : operations) {
        if (operation.fecha > fecha)
            ++result.operations;
    }
    return result;
}

OperationDeletion::Result OperationDeletion::deleteOperationsAfter(const QString& fecha) {
    QList<Dated> operations;
    Result total;
    if (!readOperations(&operations, &total))
        return total;
    for (const Dated& operation : operations) {
        if (operation.fecha <= fecha)
            continue;
        const Result one = deleteOperation(operation.identity);
        if (!one.ok())
            return one;
        total.operations += one.operations;
    }
    return total;
}
