/*
 * Drives the add-application command with flag sets derived from one valid original and checks
 * three outcomes: a stored application as listed back by the applications command, a refusal that
 * prints the rule's message and stores nothing, and the question about vouchers dated after a
 * rectifying filing date, which only --yes answers. The date is fixed at 15/06/2024 by
 * RegisterCommandTest, so the future resolution year and the earliest filing month are judged
 * against it.
 */
#include "ApplicationsCommandTest.h"

namespace {

// The flags of a valid original of S01-0000123-2020, resolution 0012/2020, with some replaced.
QStringList addition(const QMap<QString, QString>& changes = {}, const QStringList& extra = {}) {
    // A QMap hands the flags back sorted by name, not in the order listed here.
    QMap<QString, QString> flags = {
        {"--fuel", "1"},
        {"--promoted", "S"},
        {"--investment", "A"},
        {"--resolution", "12/2020"},
        {"--file-number", "S01-123-2020"},
        {"--sequence", "0"},
        {"--filing-date", "10/03/2021"},
    };
    for (auto it = changes.begin(); it != changes.end(); ++it)
        flags[it.key()] = it.value();
    QStringList arguments{QStringLiteral("add-application")};
    for (auto it = flags.begin(); it != flags.end(); ++it) {
        // A change to a null QString drops that flag altogether, which is how a case leaves a
        // required flag out; an empty but non-null value would still be passed.
        if (!it.value().isNull())
            arguments << it.key() << it.value();
    }
    return arguments + extra;
}

}  // namespace

TEST_F(RegisterCommandTest, AddApplicationStoresWhatTheRegistersAcceptStores) {
    // --sme is the only difference from the defaults and appears as the "S" in the ninth column of
    // the listing.
    const CliRun run = tool(addition({}, {QStringLiteral("--sme")}));
    ASSERT_EQ(run.status, ExitStatus::Done) << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_EQ(tool({QStringLiteral("applications")}).out.toStdString(),
              "S0100001232020\t00122020\t00\t000000\t10032021\t1\tS\tA\tS\tN\n");
}

TEST_F(RegisterCommandTest, AddApplicationRefusesWithTheRulesMessageAndStoresNothing) {
    struct Case {
        QMap<QString, QString> changes;
        const char* message;
    };
    const Case cases[] = {
        {{{"--fuel", QString()}}, "Debe indicar el Tipo de Combustible."},
        {{{"--fuel", "9"}}, "Debe indicar el Tipo de Combustible."},  // not in the list
        {{{"--resolution", "12/2025"}},
         "El Año de la Resolución Ministerial no puede ser superior al Año Actual."},
        {{{"--file-number", "S02-123-2020"}}, "El Primer bloque del N° de Expediente debe ser S01."},
        {{{"--sequence", QString()}}, "La secuencia de la solicitud debe ser indicada."},
        {{{"--sequence", "1"}},
         "No puede generar una solicitud RECTIFICATIVA porque no existe una ORIGINAL."},
        {{{"--filing-date", "30/04/2006"}},
         "La Fecha de Presentación en la Secretaría no puede ser anterior al 05/2006."},
    };
    for (const Case& c : cases) {
        const CliRun run = tool(addition(c.changes));
        EXPECT_EQ(run.status, ExitStatus::Refused) << c.message;
        EXPECT_EQ(run.err, QString::fromUtf8(c.message) + QLatin1Char('\n')) << run.err.toStdString();
    }
    // Checked after all cases: none of the refused runs left a header.
    EXPECT_EQ(count(QStringLiteral("Cabecera")), 0);
}

TEST_F(RegisterCommandTest, AddApplicationAnswersTheLaterDatedQuestionWithYesOnlyWhenAsked) {
    // The original, with a verifier and a filing date of 10/03/2021, under the CUIT that tool()
    // passes.
    storeHeader(QStringLiteral("S0100001232020"), QStringLiteral("00122020"), QStringLiteral("00"),
                QStringLiteral("654321"), QStringLiteral("10032021"));
    // One voucher dated 05/03/2021, after the rectifying filing date of 01/03/2021 used below.
    sql(QStringLiteral(
        "INSERT INTO Rubro7Cab (CUIT, NroExpediente, RgMEP, TipoComprobante, FechaComprobante, "
        "PuntoVenta, NroComprobante, CuitEmisor, DenoEmisor, ImpNetototal) VALUES (30711111110, "
        "'S0100001232020', '00122020', '01', '05032021', '0001', '00000001', 20111111112, 'EMISOR', "
        "100)"));
    const QStringList rectifying = addition({{"--sequence", "1"}, {"--filing-date", "01/03/2021"}});

    // Without --yes the question counts as answered no: the run is refused and the voucher stays.
    CliRun run = tool(rectifying);
    EXPECT_EQ(run.status, ExitStatus::Refused);
    EXPECT_TRUE(run.err.startsWith(QStringLiteral("Se han detectado comprobantes con Fecha posterior")))
        << run.err.toStdString();
    EXPECT_EQ(count(QStringLiteral("Rubro7Cab")), 1);

    // With --yes the later voucher is deleted. The header becomes sequence 01 with verifier 000000
    // and the new date, and its ninth column becomes "N" because this run has no --sme.
    run = tool(rectifying + QStringList{QStringLiteral("--yes")});
    ASSERT_EQ(run.status, ExitStatus::Done) << run.err.toStdString();
    EXPECT_EQ(count(QStringLiteral("Rubro7Cab")), 0);
    EXPECT_EQ(tool({QStringLiteral("applications")}).out.toStdString(),
              "S0100001232020\t00122020\t01\t000000\t01032021\t1\tS\tA\tN\tN\n");
}
