#pragma once

#include "platform/Outcome.h"

#include <QString>

// Where the programs write. A program folder that can be written (a development build, a folder laid out by
// `cmake --install`) holds everything, as it always has, with the host databases one level above it. An
// installed package's program folder is read-only: then the application database, the host databases, PDF
// output and the user's own settings file live in the user's data folder, $XDG_DATA_HOME/ley48217g
// (~/.local/share/ley48217g by default). What the program only reads (reference database, report templates,
// help pages, the default settings) always comes from the program folder.
namespace DataFolder {
constexpr const char* Name = "ley48217g";

// Whether this process may write in the folder. A folder without any write permission bit counts as read-only
// even for root, whom the system would let write anyway: an installed package ships its folder so.
bool canWrite(const QString& folder);

// The user's data folder, not created.
QString userFolder();

// Where the programs write: the program folder when it can be written, otherwise userFolder().
QString of(const QString& programFolder);

// of(), created when missing (the user's folder with mode 0700, private to its owner); a failure naming the
// folder when it cannot be created.
Outcome<QString> ensure(const QString& programFolder);

// The host databases' folder: the program folder's parent when the program folder can be written (the host
// platform's layout), otherwise userFolder().
QString hostFolderOf(const QString& programFolder);

// The settings file to read: the user's copy in userFolder() when the program folder is read-only and the
// copy exists, else the program folder's own.
QString settingsFileOf(const QString& programFolder, const QString& fileName);
}  // namespace DataFolder
