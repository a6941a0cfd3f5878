#pragma once

#include "platform/Outcome.h"

#include <QString>

// "Reducir el tamaño de la base de datos": rewrites the application database into "pp.cmp" in the program
// folder, encrypted with the same password, checks that the copy opens, and then puts it in place of
// Ley48217G.MDB with one atomic rename. The database is never deleted first: on any failure it stays
// unchanged and in place, and no pp.cmp made by this run is left behind.
//
// The caller must have closed its own connection to the database (and every other one) before calling: the
// file is replaced underneath any connection still open.
namespace Compaction {
inline constexpr const char* FileName = "pp.cmp";

// A failure (its text a Spanish sentence for the user) when the database, encrypted with `password`, could
// not be compacted.
Outcome<> compact(const QString& programFolder, const QString& password);
}  // namespace Compaction
