#pragma once

#include <QString>

#include <memory>

class Database;
struct Settings;

// The application database Ley48217G.MDB in the program folder.
namespace ApplicationDatabase {
inline constexpr const char* FileName = "Ley48217G.MDB";
// The reference database whose DisenioImportacion seeds the application's.
inline constexpr const char* ReferenceFileName = "SI010000.MDB";

QString pathIn(const QString& programFolder);  // in DataFolder::of(programFolder)

// Creates the database when the file is missing (tables, stored queries, import design, version row).
// An existing file is never touched. False when it cannot be created, and nothing is left behind; *error then
// says why in a Spanish sentence that follows the caller's own naming the file and the folder.
bool ensureCreated(const QString& programFolder, const Settings& settings, QString* error);

// Creates a new database at `path` (which must not hold one yet), encrypted with the settings' password, with
// every table and stored query, all in one transaction. Returns the open connection to it, or nullptr with
// *error when any of it fails.
std::unique_ptr<Database> CreoBase(const QString& path, const Settings& settings, QString* error);

// Creates the indexes the database lacks (one made before them) on the tables it has, all or none. False
// with *error when the database refused.
bool ensureIndexes(Database& db, QString* error);

// Re-creates DisenioImportacion in `db`, copies into it the design rows of the reference database at
// `referencePath` and writes the version row "0". A step that fails is skipped and the next one runs.
void CargoDisenio(Database& db, const QString& referencePath, const Settings& settings);

// Drops and re-creates the views ConsultaRubro7 and ConsultaRubro7DI. A missing view is not an error; any
// other failure stops silently and leaves the view as it was. True when both were rebuilt.
bool ReconstruyoConsultas(Database& db);

// The stored form of a program version: major and minor as two digits, revision as three ("0100016").
QString versionText(int major, int minor, int revision);

// Leaves exactly one verDB_EXE row holding `version`.
bool writeVersion(Database& db, const QString& version, QString* error);

// Empties Tbl_Errores, the findings of the last import.
bool emptyImportErrors(Database& db, QString* error);
}  // namespace ApplicationDatabase
