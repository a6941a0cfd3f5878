/*
 * Feeds the decode command a file whose records were scrambled with FilingCodec::EnmascaroRegistro
 * and expects each record back as text, one per line. It also checks the Failure status for a
 * missing file and the Usage status for a missing argument.
 */
#include "cli/DecodeCommand.h"

#include "cli/CliApplication.h"
#include "cli/CommandRegistry.h"
#include "cli/ExitStatus.h"
#include "filing/FilingCodec.h"
#include "platform/Windows1252.h"
#include "support/CliRun.h"
#include "support/TempProgramFolder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

class DecodeCommandTest : public ::testing::Test {
  protected:
    CliRun decode(const QStringList& arguments) {
        return runCli(
            QStringList{QStringLiteral("--folder"), folder.path(), QStringLiteral("decode")} + arguments,
            folder.path());
    }

    TempProgramFolder folder;
};

TEST_F(DecodeCommandTest, PrintsEachRecordOfAScrambledFileAsText) {
    // The golden filing file, scrambled as the writer writes it.
    QFile golden(QStringLiteral(LEY_SOURCE_DIR "/tests/fixtures/filing/004711F48217G.golden"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    QByteArray scrambled;
    QStringList expected;
    for (const QByteArray& line : golden.readAll().split('\n')) {
        if (line.isEmpty())
            continue;
        // The scrambled record and its expected text both leave out the last byte of the golden
        // line; Windows-1252 decoding lets accented characters compare as Unicode in the output.
        scrambled += FilingCodec::EnmascaroRegistro(line.chopped(1)) + "\r\n";
        expected << Windows1252::decode(line.chopped(1));
    }
    // Ten records keep an empty or truncated golden file from passing trivially.
    ASSERT_EQ(expected.size(), 10);
    const QString path = folder.file(QStringLiteral("004711F48217G.TXT"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(scrambled);
    file.close();

    const CliRun run = decode({path});
    EXPECT_EQ(run.status, ExitStatus::Done) << run.err.toStdString();
    // Records come back joined by newlines, with one newline after the last.
    EXPECT_EQ(run.out, expected.join(QLatin1Char('\n')) + QLatin1Char('\n'));
    EXPECT_TRUE(run.out.contains(QStringLiteral("PETROLERA ÑANDÚ S.A.")));
}

TEST_F(DecodeCommandTest, RefusesAMissingFileAndWrongUsage) {
    EXPECT_EQ(decode({folder.file(QStringLiteral("no-existe.TXT"))}).status, ExitStatus::Failure);
    EXPECT_EQ(decode({}).status, ExitStatus::Usage);
}

}  // namespace
