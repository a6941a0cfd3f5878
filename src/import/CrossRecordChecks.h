#pragma once

#include "import/ImportKind.h"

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

// Hands every finding to `found`, which returns false when it could not be written. False (with *error)
// when the staged rows cannot be read or a finding not written.
bool run(Database& db, const ImportKindRules& kind, QChar separadorDecimal,
         const std::function<bool(Check, const QString&)>& found, QString* error);

}  // namespace CrossRecordChecks
