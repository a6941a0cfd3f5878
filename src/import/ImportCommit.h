#pragma once

#include "import/ImportKind.h"
#include "platform/Outcome.h"
#include "storage/ApplicationKey.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

class Database;

// The all-or-nothing end of an import: in one transaction, the application's stored operations of the kind
// are replaced by the staged records (one header per operation, one item per record) and the staging table
// is emptied. Any failure rolls everything back and leaves the stored operations as they were.
namespace ImportCommit {

// The Rubro7Cab columns of a header, taken from the staged row that opens it.
const QStringList& headerColumns();

// A Rubro7Det column of an imported item: the staged column of the same name, or the kind's constant.
struct ItemColumn {
    QString name;
    std::optional<QVariant> constant;
};
QList<ItemColumn> itemColumns(const ImportKindRules& kind, const ApplicationKey& key);

// Deletes the application's stored operations of the kind, headers and items.
bool deleteStored(Database& db, const ImportKindRules& kind, const ApplicationKey& key);

// A failure carries the database's number and description.
Outcome<> commit(Database& db, const ImportKindRules& kind, const ApplicationKey& key);

}  // namespace ImportCommit
