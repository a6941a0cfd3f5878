#pragma once

#include "platform/Outcome.h"

#include <QString>

class Database;

// The two steps that compaction and backups share: an encrypted copy of a database in a new file, and one
// rename that puts a file in another's place.
namespace DatabaseCopy {

// Writes every table, view and row of `db`, as it stands at one moment, into the new file `copy` (private to
// the user), encrypted with `password` and the program's page size. On a failure `copy` may be left for the
// caller to remove.
Outcome<> exportTo(Database& db, const QString& copy, const QString& password);

// Renames `from` to `to` in one step: at every moment `to` names either the old file or the new one. A
// failure carries the system's error number.
Outcome<> replace(const QString& from, const QString& to);

// Renames `from` to `to` in one step unless something holds the name `to`: then nothing changes and the
// failure's number is EEXIST, so that the caller can try another name.
Outcome<> placeNew(const QString& from, const QString& to);

}  // namespace DatabaseCopy
