#pragma once

#include <QString>

// The two databases of the host platform, one folder above the program folder: the taxpayer database
// orva.mdb and the system database Sistema.mdb. Both use the common password of the settings file.
namespace HostDatabases {
inline constexpr const char* TaxpayerFileName = "orva.mdb";
inline constexpr const char* SystemFileName = "Sistema.mdb";

// The file's path in the host folder. An existing file whose name differs only in letter case is found too,
// because the host platform comes from a file system that ignores case.
QString taxpayerPath(const QString& hostFolder);
QString systemPath(const QString& hostFolder);
}  // namespace HostDatabases
