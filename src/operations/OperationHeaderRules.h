#pragma once

#include "operations/OperationHeader.h"
#include "operations/OperationHeaderKind.h"
#include "platform/Outcome.h"
#include "storage/ReferenceData.h"

#include <optional>

// The validation chains of the three kinds of operation headers: the rules run in their fixed order and the
// first that fails gives its message and the field to focus. Reads reference data; stores nothing.
class OperationHeaderRules {
  public:
    struct Outcome {
        std::optional<Refusal> refusal;
        QString failure;  // a reference table could not be read; what failed, nothing stored
        // The typed values as the rules leave them: the voucher type code taken from the type entry, the
        // deposit number filled with zeros to 20 digits. The screen writes them back into its fields.
        OperationHeaderEntry entry;
        OperationHeader header;  // the row to store; complete only when every rule passed
        int sign = 1;            // -1 for a voucher type that subtracts
        bool passed() const { return !refusal && failure.isEmpty(); }
    };

    OperationHeaderRules(const ReferenceData& reference, OperationHeaderContext context);

    Outcome check(OperationKind kind, const OperationHeaderEntry& entry) const;

    // +1 for a voucher type that adds (SumaResta true), -1 for one that subtracts.
    static int sign(const ReferenceData::Voucher& voucher) { return voucher.sumaResta ? 1 : -1; }

  private:
    const ReferenceData& m_reference;
    OperationHeaderContext m_context;
};
