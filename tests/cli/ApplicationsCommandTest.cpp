/*
 * Checks that the applications command prints one tab-separated line per header of the selected
 * taxpayer, in the order the headers were stored, skips other taxpayers' headers and returns a
 * usage status for an extra argument.
 */
#include "ApplicationsCommandTest.h"

TEST_F(RegisterCommandTest, ApplicationsListsTheTaxpayersApplicationsInStoredOrder) {
    // With no headers stored the output is empty, not a blank line.
    EXPECT_EQ(tool({QStringLiteral("applications")}).out, QString());
    storeHeader(QStringLiteral("S0100004562021"), QStringLiteral("00342021"), QStringLiteral("01"),
                QStringLiteral("654321"), QStringLiteral("01052021"));
    storeHeader(QStringLiteral("S0100000012021"), QStringLiteral("00012021"), QStringLiteral("00"),
                QStringLiteral("000000"), QStringLiteral("10032021"), 20000000001.0);  // another taxpayer
    storeHeader(QStringLiteral("S0100001232020"), QStringLiteral("00122020"), QStringLiteral("00"),
                QStringLiteral("000000"), QStringLiteral("10032021"));

    const CliRun run = tool({QStringLiteral("applications")});
    ASSERT_EQ(run.status, ExitStatus::Done) << run.err.toStdString();
    // The columns follow storeHeader's fields: expediente, resolution, sequence, verifier, date,
    // then MarcaTC, promoted, investment, SME and exporter marks, so "2 N B N S" repeats the fixed
    // values. The "456" header comes first because it was stored first, though its key sorts after
    // the "123" one.
    EXPECT_EQ(run.out.toStdString(),
              "S0100004562021\t00342021\t01\t654321\t01052021\t2\tN\tB\tN\tS\n"
              "S0100001232020\t00122020\t00\t000000\t10032021\t2\tN\tB\tN\tS\n");
    EXPECT_EQ(tool({QStringLiteral("applications"), QStringLiteral("extra")}).status, ExitStatus::Usage);
}
