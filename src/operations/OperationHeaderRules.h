#pragma once

#include "operations/OperationHeader.h"
#include "operations/OperationHeaderKind.h"
#include "platform/Outcome.h"
#include "storage/ReferenceData.h"

// The validation chains of the three kinds of operation headers: the rules run in their fixed order and the
// first that fails gives its message and the field to focus. Reads reference data; stores nothing.
class OperationHeaderRules {
  public:
    // What the chain made of an entry.
    struct Checked {
        // A refusal with the field to focus, or a failure when a reference table could not be read (nothing
        // stored).
        Outcome<> verdict;
        // The typed values as the rules leave them: the voucher type code taken from the type entry, the
        // deposit number filled with zeros to 20 digits. The screen writes them back into its fields.
        OperationHeaderEntry entry;
        OperationHeader header;  // the row to store; complete only when every rule passed
        int sign = 1;            // -1 for a voucher type that subtracts
        // After a voucher was stored: whether its issuer's name was remembered. A failure here leaves the
        // voucher stored.
        Outcome<> remembered;
        bool passed() const { return verdict.ok(); }
    };

    OperationHeaderRules(const ReferenceData& reference, OperationHeaderContext context);

    Checked check(OperationKind kind, const OperationHeaderEntry& entry) const;

    // The entry a stored header shows in its screen's fields: the rules run on it again when an application
    // is reviewed. The date as dd/mm/yyyy, the CUIT as 11 digits (empty for none), the total "#0.00".
    static OperationHeaderEntry entryOf(OperationKind kind, const OperationHeader& header,
                                        QChar decimalSeparator);
    // The kind a stored voucher type belongs to.
    static OperationKind kindOf(const QString& tipoComprobante);

    // What the issuer's CUIT box says when the CUIT's check digit is wrong (the host's exception lists
    // aside). The box only warns, so a header may be stored with such a CUIT; the review lists it.
    static QString invalidCuit() { return QStringLiteral("CUIT INVALIDA"); }

    // +1 for a voucher type that adds (SumaResta true), -1 for one that subtracts.
    static int sign(const ReferenceData::Voucher& voucher) { return voucher.sumaResta ? 1 : -1; }

  private:
    const ReferenceData& m_reference;
    OperationHeaderContext m_context;
};
