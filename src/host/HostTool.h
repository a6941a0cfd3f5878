#pragma once

#include <QString>
#include <QStringList>

class QTextStream;

// ley48217g-host [--folder HOSTDIR] COMMAND ...: writes the host databases that the program reads, with the
// password of the program folder's settings. Exit status 0 done, 2 wrong usage, 3 storage failure.
namespace HostTool {
constexpr int Done = 0;
constexpr int Usage = 2;
constexpr int Failure = 3;

// The host folder: --folder's when given, else where the programs of this program folder look for it.
QString hostFolder(const QString& folderOption, const QString& programFolder);

// Whether the arguments (the program's name first) name no command and ask for neither help nor the
// version: then, on a desktop, the launcher window opens.
bool wantsLauncher(const QStringList& arguments);

// Runs a command, --help or --version. programFolder: the resolved program folder.
int run(const QStringList& arguments, const QString& programFolder, QTextStream& out, QTextStream& err);

QString usage();
}  // namespace HostTool
