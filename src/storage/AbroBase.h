#pragma once

#include "platform/Outcome.h"
#include "storage/Database.h"

#include <QString>

#include <memory>

// Opens one of the program's databases (application, reference or host) shared and read-write with the
// common password. A failure naming the file when it cannot be opened.
Outcome<std::unique_ptr<Database>> AbroBase(const QString& path, const QString& password);

// The failure of a database asked for without a password: the settings file gives none.
Failure passwordMissing(const QString& path);
