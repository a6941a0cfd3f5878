#pragma once

#include <QString>

class Database;
struct Settings;

// The application database Ley48217G.MDB in the program folder.
namespace ApplicationDatabase {
inline constexpr const char* FileName = "Ley48217G.MDB";

QString pathIn(const QString& programFolder);

// Creates the database when the file is missing (tables, stored queries, import design, version row).
// An existing file is never touched. False with *error when it cannot be created.
bool ensureCreated(const QString& programFolder, const Settings& settings, QString* error);
}  // namespace ApplicationDatabase
