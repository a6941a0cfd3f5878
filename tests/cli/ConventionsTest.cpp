/*
 * Checks that the command registry, each command's help, the manual page and the bash completion
 * script agree, and that help and version output go to standard output. Command names come from
 * the first word of each registered synopsis; for each name and each option CommandHelp reports,
 * the test searches the source tree's manual and completion files and the command's own --help
 * text. A last test runs the built executable with a reduced environment and expects nothing on
 * standard error.
 */
#include "cli/CliCommand.h"
#include "cli/CommandHelp.h"
#include "cli/CommandRegistry.h"
#include "support/CliRun.h"
#include "support/TempProgramFolder.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

QString sourceFile(const char* path) {
    // A file that cannot be opened records a failure and yields an empty string, so the checks
    // that follow fail instead of stopping the test.
    QFile file(QStringLiteral(LEY_SOURCE_DIR "/") + QLatin1String(path));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path;
    return QString::fromUtf8(file.readAll());
}

QStringList commandNames() {
    QStringList names;
    for (const QString& synopsis : CommandRegistry::standard().synopses())
        names << synopsis.section(QLatin1Char(' '), 0, 0);
    return names;
}

// Each command's help page names and describes every option the command reads; the manual page and the
// shell completion know the command and each of its options too.
TEST(CliConventions, EveryCommandAndOptionIsDescribedManualisedAndCompleted) {
    TempProgramFolder folder;
    const QString manual = sourceFile("packaging/man/ley48217g-cli.1");
    const QString completion = sourceFile("packaging/bash-completion/ley48217g-cli");
    // The completion script lists the commands in one local commands="..." assignment; captured(1)
    // is that space-separated list.
    const QStringList completedCommands = QRegularExpression(QStringLiteral("local commands=\"([^\"]*)\""))
                                              .match(completion)
                                              .captured(1)
                                              .split(QLatin1Char(' '));
    for (const QString& name : commandNames()) {
        SCOPED_TRACE(name.toStdString());
        const std::unique_ptr<CliCommand> command = CommandRegistry::standard().create(name);
        EXPECT_FALSE(CommandHelp::summary(name).isEmpty());
        // The manual page writes each hyphen as \-, so names and options are escaped the same way
        // before searching.
        EXPECT_TRUE(manual.contains(QString(name).replace(QLatin1Char('-'), QStringLiteral("\\-"))));
        EXPECT_TRUE(completedCommands.contains(name)) << "not among the completed commands";
        // The completion's options of this command: its case line.
        const QRegularExpression line(QStringLiteral("\\n\\s+%1\\) options=\"([^\"]*)\"").arg(name));
        const QString completed = line.match(completion).captured(1);

        const CliRun help = runCli({name, QStringLiteral("--help")}, folder.path());
        EXPECT_EQ(help.status, 0);
        EXPECT_TRUE(help.err.isEmpty()) << help.err.toStdString();
        EXPECT_TRUE(help.out.startsWith(QStringLiteral("uso: ley48217g-cli"))) << help.out.toStdString();
        for (const QString& option : CommandHelp::optionNames(*command)) {
            SCOPED_TRACE(option.toStdString());
            const QString text = CommandHelp::optionText(name, option);
            EXPECT_FALSE(text.isEmpty()) << "an option without its description";
            EXPECT_TRUE(help.out.contains(QStringLiteral("--") + option)) << help.out.toStdString();
            // simplified collapses runs of whitespace on both sides, so a description wrapped over
            // several help lines still matches.
            EXPECT_TRUE(help.out.simplified().contains(text.simplified()));
            EXPECT_TRUE(manual.contains(QStringLiteral("\\-\\-") +
                                        QString(option).replace(QLatin1Char('-'), QStringLiteral("\\-"))));
            EXPECT_TRUE(completed.split(QLatin1Char(' ')).contains(QStringLiteral("--") + option))
                << "the completion lacks it";
        }
    }
}

TEST(CliConventions, VersionAndToolHelpGoToStandardOutput) {
    TempProgramFolder folder;
    const CliRun version = runCli({QStringLiteral("--version")}, folder.path());
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, QStringLiteral("ley48217g-cli 1.0\n"));
    const CliRun help = runCli({QStringLiteral("--help")}, folder.path());
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.err.isEmpty());
    for (const char* option : {"--folder", "--cuit", "--help", "--version"})
        EXPECT_TRUE(help.out.contains(QLatin1String(option))) << option;
}

// Started the way cron or a bare ssh session starts it: no runtime folder in the environment.
TEST(CliConventions, ASuccessfulCommandWritesNothingOnStandardErrorWithoutARuntimeFolder) {
    TempProgramFolder folder;
    QProcess tool;
    // Drops XDG_RUNTIME_DIR and QT_QPA_PLATFORM and passes the folder through LEY48217G_FOLDER
    // instead of --folder, so any warning printed in their absence would show up on standard
    // error.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.insert(QStringLiteral("LEY48217G_FOLDER"), folder.path());
    tool.setProcessEnvironment(environment);
    tool.start(QStringLiteral(LEY_BUILD_DIR "/src/ley48217g-cli"),
               {QStringLiteral("check"), QStringLiteral("cuit"), QStringLiteral("20123456786")});
    ASSERT_TRUE(tool.waitForFinished(60000));
    EXPECT_EQ(tool.exitCode(), 0);
    EXPECT_EQ(QString::fromUtf8(tool.readAllStandardOutput()), QStringLiteral("valid\n"));
    EXPECT_EQ(QString::fromUtf8(tool.readAllStandardError()), QString());
}

}  // namespace
