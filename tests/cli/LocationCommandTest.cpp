/*
 * Runs the tool's location command to add and change an application's project location, and checks
 * what it stores and what it refuses. The tool opens the application database itself, so the
 * fixture drops its own connection after seeding, and stored() reads the table back through a
 * fresh one. Values go in lower case and come back normalized, which the first test checks field
 * by field. Refused runs must print a message, print nothing to standard output and store nothing.
 */
#include "cli/LocationCommand.h"

#include "cli/CliApplication.h"
#include "cli/CommandRegistry.h"
#include "cli/ExitStatus.h"
#include "storage/Database.h"
#include "storage/Statement.h"
#include "support/ActiveApplication.h"
#include "support/CliRun.h"

#include <gtest/gtest.h>

namespace {

// The application key in packed form; the tests also pass the dashed form and the short form
// without leading zeros.
const QString kApp = QStringLiteral("S0100001232020:00122020");

// A taxpayer in the host, its application database with one application not yet generated (kApp) and one
// generated (S01-0000456-2021:0034/2021).
class LocationCommandTest : public ::testing::Test, protected ActiveApplication {
  protected:
    void SetUp() override {
        ASSERT_TRUE(create(
            {.taxpayer = {.cuit = "30-71111111-0"}, .inHost = true, .header = {.NroVerificador = "000000"}}));
        // A second application of the same taxpayer with a verifier other than 000000; the command
        // must refuse it.
        ASSERT_TRUE(storeHeader({key().CUIT, QStringLiteral("S0100004562021"), QStringLiteral("00342021")},
                                {.NroVerificador = "654321"}));
        db.reset();  // the tool opens the database itself
    }

    // Returns a new connection on each call, since the fixture keeps none open.
    std::unique_ptr<Database> open() { return folder.openDatabase(); }

    CliRun location(const QStringList& arguments) {
        return runCli(QStringList{QStringLiteral("--folder"), folder.path(), QStringLiteral("--cuit"),
                                  QStringLiteral("30-71111111-0"), QStringLiteral("location")} +
                          arguments,
                      folder.path());
    }

    // Every option of the command, given in lower case. The first test shows what is stored:
    // street, locality, postal code and description upper-cased, province 1 padded to 01, and door
    // and floor kept as given.
    static QStringList complete(const QString& app = kApp) {
        return {app,
                QStringLiteral("--street"),
                QStringLiteral("av. belgrano"),
                QStringLiteral("--door"),
                QStringLiteral("S/N"),
                QStringLiteral("--floor"),
                QStringLiteral("pb"),
                QStringLiteral("--province"),
                QStringLiteral("1"),
                QStringLiteral("--postal-code"),
                QStringLiteral("b1900abc"),
                QStringLiteral("--locality"),
                QStringLiteral("la plata"),
                QStringLiteral("--phone"),
                QStringLiteral("02214445555"),
                QStringLiteral("--description"),
                QStringLiteral("planta de biodiésel")};
    }

    // Street, door, floor, province, postal code, locality, telephone, description of each stored location.
    QStringList stored() {
        auto db = open();
        Statement st = db->prepare(QStringLiteral(
            "SELECT CUIT, NroExpediente, RgMEP, Calle, NroPuerta, Piso, Provincia, CodigoPostal, Localidad, "
            "Telefono, DescripcionProyecto FROM LocalizacionProyecto ORDER BY rowid"));
        QStringList rows;
        while (st.next()) {
            // The CUIT is read as a real and cast to qint64, so 30711111110.0 prints as
            // 30711111110 without decimals.
            QStringList values{QString::number(qint64(st.real(0)))};
            for (int c = 1; c < st.columnCount(); ++c)
                values << st.text(c);
            rows << values.join(QLatin1Char('|'));
        }
        return rows;
    }
};

TEST_F(LocationCommandTest, AddsTheLocationThenModifiesIt) {
    CliRun run = location(complete());
    ASSERT_EQ(run.status, ExitStatus::Done) << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_EQ(stored(),
              QStringList{QStringLiteral("30711111110|S0100001232020|00122020|AV. BELGRANO|S/N|pb|01|"
                                         "B1900ABC|LA PLATA|02214445555|PLANTA DE BIODIÉSEL")});

    // The short form names the same application as kApp; index 2 is the value after --street.
    QStringList changed = complete(QStringLiteral("S01-123-2020:12/2020"));
    changed[2] = QStringLiteral("calle 7");
    run = location(changed);
    ASSERT_EQ(run.status, ExitStatus::Done) << run.err.toStdString();
    // Still one row, so the second run updated the location instead of adding one.
    ASSERT_EQ(stored().size(), 1);
    EXPECT_TRUE(stored().first().contains(QStringLiteral("|CALLE 7|")));
}

TEST_F(LocationCommandTest, RefusesWithTheScreensMessageAndStoresNothing) {
    struct Case {
        const char* name;
        QStringList arguments;
        int status;
        QString err;  // empty: a clear message, not fixed here
    };
    QStringList wrongCode = complete();
    // Province 1 requires a leading B, as the expected message says, so C1425ABC is refused.
    wrongCode[wrongCode.indexOf(QStringLiteral("b1900abc"))] = QStringLiteral("C1425ABC");
    QStringList noStreet = complete();
    // Drops --street and its value.
    noStreet.remove(1, 2);
    QStringList lettersInPhone = complete();
    lettersInPhone[lettersInPhone.indexOf(QStringLiteral("02214445555"))] = QStringLiteral("0221-444");
    // The generated application is refused with a message not fixed here. "S01-123:12" and the
    // list without its key, made by mid(1), are usage errors.
    const Case cases[] = {
        {"wrong postal code", wrongCode, ExitStatus::Refused,
         QStringLiteral(
             "El Código Postal es erróneo: en esta provincia comienza con la letra B, seguida de 4 dígitos "
             "desde 1600 y 3 letras (por ejemplo B1900ABC), o son solo los 4 dígitos.\n")},
        {"no street", noStreet, ExitStatus::Refused, QStringLiteral("El campo Calle debe ser informado\n")},
        {"telephone", lettersInPhone, ExitStatus::Refused,
         QStringLiteral("Este campo permite únicamente el ingreso de números.\n")},
        {"unknown application", complete(QStringLiteral("S0100009992020:00122020")), ExitStatus::Refused,
         QStringLiteral("No existe la solicitud S01-0000999-2020:0012/2020 del contribuyente.\n")},
        {"generated application",
         complete(QStringLiteral("S01-0000456-2021:0034/2021")),
         ExitStatus::Refused,
         {}},
        {"not an application key", complete(QStringLiteral("S01-123:12")), ExitStatus::Usage, {}},
        {"no application", complete().mid(1), ExitStatus::Usage, {}},
    };
    for (const Case& c : cases) {
        const CliRun run = location(c.arguments);
        EXPECT_EQ(run.status, c.status) << c.name << ": " << run.err.toStdString();
        if (!c.err.isEmpty()) {
            EXPECT_EQ(run.err, c.err) << c.name;
        }
        // Every case, even one without a fixed message, must explain itself on standard error and
        // must not contain the text Mesa de Ayuda.
        EXPECT_FALSE(run.err.isEmpty()) << c.name;
        EXPECT_FALSE(run.err.contains(QStringLiteral("Mesa de Ayuda"))) << c.name;
        EXPECT_TRUE(run.out.isEmpty()) << c.name;
    }
    // No case stored a location, not even for the generated application.
    EXPECT_TRUE(stored().isEmpty());
}

TEST_F(LocationCommandTest, IsOneOfTheToolsCommands) {
    // The standard registry creates the command under the name location.
    EXPECT_TRUE(CommandRegistry::standard().create(QStringLiteral("location")));
}

}  // namespace
