#pragma once

#include "import/ImportKind.h"

#include <QChar>
#include <QString>

#include <functional>

class Database;

// The checks across the staged records of a run, in their order: duplicates, operations whose items carry
// different totals, and operations whose items add up to more than their total. Each result row is one
// finding, its text made of the kind's fixed words and the operation's values.
namespace CrossRecordChecks {

// Hands every finding to `found`, which returns false when it could not be written. False (with *error)
// when a check cannot be read or a finding not written.
bool run(Database& db, const ImportKindRules& kind, QChar separadorDecimal,
         const std::function<bool(const QString&)>& found, QString* error);

}  // namespace CrossRecordChecks
