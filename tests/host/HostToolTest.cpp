/*
 * Drives HostTool::run in-process, with standard output and standard error captured into strings
 * instead of a child process. The tests check that help and version go to standard output, that a
 * closing month outside 1 to 12 is refused as usage with the launcher's words and writes nothing,
 * and that a program folder the user cannot write sends the taxpayer database to a private
 * per-user data folder.
 */
#include "host/HostTool.h"
#include "storage/HostReader.h"
#include "support/ScopedEnvironment.h"
#include "support/TempProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

namespace {

// One in-process run: the exit status and everything written to each stream.
struct HostRun {
    int status = -1;
    QString out;
    QString err;
};

HostRun hostTool(const QString& programFolder, const QStringList& arguments) {
    HostRun run;
    {
        QTextStream out(&run.out);
        QTextStream err(&run.err);
        // The program name goes first, as in a real argument list.
        run.status =
            HostTool::run(QStringList{QStringLiteral("ley48217g-host")} + arguments, programFolder, out, err);
    }
    return run;
}

TEST(HostTool, HelpAndVersionGoToStandardOutput) {
    TempProgramFolder folder;
    const HostRun help = hostTool(folder.path(), {QStringLiteral("--help")});
    EXPECT_EQ(help.status, HostTool::Done);
    EXPECT_TRUE(help.err.isEmpty());
    for (const char* command : {"add-taxpayer", "add-cuit-exception", "add-country-cuit"})
        EXPECT_TRUE(help.out.contains(QLatin1String(command))) << command;

    // The add-taxpayer help page lists every option with its placeholder.
    const HostRun page = hostTool(folder.path(), {QStringLiteral("add-taxpayer"), QStringLiteral("--help")});
    EXPECT_EQ(page.status, HostTool::Done);
    for (const char* option :
         {"--name NOMBRE", "--closing-month N", "--street S", "--number N", "--locality L", "--postal-code P",
          "--province P", "--no-domicile", "--no-activity"})
        EXPECT_TRUE(page.out.contains(QLatin1String(option))) << option << '\n' << page.out.toStdString();

    const HostRun version = hostTool(folder.path(), {QStringLiteral("--version")});
    EXPECT_EQ(version.status, HostTool::Done);
    EXPECT_TRUE(version.out.startsWith(QStringLiteral("ley48217g-host "))) << version.out.toStdString();
}

TEST(HostTool, RefusesAnEntryWithTheChecksTheLauncherMakes) {
    TempProgramFolder folder;
    const HostRun run =
        hostTool(folder.path(),
                 {QStringLiteral("--folder"), folder.hostFolder(), QStringLiteral("add-taxpayer"),
                  QStringLiteral("20123456786"), QStringLiteral("--name"), QStringLiteral("ACEITERA SA"),
                  QStringLiteral("--closing-month"), QStringLiteral("13")});
    EXPECT_EQ(run.status, HostTool::Usage);
    // The same sentence the launcher form shows for a month outside 1 to 12.
    EXPECT_TRUE(run.err.contains(QStringLiteral("El mes de cierre debe ser un número de 1 a 12.")))
        << run.err.toStdString();
    EXPECT_FALSE(QFile::exists(QDir(folder.hostFolder()).filePath(QStringLiteral("orva.mdb"))));
}

TEST(HostTool, BesideAReadOnlyProgramFolderWritesInThePrivateUserFolder) {
    TempProgramFolder folder;
    QTemporaryDir home;
    const ScopedEnvironment xdg("XDG_DATA_HOME", QFile::encodeName(home.path()));
    // Owner may read and enter but not write, so the tool cannot write beside the program.
    QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::ExeOwner);
    const HostRun run =
        hostTool(folder.path(), {QStringLiteral("add-taxpayer"), QStringLiteral("20123456786"),
                                 QStringLiteral("--name"), QStringLiteral("ACEITERA SA")});
    // Write permission returns before the assertion, since a failing ASSERT leaves the test at
    // once and the folder still has to be removed.
    QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_EQ(run.status, HostTool::Done) << run.err.toStdString();
    // With XDG_DATA_HOME redirected, the private data folder is ley48217g inside the temporary
    // home.
    const QString data = QDir(home.path()).filePath(QStringLiteral("ley48217g"));
    EXPECT_TRUE(QFile::exists(QDir(data).filePath(QStringLiteral("orva.mdb"))));
    // No group read and no read or enter for others on that folder.
    EXPECT_EQ(QFile::permissions(data) & (QFile::ReadGroup | QFile::ReadOther | QFile::ExeOther), 0);
    EXPECT_FALSE(QFile::exists(QDir(folder.hostFolder()).filePath(QStringLiteral("orva.mdb"))));
}

}  // namespace
