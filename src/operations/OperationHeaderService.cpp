/*
 * Accepts, tests for duplicates, stores and deletes operation headers in Rubro7Cab for the active
 * application. add runs the kind's rules, then isDuplicate, then insert, and for vouchers hands
 * the issuer's CUIT and name to clsDatos; the first step that fails stops the chain and sets the
 * verdict. Every statement binds the application key's three values as ?1 to ?3, and the kind's
 * own values follow from ?4, so each per-kind condition and its value list must stay in step.
 * remove and removeAll each run inside one Transaction.
 */
#include "operations/OperationHeaderService.h"

#include "operations/OperationDeletion.h"
#include "operations/clsDatos.h"
#include "storage/Database.h"
#include "storage/Statement.h"
#include "storage/Transaction.h"

namespace {

// One kind's duplicate test: the SQL condition, the refusal message and the field the focus goes
// to.
struct DuplicateTest {
    QString condition;  // after the application key, values from ?4 on
    QString message;
    QString field;
};

// Vouchers match on issuer, type, point of sale and number; dispatches leave out the point of
// sale; deposits match on type and number only, whatever the issuer. The placeholders must follow
// the order duplicateValues returns.
DuplicateTest duplicateTest(OperationKind kind) {
    const QString informado = QStringLiteral("Este Comprobante ya ha sido informado.");
    switch (kind) {
        case OperationKind::Vouchers:
            return {QStringLiteral("CuitEmisor = ?4 AND TipoComprobante = ?5 AND PuntoVenta = ?6 AND "
                                   "NroComprobante = ?7"),
                    informado, QStringLiteral("txtTcom")};
        case OperationKind::Dispatches:
            return {QStringLiteral("CuitEmisor = ?4 AND TipoComprobante = ?5 AND NroComprobante = ?6"),
                    informado, QStringLiteral("txtPEAnio")};
        // Deposits fall through to the return after the switch, which also covers any value
        // outside the enum.
        case OperationKind::Deposits:
            break;
    }
    return {QStringLiteral("TipoComprobante = ?4 AND NroComprobante = ?5"),
            QStringLiteral("Este Depósito ya ha sido informado."), QStringLiteral("txtNroDeposito")};
}

// Values bound after the application key, in the order of duplicateTest's placeholders: for a
// voucher CuitEmisor is ?4 and NroComprobante ?7.
QVariantList duplicateValues(OperationKind kind, const OperationHeader& row) {
    switch (kind) {
        case OperationKind::Vouchers:
            return {row.CuitEmisor, row.TipoComprobante, row.PuntoVenta, row.NroComprobante};
        case OperationKind::Dispatches:
            return {row.CuitEmisor, row.TipoComprobante, row.NroComprobante};
        case OperationKind::Deposits:
            break;
    }
    return {row.TipoComprobante, row.NroComprobante};
}

}  // namespace

OperationHeaderService::OperationHeaderService(Database& db, const ReferenceData& reference,
                                               OperationHeaderContext context)
    : m_db(db), m_reference(reference), m_context(std::move(context)) {}

OperationHeaderRules::Checked OperationHeaderService::add(OperationKind kind,
                                                          const OperationHeaderEntry& entry) {
    // The rules come first; a refused or failed entry is returned without reading or writing the
    // table.
    OperationHeaderRules::Checked added = OperationHeaderRules(m_reference, m_context).check(kind, entry);
    if (!added.passed())
        return added;
    // An empty optional means the count could not be read, reported as a storage failure rather
    // than taken as "no duplicate".
    const std::optional<bool> duplicate = isDuplicate(kind, added.header);
    if (!duplicate) {
        added.verdict = storageFailure(QStringLiteral("No se pudo leer las operaciones"));
        return added;
    }
    if (*duplicate) {
        const DuplicateTest test = duplicateTest(kind);
        added.verdict = Refusal{test.message, test.field};
        return added;
    }
    if (!insert(added.header)) {
        added.verdict = storageFailure(QStringLiteral("No se pudo guardar la operación"));
        return added;
    }
    // Only vouchers remember the issuer; a failure there goes into remembered and leaves the
    // verdict a success, with the row already stored.
    if (kind == OperationKind::Vouchers) {
        // The CUIT goes to text through qint64, so it is written as plain digits with no decimal
        // part.
        added.remembered =
            clsDatos(m_db, m_context.cuitInformante(), m_context.apynInformante)
                .setInformados(QString::number(qint64(added.header.CuitEmisor)), added.header.DenoEmisor);
    }
    return added;
}

std::optional<bool> OperationHeaderService::isDuplicate(OperationKind kind, const OperationHeader& row) {
    QVariantList values = m_context.key.values();
    values << duplicateValues(kind, row);
    // For a dispatch the statement binds the three key values, then CuitEmisor, TipoComprobante
    // and NroComprobante as ?4 to ?6; an invalid QVariant from scalar counts as a read failure.
    const QVariant found =
        m_db.scalar(QStringLiteral("SELECT count(*) FROM Rubro7Cab WHERE ") + ApplicationKey::condition(1) +
                        QStringLiteral(" AND ") + duplicateTest(kind).condition,
                    values);
    if (!found.isValid())
        return std::nullopt;
    return found.toLongLong() > 0;
}

bool OperationHeaderService::insert(const OperationHeader& row) {
    QVariantList values = m_context.key.values();
    // The order follows the column list: the key as ?1 to ?3, then the header's seven values as ?4
    // to ?10.
    values << row.TipoComprobante << row.FechaComprobante << row.PuntoVenta << row.NroComprobante
           << row.CuitEmisor << row.DenoEmisor << row.ImpNetototal;
    return m_db.run(QStringLiteral("INSERT INTO Rubro7Cab (CUIT, NroExpediente, RgMEP, TipoComprobante, "
                                   "FechaComprobante, PuntoVenta, NroComprobante, CuitEmisor, DenoEmisor, "
                                   "ImpNetototal) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)"),
                    values);
}

Outcome<QString> OperationHeaderService::issuerName(const QString& cuit) {
    // A clsDatos is built on each call with the informant's CUIT and name; its outcome is returned
    // as it comes.
    clsDatos cache(m_db, m_context.cuitInformante(), m_context.apynInformante);
    return cache.getInformados(cuit);
}

OperationDeletion::Identity OperationHeaderService::identityOf(OperationKind kind,
                                                               const OperationHeader& row) const {
    // A deposit's identity takes the informant's CUIT and the row's number, not the row's
    // CuitEmisor.
    if (kind == OperationKind::Deposits)
        return OperationDeletion::Identity::deposit(m_context.cuitInformante(), row.NroComprobante);
    return row.identity();
}

Outcome<> OperationHeaderService::remove(const OperationDeletion::Identity& identity) {
    const QString what = QStringLiteral("No se pudo eliminar la operación");
    // The deletion and the commit share one transaction; if either fails, nothing is committed.
    Transaction transaction(m_db);
    if (!transaction.isActive())
        return storageFailure(what);
    if (!OperationDeletion(m_db, m_context.key).deleteOperation(identity).ok() || !transaction.commit())
        return storageFailure(what);
    return {};
}

Outcome<> OperationHeaderService::removeAll(OperationKind kind) {
    const QString what = QStringLiteral("No se pudieron eliminar las operaciones");
    const OperationHeaderKind& of = OperationHeaderKind::of(kind);
    // One condition, with the kind's type values bound from ?4, serves both deletions: headers
    // first, then items. The || chain stops at the first failure, so commit is reached only when
    // both statements ran.
    const QString condition = QStringLiteral(" WHERE ") + ApplicationKey::condition(1) +
                              QStringLiteral(" AND ") + of.typeCondition(4);
    QVariantList values = m_context.key.values();
    values << of.typeValues();
    Transaction transaction(m_db);
    if (!transaction.isActive() || !m_db.run(QStringLiteral("DELETE FROM Rubro7Cab") + condition, values) ||
        !m_db.run(QStringLiteral("DELETE FROM Rubro7Det") + condition, values) || !transaction.commit())
        return storageFailure(what);
    return {};
}

// Every failure here names Rubro7Cab and adds that no data was changed.
Failure OperationHeaderService::storageFailure(const QString& what) const {
    return ::storageFailure(m_db, QStringLiteral("Rubro7Cab"), what,
                            QStringLiteral("No se modificó ningún dato."));
}
