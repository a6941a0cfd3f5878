#pragma once

#include <QString>

// The three kinds of operation whose items are entered: purchase vouchers, import dispatches (voucher type
// "66") and service-import deposits (voucher type "67").
enum class OperationItemKind { Voucher, Dispatch, Deposit };

namespace OperationItemKinds {
inline const QString TipoDespacho = QStringLiteral("66");
inline const QString TipoDeposito = QStringLiteral("67");

// The kind of an operation from its voucher type.
inline OperationItemKind fromTipo(const QString& tipo) {
    if (tipo == TipoDespacho)
        return OperationItemKind::Dispatch;
    if (tipo == TipoDeposito)
        return OperationItemKind::Deposit;
    return OperationItemKind::Voucher;
}
}  // namespace OperationItemKinds
