#pragma once

#include "import/ImportKind.h"
#include "platform/Outcome.h"

#include <QChar>
#include <QString>

#include <functional>

class Database;

// The checks across the staged records of a run: duplicates, operations whose items carry different totals,
// and operations whose items add up to more than their total. One reading of the staged rows, in the kind's
// staging order (kept by an index, so nothing is sorted in memory), finds all three: the rows of one
// operation arrive together, and within it the rows that would be duplicates of each other.
namespace CrossRecordChecks {

// The checks in the order their findings are listed.
enum class Check { Duplicates, DifferentTotals, AboveTotal };

// Hands every finding to `found`, which returns false when it could not be written. A failure when the
// staged rows cannot be read or a finding not written.
Outcome<> run(Database& db, const ImportKindRules& kind, QChar decimalSeparator,
              const std::function<bool(Check, const QString&)>& found);

}  // namespace CrossRecordChecks
