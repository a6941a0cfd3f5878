#pragma once

#include "storage/Database.h"

#include <QString>

#include <memory>

struct Settings;

// Opens one of the program's databases (application, reference or host) shared and read-write with the
// common password of the settings file. nullptr with *error set when it cannot be opened.
std::unique_ptr<Database> AbroBase(const QString& path, const Settings& settings, QString* error = nullptr);
