#pragma once

#include "operations/OperationItem.h"

#include <QString>

// The fields particular to each kind of item, tested before the amortization figures: the item number and
// tariff position of a dispatch, the Mercosur code and country of a voucher, and the identification and
// description of all three.
namespace OperationItemChecks {

struct Result {
    QString message;  // empty when the fields passed
    QString field;    // the field to focus on a refusal
    // The entry as the checks leave it: empty Mercosur and SIM blocks and Mercosur-code blocks become "0",
    // the check letter is trimmed and upper-cased.
    OperationItemEntry entry;
    QString posicion;  // dispatches: the 12-character tariff position
    QString item;      // dispatches: the item number formatted "0000"
    QString ncm;       // vouchers: the 8-digit Mercosur code

    bool accepted() const { return message.isEmpty(); }
};

Result run(OperationItemKind kind, const OperationItemEntry& entry);

// The tariff position of a dispatch item from its blocks: chapter "0000", subheading "00", Mercosur "00",
// SIM "000" and the check letter.
QString positionOf(const OperationItemEntry& entry);
// The item number formatted "0000".
QString itemOf(const QString& item);

}  // namespace OperationItemChecks
