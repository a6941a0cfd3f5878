#pragma once

#include "operations/OperationItem.h"
#include "platform/Outcome.h"

#include <QChar>
#include <QString>
#include <QVariantList>

class ReferenceData;

// The operation whose items a screen lists, as the header screen hands it over: voucher type (pTdd), number
// (pNdd; for vouchers the point of sale followed by the number), issuer CUIT (pCuit) and the header total
// (pTNG, "#0.00", negative for a subtracting voucher).
struct OperationItemOperation {
    OperationItemKind kind = OperationItemKind::Voucher;
    QString pTdd;
    QString pNdd;
    QString pCuit;
    double totalCabecera = 0;
    int nCoef = 1;  // vouchers: +1 when the type adds, -1 when it subtracts

    // Opening: the kind from the type, the total from its text and, for vouchers, the sign of the type. A
    // voucher type missing from the voucher-type table is refused, a table that cannot be read is a failure;
    // either says why the operation does not open.
    static Outcome<OperationItemOperation> open(const QString& pTdd, const QString& pNdd,
                                                const QString& pCuit, const QString& pTNG,
                                                const ReferenceData& reference, QChar separadorDecimal);

    QString puntoVenta() const;  // vouchers: the first 4 characters of pNdd
    QString numero() const;      // vouchers: pNdd from its 5th character; the other kinds the whole pNdd
    double cuitEmisor() const;   // pCuit as a number

    // The condition that selects the operation's items among the application's, with numbered parameters
    // starting at firstParameter, and its values in that order.
    QString condition(int firstParameter) const;
    QVariantList values() const;

    // The line above the list that names the operation, and the title of the entry area.
    QString operationLine() const;
    QString dataTitle() const;
};
