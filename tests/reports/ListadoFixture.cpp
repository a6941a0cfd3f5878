/*
 * Sets up the shared report test bed. SetUp copies every report template from the source tree into
 * a temporary program folder, creates and opens the application database, and fills the working
 * context for the first application. It then inserts header rows for both applications, with the
 * first marked as the active one. The add helpers insert operations and their items through db, so
 * they need SetUp to have run. rubro7 and reportPages read back what the database and the listing
 * builder produce.
 */
#include "ListadoFixture.h"

#include "PdfText.h"

#include "reports/ListingBuilder.h"
#include "storage/AbroBase.h"
#include "storage/ApplicationDatabase.h"
#include "storage/Statement.h"
#include "support/Succeeded.h"

#include <QDir>
#include <QFile>

void ListadoFixture::SetUp() {
    const QDir templates(QStringLiteral(LEY_SOURCE_DIR "/data/reports"));
    // QFile::copy does not overwrite, so the program folder must not already hold files with these
    // names. A failed copy reports the file's name.
    for (const QString& name : templates.entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(templates.filePath(name), program.file(name))) << name.toStdString();
    settings = program.settings();
    ASSERT_TRUE(succeeded(ApplicationDatabase::ensureCreated(program.path(), settings.databasePassword)));
    // AbroBase returns an outcome, and its value is moved into db only after success has been
    // asserted.
    auto opened = AbroBase(ApplicationDatabase::pathIn(program.path()), settings.databasePassword);
    ASSERT_TRUE(succeeded(opened));
    db = std::move(opened.value());

    contexto.CarpetaAplicacion = program.path() + QLatin1Char('/');
    // Comma decimals and dot thousands, so report figures read like 1.493,20.
    contexto.SeparadorDecimal = QLatin1Char(',');
    contexto.SeparadorMiles = QLatin1Char('.');
    // Every active-application field comes from primera, so reports default to the first
    // application.
    contexto.CuitInformante = primera.CUIT;
    contexto.ApynInformante = QStringLiteral("BIOCOMBUSTIBLES DEL SUR S.A.");
    contexto.BaseAplicacion = db.get();
    contexto.NroExpedienteActivo = primera.NroExpediente;
    contexto.RgMEPActivo = primera.RgMEP;
    contexto.SecuenciaActiva = QStringLiteral("00");
    contexto.FechaPresentacionActiva = QStringLiteral("20240315");
    contexto.NroVerificadorActivo = QStringLiteral("000000");
    // The first header uses sequence 00, the same as SecuenciaActiva, with pyme "S" and exporter
    // "N". The second uses sequence 02, the opposite marks and verifier "4711".
    addCabecera(primera, QStringLiteral("00"), QStringLiteral("S"), QStringLiteral("N"));
    addCabecera(segunda, QStringLiteral("02"), QStringLiteral("N"), QStringLiteral("S"),
                QStringLiteral("4711"));
}

void ListadoFixture::addCabecera(const ApplicationKey& clave, const QString& secuencia, const QString& pyme,
                                 const QString& exportador, const QString& verificador) {
    // MarcaTC, the filing date, MarcaPromovido and TipoInversion are fixed literals. Placeholder
    // ?6 binds the verifier and ?7 the exporter mark, in the order of the value list.
    ASSERT_TRUE(
        db->run(QStringLiteral("INSERT INTO Cabecera (CUIT, MarcaTC, RgMEP, Secuencia, NroExpediente, "
                               "MarcaPyme, FechaPresentacion, NroVerificador, MarcaPromovido, "
                               "MarcaExportador, TipoInversion) VALUES (?1, '1', ?2, ?3, ?4, ?5, "
                               "'15032024', ?6, 'S', ?7, 'A')"),
                {clave.CUIT, clave.RgMEP, secuencia, clave.NroExpediente, pyme, verificador, exportador}))
        << db->lastError().toStdString();
}

void ListadoFixture::addOperacion(const ApplicationKey& clave, const QString& tipo, const QString& fecha,
                                  const QString& puntoVenta, const QString& numero, const QString& deno,
                                  const QList<Item>& items, double cuitEmisor) {
    // The header's net total is the sum of its items' amounts; items of 100 and 50 give 150.
    double total = 0;
    for (const Item& item : items)
        total += item.importe;
    ASSERT_TRUE(
        db->run(QStringLiteral("INSERT INTO Rubro7Cab (CUIT, NroExpediente, RgMEP, TipoComprobante, "
                               "FechaComprobante, PuntoVenta, NroComprobante, CuitEmisor, DenoEmisor, "
                               "ImpNetototal) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)"),
                {clave.CUIT, clave.NroExpediente, clave.RgMEP, tipo, fecha, puntoVenta, numero, cuitEmisor,
                 deno, total}))
        << db->lastError().toStdString();
    // Each item repeats the header key. An item's own puntoVenta replaces the header's when it is
    // not empty. The rates are fixed at 10 and 33.333, with life 10 and year 3. The two quotas are
    // the amount over 10 and over 3, and the benefit is their difference; for an amount of 300
    // that gives 30, 100 and 70.
    for (const Item& item : items)
        ASSERT_TRUE(
            db->run(QStringLiteral(
                        "INSERT INTO Rubro7Det (CUIT, NroExpediente, RgMEP, TipoComprobante, PuntoVenta, "
                        "NroComprobante, CuitEmisor, Item, PosicionArancelaria, ImporteNeto, TasaSinBene, "
                        "TasaConBene, CuotaSinBene, CuotaConBene, VidaUtil, AnioAmorti, BeneficioSoli, NCM, "
                        "Identificacion, Descripcion, Pais) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, "
                        "10, 33.333, ?11, ?12, 10, 3, ?13, '84798999', '1', ?14, ?15)"),
                    {clave.CUIT, clave.NroExpediente, clave.RgMEP, tipo,
                     item.puntoVenta.isEmpty() ? puntoVenta : item.puntoVenta, numero, cuitEmisor, item.item,
                     item.posicion, item.importe, item.importe / 10, item.importe / 3,
                     item.importe / 3 - item.importe / 10, item.descripcion, item.pais}))
            << db->lastError().toStdString();
}

// Each row's columns are joined with '|', giving "a|b" for two columns. columns is pasted into the
// SQL text unchanged. A read failure is reported without stopping the test, and the rows read so
// far are returned.
QStringList ListadoFixture::rubro7(const QString& columns) {
    QStringList rows;
    auto stmt = db->prepare(QStringLiteral("SELECT %1 FROM Rubro7").arg(columns));
    while (stmt.next()) {
        QStringList values;
        for (int i = 0; i < stmt.columnCount(); ++i)
            values << stmt.value(i).toString();
        rows << values.join(QLatin1Char('|'));
    }
    EXPECT_FALSE(stmt.hasFailed()) << db->lastError().toStdString();
    return rows;
}

// Produces the listing with the title "Prueba" for the given kind and CUIT. If no report comes
// back it returns an empty list. Otherwise it writes reporte-<kind>.pdf in the program folder and
// returns the text of each page. Failures are recorded without ending the caller.
QStringList ListadoFixture::reportPages(const QString& tipo, const QString& cCuit) {
    const ProducedReport produced =
        ListingBuilder::produce({QStringLiteral("Prueba"), tipo, cCuit}, contexto, *db, settings);
    EXPECT_TRUE(produced.result.succeeded())
        << tipo.toStdString() << ": " << produced.result.detail.toStdString();
    if (!produced.report)
        return {};
    const QString path = program.file(QStringLiteral("reporte-%1.pdf").arg(tipo));
    EXPECT_TRUE(ReportEngine::writePdf(*produced.report, path, tipo).succeeded());
    return pdfPages(path);
}
