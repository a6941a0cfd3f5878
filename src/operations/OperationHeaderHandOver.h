#pragma once

#include "operations/OperationHeader.h"
#include "operations/OperationHeaderKind.h"

#include <QString>

struct OperationHeaderContext;

// What a header screen hands to the item screen of the selected operation ("Det").
struct OperationHeaderHandOver {
    OperationKind kind = OperationKind::Vouchers;
    QString pTdd;      // voucher type, two characters ("66" dispatches, "67" deposits)
    QString pNdd;      // vouchers: point of sale (4) and number (8); otherwise the stored number
    QString pCuit;     // the issuer CUIT as text (deposits: the taxpayer's)
    QString pTNG;      // the total "#0.00" with the regional separator; negative for subtracting vouchers
    double total = 0;  // the same total as a number
    OperationHeader header;  // the selected operation as stored

    static OperationHeaderHandOver of(OperationKind kind, const OperationHeader& header,
                                      const OperationHeaderContext& context);
};
