#pragma once

#include "platform/Outcome.h"

#include <QString>

#include <memory>

class Database;

// The application database Ley48217G.MDB in the program folder.
namespace ApplicationDatabase {
inline constexpr const char* FileName = "Ley48217G.MDB";
// The reference database whose DisenioImportacion seeds the application's.
inline constexpr const char* ReferenceFileName = "SI010000.MDB";

QString pathIn(const QString& programFolder);  // in DataFolder::of(programFolder)

// Creates the database, encrypted with `password`, when the file is missing (tables, stored queries, import
// design, version row). An existing file is never touched. A failure when it cannot be created, and nothing
// is left behind; its text says why in a Spanish sentence that follows the caller's own naming the file and
// the folder.
Outcome<> ensureCreated(const QString& programFolder, const QString& password);

// Creates a new database at `path` (which must not hold one yet), encrypted with `password`, with every
// table and stored query, all in one transaction. The open connection to it, or a failure when any of it
// fails.
Outcome<std::unique_ptr<Database>> CreoBase(const QString& path, const QString& password);

// Creates the indexes the database lacks (one made before them) on the tables it has, all or none. A failure
// when the database refused.
Outcome<> ensureIndexes(Database& db);

// Re-creates DisenioImportacion in `db`, copies into it the design rows of the reference database at
// `referencePath` (opened with `password`) and writes the version row "0". A step that fails is skipped and
// the next one runs.
void CargoDisenio(Database& db, const QString& referencePath, const QString& password);

// Drops and re-creates the views ConsultaRubro7 and ConsultaRubro7DI. A missing view is not an error; any
// other failure stops silently and leaves the view as it was. True when both were rebuilt.
bool ReconstruyoConsultas(Database& db);

// The stored form of a program version: major and minor as two digits, revision as three ("0100016").
QString versionText(int major, int minor, int revision);

// Leaves exactly one verDB_EXE row holding `version`.
Outcome<> writeVersion(Database& db, const QString& version);

// Empties Tbl_Errores, the findings of the last import.
Outcome<> emptyImportErrors(Database& db);
}  // namespace ApplicationDatabase
