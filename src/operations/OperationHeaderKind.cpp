/*
 * Holds the fixed description of each kind of operation as function-local statics, and builds the
 * SQL filter on TipoComprobante that selects a kind's rows. typeCondition and typeValues go
 * together: the first writes the placeholders and the second supplies their values in the same
 * order.
 */
#include "operations/OperationHeaderKind.h"

#include "storage/SqlText.h"

namespace {

const QString kCaptionComprobantes =
    QStringLiteral("Detalle de operaciones- comprobantes vinculados al proyecto -Ley 48.217");
const QString kTitleComprobantes = QStringLiteral("Comprobantes vinculados al proyecto");

// Voucher types that never belong to the voucher screen: dispatches, deposits and the types without amounts.
const QStringList kNotVouchers = {QStringLiteral("66"), QStringLiteral("67"), QStringLiteral("96"),
                                  QStringLiteral("97")};

}  // namespace

const OperationHeaderKind& OperationHeaderKind::of(OperationKind kind) {
    static const OperationHeaderKind vouchers{OperationKind::Vouchers,  QStringLiteral("FrmRubro7Cab"),
                                              kCaptionComprobantes,     kTitleComprobantes,
                                              QStringLiteral("7"),      QString(),
                                              QStringLiteral("txtTcom")};
    static const OperationHeaderKind dispatches{OperationKind::Dispatches,  QStringLiteral("FrmDespaCab"),
                                                kCaptionComprobantes,       kTitleComprobantes,
                                                QStringLiteral("71"),       QStringLiteral("66"),
                                                QStringLiteral("txtPEAnio")};
    static const OperationHeaderKind deposits{
        OperationKind::Deposits,
        QStringLiteral("FrmServCab"),
        QStringLiteral("Detalle de operaciones - Importación de servicos vinculados al proyecto -Ley 48.217"),
        QStringLiteral("Importación de Servicios vinculados al proyecto"),
        QStringLiteral("72"),
        QStringLiteral("67"),
        QStringLiteral("txtNroDeposito")};
    // Deposits are returned after the switch, so any value that no case returns also gets them,
    // and every path returns a reference.
    switch (kind) {
        case OperationKind::Vouchers:
            return vouchers;
        case OperationKind::Dispatches:
            return dispatches;
        case OperationKind::Deposits:
            break;
    }
    return deposits;
}

QString OperationHeaderKind::typeCondition(int firstParameter) const {
    if (!fixedType.isEmpty())
        return QStringLiteral("TipoComprobante = ?%1").arg(firstParameter);
    // Vouchers exclude the kNotVouchers types. SqlText::parameters is asked for one placeholder
    // per excluded type, starting at firstParameter.
    return QStringLiteral("TipoComprobante NOT IN (%1)")
        .arg(SqlText::parameters(int(kNotVouchers.size()), firstParameter));
}

QVariantList OperationHeaderKind::typeValues() const {
    if (!fixedType.isEmpty())
        return {fixedType};
    // Same order as kNotVouchers, so each placeholder is bound to its type.
    QVariantList values;
    for (const QString& type : kNotVouchers)
        values << type;
    return values;
}
