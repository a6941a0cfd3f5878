/*
 * Tests the review command, which checks a stored application and prints each finding as one line
 * on standard output: operation, field and message joined by tabs. It exits Refused when there are
 * findings and Done with no output otherwise. Each test starts from the clean application, spoils
 * it with direct SQL and runs review through the command-line entry point. It then compares the
 * printed lines without regard to order. The fault table is checked case by case and then with all
 * compatible faults together, and a separate test reaches the item limit of the filing file.
 */
#include "cli/ExitStatus.h"
#include "storage/Database.h"
#include "support/ActiveApplication.h"
#include "support/CleanApplication.h"
#include "support/CliRun.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

const QString kTaxpayer = QStringLiteral("30-71111111-0");
// sql() binds these to ?1, ?2 and ?3, that is CUIT, NroExpediente and RgMEP. The CUIT is the
// digits of kTaxpayer as a number, and kApp names the same application in the formatted form the
// command takes.
const QVariantList kKey = {30711111110.0, QStringLiteral("S0100001232020"), QStringLiteral("00122020")};
const QString kApp = QStringLiteral("S01-0000123-2020:0012/2020");

// How the findings name the fixture's operations.
const QString kVoucher = QStringLiteral("Comprobante 01 0002-00000123, emisor 30-50001091-2");
const QString kDispatch = QStringLiteral("Despacho 08073IC05001234P, emisor 50-00000001-6");
const QString kDeposit = QStringLiteral("Depósito 00000000000000000123");

// A taxpayer in the host, the program folder with the summary form's template and the program file, and the
// clean application.
class ReviewCommandTest : public ::testing::Test, protected ActiveApplication {
  protected:
    void SetUp() override {
        // The taxpayer is in the host but not registered. The template and the program file are
        // added before fill() so the whole folder is ready before the data goes in.
        ASSERT_TRUE(create({.taxpayer = {.cuit = kTaxpayer}, .inHost = true, .registered = false}));
        ASSERT_TRUE(folder.addTemplates({QStringLiteral("Resumen.Rpt")}));
        ASSERT_TRUE(folder.addProgramFile());
        fill();
    }

    // The ASSERT returns only from fill(), so a caller that goes on after it does so on a partly
    // filled application.
    void fill() { ASSERT_TRUE(CleanApplication::fill(*db, kKey)); }

    // Back to the clean application.
    void refill() {
        // Each table is emptied whole, not only this key's rows, before fill(), so every refill
        // gives the same clean application whatever earlier statements changed.
        for (const char* table : {"Cabecera", "LocalizacionProyecto", "Rubro7Cab", "Rubro7Det"})
            ASSERT_TRUE(db->run(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table))));
        fill();
    }
    // kKey is prepended, so a statement's ?1 to ?3 are the key and any extra values start at ?4.
    void sql(const QString& statement, const QVariantList& values = {}) {
        ASSERT_TRUE(db->run(statement, kKey + values)) << db->lastError().toStdString();
    }

    // The global options come before the command name, and the folder is also the working
    // directory of the run.
    CliRun cli(const QString& command, const QStringList& arguments) {
        return runCli(QStringList{QStringLiteral("--folder"), folder.path(), QStringLiteral("--cuit"),
                                  kTaxpayer, command} +
                          arguments,
                      folder.path());
    }
    CliRun review() { return cli(QStringLiteral("review"), {kApp}); }
};

// Takes a copy and sorts it, so two lists of findings compare equal whatever order review prints
// them in.
QStringList sorted(QStringList lines) {
    std::sort(lines.begin(), lines.end());
    return lines;
}

// For example, line("Solicitud", "Localidad", "X") gives "Solicitud\tLocalidad\tX"; an empty field
// still leaves both tabs, as in the no-location case.
QString line(const QString& operation, const QString& field, const QString& message) {
    return QStringList{operation, field, message}.join(QLatin1Char('\t'));
}

QStringList linesOf(const QString& out) {
    // SkipEmptyParts drops the piece after the final newline, so "a\nb\n" gives two lines and
    // empty output gives none.
    return out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// A clean application yields no findings and a Done status, and the generate command then succeeds
// on the same application, writing into "entrega" under the host folder.
TEST_F(ReviewCommandTest, ACleanApplicationHasNoFindingsAndGenerates) {
    const CliRun run = review();
    EXPECT_EQ(run.status, ExitStatus::Done) << run.out.toStdString() << run.err.toStdString();
    EXPECT_EQ(run.out, QString());
    EXPECT_EQ(run.err, QString());

    const QString to = QDir(folder.hostFolder()).filePath(QStringLiteral("entrega"));
    const CliRun generated =
        cli(QStringLiteral("generate"),
            {kApp, QStringLiteral("--doc-type"), QStringLiteral("80"), QStringLiteral("--doc-number"),
             QStringLiteral("20-12345678-6"), QStringLiteral("--name"), QStringLiteral("Pérez, Ana"),
             QStringLiteral("--position"), QStringLiteral("2"), QStringLiteral("--to"), to});
    EXPECT_EQ(generated.status, ExitStatus::Done) << generated.err.toStdString();
}

// One fault of each kind, stored as no screen would have let it be: the review names exactly what the
// screen's or the generation's own check says, and all of them at once when they come together.
TEST_F(ReviewCommandTest, ListsEachFaultWithTheMessageOfItsOwnCheck) {
    // Findings about an item name it after its operation, by position and description; here
    // FRESADORA is item 2 of the voucher.
    const QString voucherItem = kVoucher + QStringLiteral(", ítem 2 (FRESADORA)");
    struct Case {
        const char* name;
        QStringList statements;
        QStringList lines;
        bool together = true;  // false: it would hide or rename what another case finds
    };
    // Worked numbers: in "items beyond the operation's total" the voucher's items add up to
    // 1,000.00 net, so a total of 800 leaves them above it. In the CUIT case both tables carry the
    // issuer, so both are updated, and the finding names the voucher by the new check digit 3;
    // that changed name is why the case stays out of the combined run. "No benefit" zeroes the
    // benefit of every item.
    const QList<Case> cases = {
        {"application without its promoted mark",
         {QStringLiteral("UPDATE Cabecera SET MarcaPromovido = ''")},
         {line(QStringLiteral("Solicitud"), QStringLiteral("Marca de Proyecto Promovido"),
               QStringLiteral("Debe indicar la marca de Proyecto Promovido."))}},
        {"filing date after today",
         {QStringLiteral("UPDATE Cabecera SET FechaPresentacion = '10032099'")},
         {line(QStringLiteral("Solicitud"), QStringLiteral("Fecha de Presentación del expediente"),
               QStringLiteral(
                   "La Fecha de Presentación en la Secretaría no puede ser mayor a la Fecha Actual."))},
         false},
        {"no location",
         {QStringLiteral("DELETE FROM LocalizacionProyecto")},
         {line(QStringLiteral("Localización del proyecto"), QString(),
               QStringLiteral(
                   "No puede generar la solicitud porque aún no ha cargado la Localización del Proyecto."))},
         false},
        {"location without locality",
         {QStringLiteral("UPDATE LocalizacionProyecto SET Localidad = ''")},
         {line(QStringLiteral("Localización del proyecto"), QStringLiteral("Localidad"),
               QStringLiteral("El campo Localidad debe ser informado"))}},
        {"operation without items",
         {QStringLiteral("DELETE FROM Rubro7Det WHERE TipoComprobante = '67'")},
         {line(kDeposit, QStringLiteral("Ítems"),
               QStringLiteral("No puede generar la solicitud porque ha cargado Comprobantes o Despachos o "
                              "Importación de Servicios sin su correspondiente detalle"))}},
        {"dispatch without the issuer's name",
         {QStringLiteral("UPDATE Rubro7Cab SET DenoEmisor = NULL WHERE TipoComprobante = '66'")},
         {line(kDispatch, QStringLiteral("Denominación del Emisor"),
               QStringLiteral("Debe ingresar la Razón Social del Emisor"))}},
        {"voucher dated after the filing date",
         {QStringLiteral("UPDATE Rubro7Cab SET FechaComprobante = '11032021' WHERE TipoComprobante = '01'")},
         {line(kVoucher, QStringLiteral("Fecha"),
               QStringLiteral("La Fecha del Comprobante no puede ser mayor a la Fecha de Presentación en "
                              "Secretaría."))}},
        {"issuer CUIT with a wrong check digit",
         {QStringLiteral("UPDATE Rubro7Cab SET CuitEmisor = 30500010913 WHERE TipoComprobante = '01'"),
          QStringLiteral("UPDATE Rubro7Det SET CuitEmisor = 30500010913 WHERE TipoComprobante = '01'")},
         {line(QStringLiteral("Comprobante 01 0002-00000123, emisor 30-50001091-3"),
               QStringLiteral("CUIT del Emisor"), QStringLiteral("CUIT INVALIDA"))},
         false},
        {"item without a country",
         {QStringLiteral("UPDATE Rubro7Det SET Pais = '' WHERE Descripcion = 'FRESADORA'")},
         {line(voucherItem, QStringLiteral("País de origen"),
               QStringLiteral("Debe indicar el País de origen."))}},
        {"item rate out of range",
         {QStringLiteral("UPDATE Rubro7Det SET TasaSinBene = 150 WHERE Descripcion = 'FRESADORA'")},
         {line(voucherItem, QStringLiteral("% de Amortización sin beneficio"),
               QStringLiteral("El % de Amortizacion sin beneficio solicitado es mayor a 100 %"))}},
        {"dispatch item with a wrong tariff position",
         {QStringLiteral("UPDATE Rubro7Det SET PosicionArancelaria = '84713012000C' WHERE TipoComprobante = "
                         "'66'")},
         {line(kDispatch + QStringLiteral(", ítem 1 (CALDERA)"), QStringLiteral("Posición Arancelaria"),
               QStringLiteral("El Dígito Verificador de la Posición Arancelaria es Erróneo"))}},
        {"items beyond the operation's total",
         {QStringLiteral("UPDATE Rubro7Cab SET ImpNetototal = 800 WHERE TipoComprobante = '01'")},
         {line(kVoucher, QStringLiteral("Importe Neto Gravado de IVA"),
               QStringLiteral("EL Total del Importe Neto Gravado de IVA $ 1,000.00 es mayor al Importe Neto "
                              "Gravado Total   $ 800.00 Deberá modificar el detalle con el IMPORTE NETO "
                              "GRAVADO DE IVA mal cargado."))}},
        {"no benefit",
         {QStringLiteral("UPDATE Rubro7Det SET BeneficioSoli = 0")},
         {line(QStringLiteral("Solicitud"), QStringLiteral("Beneficio Solicitado"),
               QStringLiteral(
                   "No puede generar la solicitud porque el Beneficio Solicitado es igual a cero (0)."))}},
    };
    // Each check refills first, so every case, and the combined run, starts from the clean
    // application; a failing statement ends only this call and the loop goes on.
    auto check = [&](const char* name, const QStringList& statements, const QStringList& expected) {
        refill();
        for (const QString& statement : statements)
            ASSERT_TRUE(db->run(statement)) << name << ": " << db->lastError().toStdString();
        const CliRun run = review();
        EXPECT_EQ(run.status, ExitStatus::Refused) << name << ": " << run.err.toStdString();
        // Both sides are sorted, so only the set of lines and their count matter, not the order
        // review finds them in.
        EXPECT_TRUE(sorted(linesOf(run.out)) == sorted(expected))
            << name << ":\n"
            << run.out.toStdString() << "expected:\n"
            << expected.join(QLatin1Char('\n')).toStdString();
        // Findings go only to standard output; standard error must stay empty even when review
        // refuses.
        EXPECT_EQ(run.err, QString()) << name;
    };
    QStringList together;
    QStringList expected;
    // Cases marked together add their statements and lines in table order, so the combined run
    // applies every statement in sequence and expects the union of their findings.
    for (const Case& c : cases) {
        check(c.name, c.statements, c.lines);
        if (c.together) {
            together << c.statements;
            expected << c.lines;
        }
    }
    // With all the compatible faults present at once, review must still report each one with its
    // own message and nothing more.
    check("all at once", together, expected);
}

// Adds a deposit header of type '67' and then 9,996 items under it. With the 4 items of the clean
// application that makes 10,000, one more than the 9,999 the filing file can hold.
TEST_F(ReviewCommandTest, CountsTheItemsTheFilingFileCannotHold) {
    sql(QStringLiteral(
        "INSERT INTO Rubro7Cab (CUIT, NroExpediente, RgMEP, TipoComprobante, FechaComprobante, "
        "PuntoVenta, NroComprobante, CuitEmisor, DenoEmisor, ImpNetototal) VALUES (?1, ?2, ?3, "
        "'67', '01022021', '0000', '00000000000000000124', 30711111110, 'EMISOR SA', 100000)"));
    // The recursive CTE yields i from 1 to 9,996, and each value becomes one item with its own
    // description "SERVICIO i" and the same figures.
    sql(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 9996) INSERT INTO "
        "Rubro7Det "
        "(CUIT, NroExpediente, RgMEP, TipoComprobante, PuntoVenta, NroComprobante, CuitEmisor, Item, "
        "PosicionArancelaria, NCM, Identificacion, Descripcion, ImporteNeto, TasaSinBene, CuotaSinBene, "
        "TasaConBene, CuotaConBene, VidaUtil, AnioAmorti, BeneficioSoli) SELECT ?1, ?2, ?3, '67', '0000', "
        "'00000000000000000124', 30711111110, '0000', '000000000000', '00000000', '1', 'SERVICIO ' || i, 10, "
        "10, 1, 20, 2, 10, 5, 1.75 FROM n"));
    const CliRun run = review();
    EXPECT_EQ(run.status, ExitStatus::Refused);
    // Exactly one line is expected: the count finding, with the figures written with a dot as
    // thousands separator, and no finding about the added items themselves.
    EXPECT_EQ(
        linesOf(run.out),
        QStringList{line(QStringLiteral("Solicitud"), QStringLiteral("Ítems"),
                         QStringLiteral("No puede generar la solicitud porque tiene 10.000 ítems: el "
                                        "archivo de la presentación admite como máximo 9.999 ítems."))});
}

TEST_F(ReviewCommandTest, RefusesAWrongRequest) {
    struct Case {
        const char* name;
        QStringList arguments;
        int status;
        QString err;
    };
    // Without an application the command prints its usage and exits Usage. An application the
    // taxpayer does not have is refused with its id echoed back. Neither case prints anything on
    // standard output.
    const QList<Case> cases = {
        {"no application", {}, ExitStatus::Usage, QStringLiteral("uso: --cuit CUIT review APP\n")},
        {"another application",
         {QStringLiteral("S01-0000999-2020:0012/2020")},
         ExitStatus::Refused,
         QStringLiteral("El contribuyente no tiene la solicitud S01-0000999-2020:0012/2020.\n")},
    };
    for (const Case& c : cases) {
        const CliRun run = cli(QStringLiteral("review"), c.arguments);
        EXPECT_EQ(run.status, c.status) << c.name;
        EXPECT_EQ(run.err, c.err) << c.name;
        EXPECT_EQ(run.out, QString()) << c.name;
    }
}

}  // namespace
