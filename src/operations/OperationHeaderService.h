#pragma once

#include "operations/OperationHeader.h"
#include "operations/OperationHeaderKind.h"
#include "operations/OperationHeaderRules.h"
#include "platform/Outcome.h"

#include <optional>

class Database;
class ReferenceData;

// The operation headers of the active application: accepting a new one (its kind's rules, the duplicate
// test, storing, and for vouchers remembering the issuer's name), deleting one with its items and deleting
// every operation of a kind with their items. Each deletion is one transaction.
class OperationHeaderService {
  public:
    OperationHeaderService(Database& db, const ReferenceData& reference, OperationHeaderContext context);

    // "Si" in adding mode: the rules in order, then the duplicate test, then the new row. The verdict is
    // the rules' refusal or failure, the duplicate's refusal or a storage failure; a success is stored, and
    // for a voucher `remembered` tells whether the issuer-name cache took the name.
    OperationHeaderRules::Checked add(OperationKind kind, const OperationHeaderEntry& entry);

    // Whether the application already holds an operation that the kind's duplicate test matches with `row`;
    // nothing when the table cannot be read.
    std::optional<bool> isDuplicate(OperationKind kind, const OperationHeader& row);

    // The operation with this identity and all its items ("Eli"). A header that is gone already still has
    // its items deleted.
    Outcome<> remove(const OperationDeletion::Identity& identity);
    // Every operation of the kind and all their items ("All"); vouchers of types 96 and 97 stay.
    Outcome<> removeAll(OperationKind kind);

    // The name remembered for the issuer CUIT typed, proposed when the user leaves the CUIT; empty when none
    // is; the cache's storage failure when it cannot be read.
    Outcome<QString> issuerName(const QString& cuit);
    // The identity a listed row is deleted by. A deposit is the taxpayer's: its identity carries the
    // taxpayer's CUIT whatever the row holds.
    OperationDeletion::Identity identityOf(OperationKind kind, const OperationHeader& row) const;

    const OperationHeaderContext& context() const { return m_context; }

  private:
    bool insert(const OperationHeader& row);
    // A statement on the headers that failed: the database's error, and that nothing changed.
    Failure storageFailure(const QString& what) const;

    Database& m_db;
    const ReferenceData& m_reference;
    OperationHeaderContext m_context;
};
