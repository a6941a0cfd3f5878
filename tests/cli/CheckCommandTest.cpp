/*
 * Runs the check command through runCli against a temporary program folder and compares its exit
 * status and standard output for valid and invalid values of each kind. It also covers a CUIT
 * exception stored in the host database, malformed argument lists and a deleted reference database
 * file. Valid input prints valid with Done, invalid input prints invalid with Refused, and usage
 * or database problems print nothing on standard output. A last test confirms that the standard
 * registry maps the name check to a CheckCommand.
 */
#include "cli/CheckCommand.h"

#include "cli/CliApplication.h"
#include "cli/CommandRegistry.h"
#include "cli/ExitStatus.h"
#include "support/CliRun.h"
#include "support/TempProgramFolder.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

class CheckCommandTest : public ::testing::Test {
  protected:
    // Prepends the global --folder option and the command name, so each test passes only the kind
    // and the value; the folder's path is also handed to runCli.
    CliRun check(const QStringList& arguments) {
        return runCli(
            QStringList{QStringLiteral("--folder"), folder.path(), QStringLiteral("check")} + arguments,
            folder.path());
    }

    TempProgramFolder folder;
};

}  // namespace

TEST_F(CheckCommandTest, PrintsValidOrInvalidWithItsExitStatus) {
    struct Case {
        const char* kind;
        const char* value;
        bool valid;
    };
    // Each row expects Done with valid or Refused with invalid; lower-case dispatch and tariff
    // input is accepted like upper case, while dots inside a tariff position make it invalid
    // rather than being stripped.
    const Case cases[] = {
        {"cuit", "20000000001", true},            // plain
        {"cuit", "20-00000000-1", true},          // dashed
        {"cuit", "20000000002", false},           // check digit
        {"cuit", "2000000000", false},            // short
        {"dispatch", "08073IC05001234P", true},   // check letter
        {"dispatch", "08073ic05001234p", true},   // read in upper case
        {"dispatch", "08073IC050012357", true},   // check digit
        {"dispatch", "08073IC05001234Q", false},  // wrong letter
        {"dispatch", "08099IC05001234P", false},  // unknown customs office
        {"tariff", "84713012000B", true},         // right letter
        {"tariff", "84713012000b", true},         // read in upper case
        {"tariff", "84713012000A", false},        // wrong letter
        {"tariff", "8471301200B", false},         // short
        {"tariff", "8471.30.12.000B", false},     // separators are not part of the position
    };
    for (const Case& c : cases) {
        const CliRun run = check({QString::fromLatin1(c.kind), QString::fromLatin1(c.value)});
        EXPECT_EQ(run.status, c.valid ? ExitStatus::Done : ExitStatus::Refused) << c.kind << " " << c.value;
        EXPECT_EQ(run.out, c.valid ? QStringLiteral("valid\n") : QStringLiteral("invalid\n")) << c.value;
    }
}

TEST_F(CheckCommandTest, CuitExceptionsOfTheHostSystemDatabase) {
    // 20000000002 fails the check-digit case above, so reading valid here shows the exception list
    // is consulted; 20000000003, which is not listed, stays invalid.
    const Outcome<> added = folder.host().addCuitException(20000000002);
    ASSERT_TRUE(added.ok()) << added.message().toStdString();
    EXPECT_EQ(check({QStringLiteral("cuit"), QStringLiteral("20000000002")}).out, QStringLiteral("valid\n"));
    EXPECT_EQ(check({QStringLiteral("cuit"), QStringLiteral("20000000003")}).out,
              QStringLiteral("invalid\n"));
}

TEST_F(CheckCommandTest, WrongUsageAndAMissingReferenceDatabase) {
    // A missing value, an unknown kind and an extra value each give Usage with nothing on standard
    // output.
    const QList<QStringList> usages = {
        {},
        {QStringLiteral("cuit")},
        {QStringLiteral("iban"), QStringLiteral("X")},
        {QStringLiteral("cuit"), QStringLiteral("20000000001"), QStringLiteral("20000000001")},
    };
    for (const QStringList& arguments : usages) {
        const CliRun run = check(arguments);
        EXPECT_EQ(run.status, ExitStatus::Usage) << arguments.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(run.out.isEmpty());
    }

    // Without this file a dispatch check ends in Failure and reports on standard error.
    ASSERT_TRUE(QFile::remove(folder.file(QStringLiteral("SI010000.MDB"))));
    const CliRun run = check({QStringLiteral("dispatch"), QStringLiteral("08073IC05001234P")});
    EXPECT_EQ(run.status, ExitStatus::Failure);
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_FALSE(run.err.isEmpty());
}

TEST(CheckCommandRegistration, TheToolKnowsTheCommand) {
    const std::unique_ptr<CliCommand> command = CommandRegistry::standard().create(QStringLiteral("check"));
    ASSERT_TRUE(command);
    EXPECT_TRUE(dynamic_cast<CheckCommand*>(command.get()));
}
