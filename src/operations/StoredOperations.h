#pragma once

#include "operations/OperationHeader.h"
#include "operations/OperationHeaderKind.h"
#include "operations/OperationItem.h"
#include "platform/Outcome.h"

#include <QList>
#include <QString>

class Database;
struct ApplicationKey;

// One stored operation header with its items, each as stored.
struct StoredOperation {
    OperationHeader header;
    QList<OperationItemRow> items;
};

// The operations of an application as stored, for the jobs that go over all of them at once (the review, the
// amortization plan), and how those jobs name an operation and an item to the user.
namespace StoredOperations {

// Every header of the application with its items (none for a header without items), headers in stored order
// and items in stored order: one statement, one part for each kind of operation, each item reached through
// the operation index (ItemMatch). A failed read: the database's error number and text.
Outcome<QList<StoredOperation>> read(Database& db, const ApplicationKey& key);

// "Comprobante 01 0001-00000123, emisor 30-71234567-1", "Despacho 08073IC05001234P, emisor ...",
// "Depósito 00000000000000000123": as the operation's screen lists it.
QString operationName(OperationKind kind, const OperationHeader& header);
// The operation's name, the item's place among its items (from 1) and its description.
QString itemName(const QString& operation, int ordinal, const OperationItemRow& item);

}  // namespace StoredOperations
