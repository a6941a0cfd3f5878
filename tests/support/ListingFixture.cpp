/*
 * Builds an application database holding two applications of one taxpayer. Tests then write
 * vouchers and their items straight into Rubro7Cab and Rubro7Det, read the Rubro7 rows back as
 * text, or render a report to PDF and compare its page texts. Every helper uses the db, context,
 * folder and settings that the base class and SetUp prepare, so SetUp must finish first.
 */
#include "support/ListingFixture.h"

#include "support/PdfText.h"

#include "reports/ListingBuilder.h"
#include "storage/Statement.h"
#include "support/Succeeded.h"

void ListingFixture::SetUp() {
    ActiveApplication::Header header = {.FechaPresentacion = "15032024",
                                        .NroVerificador = "000000",
                                        .TipoInversion = "A",
                                        .MarcaPromovido = "S",
                                        .MarcaPyme = "S",
                                        .MarcaExportador = "N"};
    ASSERT_TRUE(create({.taxpayer = {.cuit = "20-12345678-6", .name = "BIOCOMBUSTIBLES DEL SUR S.A."},
                        .nroExpediente = firstKey.NroExpediente,
                        .rgMEP = firstKey.RgMEP,
                        .header = header}));
    // The second application starts from a copy of the first header and differs only in sequence,
    // verifier, Pyme mark and exporter mark. Only its header is stored.
    header.Secuencia = QStringLiteral("02");
    header.NroVerificador = QStringLiteral("4711");
    header.MarcaPyme = QStringLiteral("N");
    header.MarcaExportador = QStringLiteral("S");
    ASSERT_TRUE(storeHeader(secondKey, header));
    ASSERT_TRUE(folder.addTemplates());
    // Settings are read once, after the templates are copied, so later edits to the folder's
    // settings file are not seen here.
    settings = folder.settings();
}

void ListingFixture::addOperation(const ApplicationKey& key, const QString& type, const QString& date,
                                  const QString& pointOfSale, const QString& number,
                                  const QString& issuerName, const QList<Item>& items, double cuitEmisor) {
    // The header total is the sum of the item amounts: items of 100 and 50 give ImpNetototal 150.
    // An empty list stores a header of 0 with no items.
    double total = 0;
    for (const Item& item : items)
        total += item.amount;
    // A failing ASSERT ends only this helper, so the calling test keeps running unless it checks
    // for fatal failures.
    ASSERT_TRUE(
        db->run(QStringLiteral("INSERT INTO Rubro7Cab (CUIT, NroExpediente, RgMEP, TipoComprobante, "
                               "FechaComprobante, PuntoVenta, NroComprobante, CuitEmisor, DenoEmisor, "
                               "ImpNetototal) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)"),
                {key.CUIT, key.NroExpediente, key.RgMEP, type, date, pointOfSale, number, cuitEmisor,
                 issuerName, total}))
        << db->lastError().toStdString();
    // Each item gets fixed rates 10 and 33.333, quotas amount/10 and amount/3, and their
    // difference as benefit, so 300 gives 30, 100 and 70. An item's own point of sale replaces the
    // header's.
    for (const Item& item : items)
        ASSERT_TRUE(
            db->run(QStringLiteral(
                        "INSERT INTO Rubro7Det (CUIT, NroExpediente, RgMEP, TipoComprobante, PuntoVenta, "
                        "NroComprobante, CuitEmisor, Item, PosicionArancelaria, ImporteNeto, TasaSinBene, "
                        "TasaConBene, CuotaSinBene, CuotaConBene, VidaUtil, AnioAmorti, BeneficioSoli, NCM, "
                        "Identificacion, Descripcion, Pais) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, "
                        "10, 33.333, ?11, ?12, 10, 3, ?13, '84798999', '1', ?14, ?15)"),
                    {key.CUIT, key.NroExpediente, key.RgMEP, type,
                     item.pointOfSale.isEmpty() ? pointOfSale : item.pointOfSale, number, cuitEmisor,
                     item.item, item.position, item.amount, item.amount / 10, item.amount / 3,
                     item.amount / 3 - item.amount / 10, item.description, item.country}))
            << db->lastError().toStdString();
}

QStringList ListingFixture::rubro7(const QString& columns) {
    QStringList rows;
    // The columns text is pasted into the SQL as given. Each row becomes one string of its values
    // joined by '|', such as "A|B".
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

QStringList ListingFixture::reportPages(const QString& kind, const QString& cCuit) {
    const ProducedReport produced =
        ListingBuilder::produce({QStringLiteral("Prueba"), kind, cCuit}, context, *db, settings);
    EXPECT_TRUE(produced.ok()) << kind.toStdString() << ": " << produced.message().toStdString();
    // A failed build marks the test failed and returns no pages, and no PDF is written.
    if (!produced.ok())
        return {};
    const QString path = folder.file(QStringLiteral("reporte-%1.pdf").arg(kind));
    EXPECT_TRUE(ReportEngine::writePdf(*produced.value(), path, kind).ok());
    // The PDF is named after the kind alone, and an unreadable file gives an empty list.
    return pdfPages(path);
}
