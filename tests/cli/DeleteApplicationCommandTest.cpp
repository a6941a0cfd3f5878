/*
 * Deletes one stored application through the command-line tool, runs a fixed series of keys
 * against the same database, and checks which tables lose their rows.
 */
#include "ApplicationsCommandTest.h"

TEST_F(RegisterCommandTest, DeleteApplicationRemovesItsDataInOneGo) {
    storeHeader(QStringLiteral("S0100001232020"), QStringLiteral("00122020"), QStringLiteral("00"),
                QStringLiteral("000000"), QStringLiteral("10032021"));
    sql(
        QStringLiteral("INSERT INTO LocalizacionProyecto (CUIT, NroExpediente, RgMEP) VALUES (30711111110, "
                       "'S0100001232020', '00122020')"));
    sql(QStringLiteral(
        "INSERT INTO DatosGeneracion (CUIT, NroExpediente, RgMEP, TipoDocResponsable, CUITResponsable, "
        "ApynResponsable, CargoResponsable) VALUES (30711111110, 'S0100001232020', '00122020', '80', "
        "'20111111112', 'RESPONSABLE', '01')"));

    struct Case {
        const char* app;
        int status;
        const char* err;  // the start of standard error
    };
    // Order matters here. The third case deletes the application, so the fourth, which names it
    // again in packed form, finds nothing. The first case lacks the part after the colon and is a
    // usage error.
    const Case cases[] = {
        {"S01-0000123-2020", ExitStatus::Usage, "APP no es una solicitud"},
        {"S01-0000999-2020:0012/2020", ExitStatus::Refused,
         "No existe la solicitud S01-0000999-2020:0012/2020"},
        {"S01-123-2020:12/2020", ExitStatus::Done, ""},
        {"S0100001232020:00122020", ExitStatus::Refused, "No existe la solicitud"},  // already gone
    };
    for (const Case& c : cases) {
        const CliRun run = tool({QStringLiteral("delete-application"), QString::fromLatin1(c.app)});
        EXPECT_EQ(run.status, c.status) << c.app << " " << run.err.toStdString();
        // A non-empty expected text must begin standard error; an empty one requires standard
        // error to stay empty.
        EXPECT_TRUE(*c.err ? run.err.startsWith(QString::fromUtf8(c.err)) : run.err.isEmpty())
            << c.app << " " << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty());
    }
    EXPECT_EQ(count(QStringLiteral("Cabecera")), 0);
    EXPECT_EQ(count(QStringLiteral("LocalizacionProyecto")), 0);
    // The row in DatosGeneracion is expected to remain after the deletion.
    EXPECT_EQ(count(QStringLiteral("DatosGeneracion")), 1);
}
