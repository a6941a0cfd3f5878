/*
 * Runs the tool's generate command against a prepared application and checks both what it writes
 * and what it refuses. The fixture seeds one application with two operations through SQL bound to
 * the application key. Each test then calls generate with the application, the responsible
 * person's options and a destination folder under the host. A successful run prints the path of
 * the filing file, whose masked records the test decodes and inspects, and leaves a PDF summary
 * next to it. A refused run leaves the destination empty and stores no generation data.
 */
#include "cli/GenerateCommand.h"

#include "cli/CliApplication.h"
#include "cli/CommandRegistry.h"
#include "cli/ExitStatus.h"
#include "filing/FilingCodec.h"
#include "platform/Windows1252.h"
#include "storage/Database.h"
#include "support/ActiveApplication.h"
#include "support/CleanApplication.h"
#include "support/CliRun.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <memory>

namespace {

const QString kTaxpayer = QStringLiteral("30-71111111-0");
// The application key bound to ?1, ?2 and ?3 of every statement: the CUIT as a number, then
// NroExpediente and RgMEP. kApp is the same key as a user types it, with S0100001232020 written
// S01-0000123-2020 and 00122020 written 0012/2020.
const QVariantList kKey = {30711111110.0, QStringLiteral("S0100001232020"), QStringLiteral("00122020")};
const QString kApp = QStringLiteral("S01-0000123-2020:0012/2020");

// A taxpayer in the host, the program folder with its templates and program file, and one original
// application with a location, a voucher of two items and a dispatch of one item.
class GenerateCommandTest : public ::testing::Test, protected ActiveApplication {
  protected:
    void SetUp() override {
        ASSERT_TRUE(create(
            {.taxpayer = {.cuit = kTaxpayer, .street = "Belgrano", .number = "10", .locality = "Salta"},
             .inHost = true,
             .header = CleanApplication::header}));
        ASSERT_TRUE(folder.addTemplates({QStringLiteral("Resumen.Rpt")}));
        ASSERT_TRUE(folder.addProgramFile());
        // A voucher of type 01 dated 05022021 with two items, and a dispatch of type 66 dated
        // 10012021 with one item; the dispatch is the earlier, which decides the record order
        // checked in the first test.
        addOperation({"01", "05022021", "0002", "123", 30500010912.0, 1000.0},
                     {{"0002", "", 300.0, 30.0, 60.0, 105.0}, {"0002", "", 700.0, 70.0, 140.0, 245.0}});
        addOperation({"66", "10012021", "0000", "21001IC04000123K", 50000000016.0, 5000.0},
                     {{"0001", "84713012000B", 5000.0, 500.0, 1000.0, 1750.0}});
    }

    using Header = CleanApplication::Header;
    struct Item {
        const char* puntoVenta;
        const char* posicion;
        double importe;
        double cuotaSin;
        double cuotaCon;
        double beneficio;
    };
    // Inserts the header first, then each item. Values bind from ?4 because sql() puts the key in
    // front. Each item takes its own puntoVenta rather than the header's, so the dispatch header
    // keeps 0000 while its item has 0001.
    void addOperation(const Header& h, const QList<Item>& items) {
        sql(QStringLiteral(
                "INSERT INTO Rubro7Cab (CUIT, NroExpediente, RgMEP, TipoComprobante, FechaComprobante, "
                "PuntoVenta, NroComprobante, CuitEmisor, DenoEmisor, ImpNetototal) "
                "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, 'EMISOR SA', ?9)"),
            {h.tipo, h.fecha, h.puntoVenta, h.numero, h.emisor, h.total});
        for (const Item& i : items)
            sql(QStringLiteral(
                    "INSERT INTO Rubro7Det (CUIT, NroExpediente, RgMEP, TipoComprobante, PuntoVenta, "
                    "NroComprobante, CuitEmisor, Item, PosicionArancelaria, ImporteNeto, TasaSinBene, "
                    "TasaConBene, CuotaSinBene, CuotaConBene, VidaUtil, AnioAmorti, BeneficioSoli, NCM, "
                    "Identificacion, Descripcion, Pais) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, '0000', ?8, "
                    "?9, 10, 20, ?10, ?11, 10, 5, ?12, '84713012', '1', 'EQUIPO', 'AR')"),
                {h.tipo, i.puntoVenta, h.numero, h.emisor, i.posicion, i.importe, i.cuotaSin, i.cuotaCon,
                 i.beneficio});
    }
    void addLocation() {
        sql(QStringLiteral(
            "INSERT INTO LocalizacionProyecto (CUIT, NroExpediente, RgMEP, Calle, NroPuerta, "
            "Provincia, CodigoPostal, Localidad, Telefono, DescripcionProyecto) VALUES (?1, ?2, ?3, "
            "'AV. BELGRANO', '1200', '01', '1900', 'LA PLATA', '02214445555', 'PLANTA DE BIODIESEL')"));
    }
    // Every statement gets kKey prepended, so ?1 to ?3 are always the application key and the
    // caller's values start at ?4. A failing statement marks the test failed and reports the
    // database's last error.
    void sql(const QString& statement, const QVariantList& values = {}) {
        ASSERT_TRUE(db->run(statement, kKey + values)) << db->lastError().toStdString();
    }

    // The global options --folder and --cuit come before the command name, and the caller's
    // arguments follow generate.
    CliRun generate(const QStringList& arguments) {
        return runCli(QStringList{QStringLiteral("--folder"), folder.path(), QStringLiteral("--cuit"),
                                  kTaxpayer, QStringLiteral("generate")} +
                          arguments,
                      folder.path());
    }
    // The defaults are a CUIT of document type 80. The first test shows how they are stored:
    // dashes dropped, the name upper-cased and the position padded to 02. The last two entries are
    // --to and its folder; taking only the first eight drops them, which is the usage case.
    QStringList person(const QString& docType = QStringLiteral("80"),
                       const QString& number = QStringLiteral("20-12345678-6")) {
        return {QStringLiteral("--doc-type"),   docType,
                QStringLiteral("--doc-number"), number,
                QStringLiteral("--name"),       QStringLiteral("Pérez, Ana"),
                QStringLiteral("--position"),   QStringLiteral("2"),
                QStringLiteral("--to"),         destino()};
    }
    // The tests read the generated files from this folder and expect it to be empty after every
    // refusal.
    QString destino() const { return QDir(folder.hostFolder()).filePath(QStringLiteral("entrega/disco")); }

    // Binds kKey to the query and returns its value as text, so a count comes back as "0".
    QString stored(const QString& sqlText) { return db->scalar(sqlText, kKey).toString(); }
};

TEST_F(GenerateCommandTest, WritesTheFilingFileAndTheSummaryIntoTheFolder) {
    addLocation();
    const CliRun run = generate(QStringList{kApp} + person());
    ASSERT_EQ(run.status, ExitStatus::Done) << run.err.toStdString();

    // The test requires generation to have changed the verifier in Cabecera away from 000000.
    const QString verificador = stored(QStringLiteral(
        "SELECT NroVerificador FROM Cabecera WHERE CUIT = ?1 AND NroExpediente = ?2 AND RgMEP = ?3"));
    ASSERT_NE(verificador, QStringLiteral("000000"));
    // The name is the verifier padded to six digits followed by F48217G.TXT; a verifier of 4711
    // gives 004711F48217G.TXT.
    const QString nombre = QStringLiteral("%1F48217G.TXT").arg(verificador.toInt(), 6, 10, QLatin1Char('0'));
    const QString archivo = QDir(destino()).filePath(nombre);
    EXPECT_EQ(run.out, QDir::toNativeSeparators(archivo) + QLatin1Char('\n'));
    EXPECT_FALSE(
        QFile::exists(QDir(QDir::tempPath()).filePath(nombre)));  // moved out of the temporary folder

    QFile file(archivo);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QStringList records;
    // Each line loses its final byte before the newline, then is unmasked and decoded from
    // Windows-1252; the empty piece after the last newline is skipped.
    for (const QByteArray& line : file.readAll().split('\n'))
        if (!line.isEmpty())
            records << Windows1252::decode(FilingCodec::unmaskRecord(line.chopped(1)));
    ASSERT_EQ(records.size(), 6);  // header, location, three items, trailer
    EXPECT_TRUE(records.first().startsWith(QStringLiteral("0130711111110PETROLERA DEL NORTE SA")));
    // Index 2 is the first item record after the header and the location; it begins with 03
    // followed by the voucher type 66.
    EXPECT_TRUE(records.at(2).startsWith(QStringLiteral("0366")));  // the dispatch, dated first
    // The trailer: item count 3 and benefit plus quotas 2100 + 600 + 1200.
    EXPECT_EQ(records.last().mid(186, 4), QStringLiteral("0003"));
    // Benefit 105 + 245 + 1750 = 2100, quota without benefit 30 + 70 + 500 = 600, quota with
    // benefit 60 + 140 + 1000 = 1200; the count sits at offset 186 of the decoded trailer and the
    // sum at 190.
    EXPECT_EQ(records.last().mid(190, 17), QStringLiteral("00000000000003900"));

    // The summary takes the filing file's base name plus -resumen.pdf, for example
    // 004711F48217G-resumen.pdf; completeBaseName drops only the .TXT.
    QFile resumen(
        QDir(destino()).filePath(QFileInfo(nombre).completeBaseName() + QStringLiteral("-resumen.pdf")));
    ASSERT_TRUE(resumen.open(QIODevice::ReadOnly));
    EXPECT_TRUE(resumen.read(5).startsWith("%PDF"));

    // The dashes are gone, the name is upper-cased and the position is padded to two digits.
    EXPECT_EQ(
        stored(QStringLiteral("SELECT TipoDocResponsable || '|' || CUITResponsable || '|' || ApynResponsable "
                              "|| '|' || CargoResponsable FROM DatosGeneracion WHERE CUIT = ?1 AND "
                              "NroExpediente = ?2 AND RgMEP = ?3")),
        QStringLiteral("80|20123456786|PÉREZ, ANA|02"));
}

TEST_F(GenerateCommandTest, RefusesAsTheDialogDoesAndWritesNothing) {
    struct Case {
        const char* name;
        bool location;
        QStringList arguments;
        int status;
        QString message;
    };
    // The first case must run before any location exists. Each later case with location set
    // inserts it before its run, and rows are not cleared between iterations.
    const QList<Case> cases = {
        {"no location", false, QStringList{kApp} + person(), ExitStatus::Refused,
         QStringLiteral(
             "No puede generar la solicitud porque aún no ha cargado la Localización del Proyecto.")},
        {"unknown document type", true, QStringList{kApp} + person(QStringLiteral("55")), ExitStatus::Refused,
         QStringLiteral("Debe seleccionar el Tipo de Documento !!!")},
        {"CUIT of ten digits", true,
         QStringList{kApp} + person(QStringLiteral("80"), QStringLiteral("2012345678")), ExitStatus::Refused,
         QStringLiteral("Debe ingresar una C.U.I.T. Correcta  !!!")},
        {"document number with letters", true,
         QStringList{kApp} + person(QStringLiteral("96"), QStringLiteral("12A")), ExitStatus::Refused,
         QStringLiteral("El Número de Documento es inválido !!!")},
        {"another application", true, QStringList{QStringLiteral("S01-0000999-2020:0012/2020")} + person(),
         ExitStatus::Refused,
         QStringLiteral("El contribuyente no tiene la solicitud S01-0000999-2020:0012/2020.")},
        {"no folder", true, QStringList{kApp} + person().mid(0, 8), ExitStatus::Usage, QString()},
    };
    for (const Case& c : cases) {
        if (c.location)
            addLocation();
        const CliRun run = generate(c.arguments);
        EXPECT_EQ(run.status, c.status) << c.name << ": " << run.err.toStdString();
        // An empty message means only the exit status is checked.
        if (!c.message.isEmpty()) {
            EXPECT_EQ(run.err, c.message + QLatin1Char('\n')) << c.name;
        }
        EXPECT_TRUE(run.out.isEmpty()) << c.name;
        // A refused run must leave the destination empty and write no DatosGeneracion row for the
        // application.
        EXPECT_TRUE(QDir(destino()).isEmpty()) << c.name;
        EXPECT_EQ(stored(QStringLiteral("SELECT count(*) FROM DatosGeneracion WHERE CUIT = ?1 AND "
                                        "NroExpediente = ?2 AND RgMEP = ?3")),
                  QStringLiteral("0"))
            << c.name;
    }
}

}  // namespace
