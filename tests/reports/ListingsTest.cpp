/*
 * Checks that each operation listing copies the right items of the active application into rubro7,
 * and that the reports drawn from it print the header formulas, rows, page numbers and totals. The
 * fixture seeds operations of several kinds under two applications that share one voucher and one
 * deposit. Each test calls fill for one listing, which runs OperationListings::fillRubro7, and
 * then reads rubro7 back or renders the listing's pages. Each fill leaves only that listing's
 * rows, so a test can fill several listings one after another. The last test checks
 * ListingBuilder's formulas and requests on a bare context, with no database.
 */
#include "support/ListingFixture.h"

#include "filing/ApplicationReview.h"
#include "reports/ListingBuilder.h"
#include "reports/ListingExport.h"
#include "reports/OperationListings.h"
#include "storage/Statement.h"

namespace {

// Fixture whose SetUp adds, on top of ListingFixture's data, one operation of each kind the
// listings tell apart, plus duplicates under secondKey that must never leak into firstKey's
// listings.
class ListingsTest : public ListingFixture {
  protected:
    void SetUp() override {
        ListingFixture::SetUp();
        // Returns early so nothing is seeded when the base fixture already failed fatally.
        if (HasFatalFailure())
            return;
        // Shared by the voucher and the deposit so that the second application's copies match them
        // field for field.
        const QString pv1 = QStringLiteral("0001");
        // The amount 1234.567 has three decimals so the formatting test can see it rounded to
        // 1234.57.
        addOperation(firstKey, QStringLiteral("01"), QStringLiteral("10022024"), pv1,
                     QStringLiteral("00000123"), QStringLiteral("Ñandú Equipos S.A."),
                     {item(QStringLiteral("1"), QStringLiteral("Caldera"), 1234.567)});
        // Type "1" and the seven-digit date "5012024" are not padded. The Vouchers listing shows
        // them as "01" and "05012024", while the Secretariat listing keeps the type as "1".
        addOperation(firstKey, QStringLiteral("1"), QStringLiteral("5012024"), QStringLiteral("0002"),
                     QStringLiteral("00000077"), QStringLiteral("Metalurgica Norte"),
                     {item(QStringLiteral("2"), QStringLiteral("Bomba"), 500, {},
                           QStringLiteral("84137010000A"), QStringLiteral("A"))});
        // A type 96 voucher with a zero amount. The Vouchers listing leaves it out and the
        // Secretariat listing keeps it.
        addOperation(firstKey, QStringLiteral("96"), QStringLiteral("01022024"), QStringLiteral("0003"),
                     QStringLiteral("00000010"), QStringLiteral("Sin importe SA"),
                     {item(QStringLiteral("3"), QStringLiteral("Planos"), 0)});
        addOperation(firstKey, QStringLiteral("01"), QStringLiteral("20012024"), QStringLiteral("0004"),
                     QStringLiteral("00000999"), QStringLiteral("Sin items SRL"), {});
        // A dispatch, type 66, with point of sale "0000" and a 16-character number. Only the
        // Dispatches and Secretariat listings show its item.
        addOperation(firstKey, QStringLiteral("66"), QStringLiteral("01032024"), QStringLiteral("0000"),
                     QStringLiteral("24001IC04000123A"), QStringLiteral("Aduana"),
                     {item(QStringLiteral("4"), QStringLiteral("Reactor"), 20000, QStringLiteral("0001"),
                           QStringLiteral("84198999900R"))});
        // A deposit, type 67, with a ten-digit number. The same deposit under secondKey has the
        // item Auditoria, which must never appear in firstKey's Deposits listing.
        addOperation(firstKey, QStringLiteral("67"), QStringLiteral("15022024"), pv1,
                     QStringLiteral("0000000045"), QStringLiteral("Ingenieria Global"),
                     {item(QStringLiteral("5"), QStringLiteral("Consultoria"), 3000)});
        // The same voucher and deposit recorded under the second application, with items of its own.
        addOperation(secondKey, QStringLiteral("01"), QStringLiteral("10022024"), pv1,
                     QStringLiteral("00000123"), QStringLiteral("Ñandú Equipos S.A."),
                     {item(QStringLiteral("1"), QStringLiteral("Horno"), 800)});
        addOperation(secondKey, QStringLiteral("67"), QStringLiteral("15022024"), pv1,
                     QStringLiteral("0000000045"), QStringLiteral("Ingenieria Global"),
                     {item(QStringLiteral("2"), QStringLiteral("Auditoria"), 100)});
    }

    // Fills rubro7 for one listing and application and returns its rows as
    // "NroExpediente|TipoComprobante|Descripcion". A failed fill is only recorded, so the caller's
    // comparison still runs and shows what was left.
    QStringList fill(OperationListing listado, const ApplicationKey& clave) {
        const Outcome<> filled = OperationListings::fillRubro7(*db, listado, clave);
        EXPECT_TRUE(filled.ok()) << filled.message().toStdString();
        return rubro7(QStringLiteral("NroExpediente, TipoComprobante, Descripcion"));
    }
};

TEST_F(ListingsTest, EachListingPutsItsItemsIntoRubro7) {
    // Row prefixes for each application, so the expected rows read as type|description.
    const QString a = firstKey.NroExpediente + QLatin1Char('|');
    const QString b = secondKey.NroExpediente + QLatin1Char('|');
    struct Case {
        OperationListing listado;
        QStringList rows;
    };
    const QList<Case> cases = {
        // Date order; no 96, no dispatch or deposit, no header without items.
        {OperationListing::Vouchers, {a + "01|Bomba", a + "01|Caldera"}},
        {OperationListing::Dispatches, {a + "66|Reactor"}},
        // The same deposit under the second application is not this one's.
        {OperationListing::Deposits, {a + "67|Consultoria"}},
        // Vouchers 96 too; each item with its own application's header only.
        {OperationListing::Secretariat,
         {a + "01|Caldera", a + "1|Bomba", a + "96|Planos", a + "67|Consultoria", a + "66|Reactor"}},
    };
    // Reuses one fixture for all four listings. This works because each fill replaces the rows of
    // the fill before it.
    for (const Case& c : cases) {
        QStringList got = fill(c.listado, firstKey);
        QStringList expected = c.rows;
        // Only the Secretariat listing's order is not checked, so both lists are sorted. The other
        // listings must come out in date order: Bomba (05/01) before Caldera (10/02).
        if (c.listado == OperationListing::Secretariat) {
            got.sort();
            expected.sort();
        }
        EXPECT_EQ(got, expected) << OperationListings::menu(c.listado).toStdString();
    }
    // Another application's listing leaves only its own rows.
    EXPECT_EQ(fill(OperationListing::Vouchers, secondKey), QStringList{b + "01|Horno"});
}

// Reads the Vouchers rows in the listing's own format. Missing positions become twelve zeros and a
// 500 amount keeps no decimals. "Ñandú Equipos S.A." loses its accents and periods and becomes
// "Nandu Equipos S A ". The country "A" is padded to "A ".
TEST_F(ListingsTest, VoucherRowsAreFormattedAsTheListingShowsThem) {
    fill(OperationListing::Vouchers, firstKey);
    EXPECT_EQ(
        rubro7(QStringLiteral("TipoComprobante, FechaComprobante, PosicionArancelaria, CuitEmisor, "
                              "DenoEmisor, ImporteNeto, ImpNetototal, TasaConBene, VidaUtil, Pais, ItemPA")),
        QStringList(
            {"01|05012024|84137010000A|30500010912|Metalurgica Norte|500|500|33.33|10|A |",
             "01|10022024|000000000000|30500010912|Nandu Equipos S A |1234.57|1234.57|33.33|10|  |"}));
}

TEST_F(ListingsTest, HandlersHandTheirKindTitleAndCuitToTheRunner) {
    // The order for the Secretariat listing carries its cTpro, its title and the fixture's CUIT as
    // plain digits.
    const ListingOrder pedido = OperationListings::order(OperationListing::Secretariat, context);
    EXPECT_EQ(pedido.cTpro, QStringLiteral("777"));
    EXPECT_EQ(
        pedido.cTitulo,
        QStringLiteral(
            "Detalle de operaciones - Listado para la Secretaría - Ley 48.217 Ganancias - Solicitantes"));
    EXPECT_EQ(pedido.cCuit, QStringLiteral("20123456786"));
}

TEST_F(ListingsTest, EachKindPrintsItsFormulasAndRows) {
    struct Case {
        OperationListing listado;
        QStringList present;
        QStringList absent;
    };
    // Header lines that every listing must print. They come from the fixture's context and
    // application.
    const QStringList cabecera = {"CUIT INFORMANTE: 20-12345678-6",
                                  "BIOCOMBUSTIBLES DEL SUR S.A.",
                                  "FECHA PRESENTACION: 15/03/2024",
                                  "MARCA EXPORTADOR:: NO",
                                  "MARCA PYME: SI",
                                  "N° DE EXPEDIENTE: S01-0000123-2020",
                                  "N° RESOLUCION MINISTERIAL: 0012-2020",
                                  "SECUENCIA: ORIGINAL"};
    // Each case lists texts that must be on the pages and texts that must not be. Amounts print
    // with a dot for thousands and a comma for decimals, so 1234.567 shows as "1.234,57".
    // "BORRADOR" shows on the Secretariat listing and not on the Vouchers listing.
    const QList<Case> cases = {
        {OperationListing::Vouchers,
         {"DETALLE DE OPERACIONES", "Bomba", "Caldera", "1.234,57", "8479.89.99"},
         {"Reactor", "Planos", "BORRADOR"}},
        {OperationListing::Dispatches,
         {"DESPACHOS DE IMPORTACION", "24001IC04000123A", "Reactor", "20.000,00"},
         {"Caldera"}},
        {OperationListing::Deposits,
         {"DETALLE DE IMPORTACION DE SERVICIOS", "Consultoria", "3.000,00"},
         {"Auditoria", "Caldera"}},
        {OperationListing::Secretariat,
         {"DETALLE DE OPERACIONES SOBRE LAS CUALES SOLICITA EL BENEFICIO", "BORRADOR", "Caldera", "Bomba",
          "Planos", "Consultoria", "Reactor"},
         {"Horno", "Auditoria"}},
    };
    for (const Case& c : cases) {
        const std::string name = OperationListings::menu(c.listado).toStdString();
        fill(c.listado, firstKey);
        const QStringList pages = reportPages(OperationListings::cTpro(c.listado));
        // Stops this case when there are no pages; otherwise every missing text would be reported
        // one by one.
        ASSERT_FALSE(pages.isEmpty()) << name;
        const QString all = pages.join(QString());
        for (const QString& text : cabecera + c.present)
            EXPECT_TRUE(all.contains(text)) << name << ": " << text.toStdString() << "\n"
                                            << all.toStdString();
        for (const QString& text : c.absent)
            EXPECT_FALSE(all.contains(text)) << name << ": " << text.toStdString();
        // The Caldera voucher's header exists under both applications, so a join on header fields
        // could repeat its item. The count proves it prints once.
        if (c.listado == OperationListing::Secretariat) {
            EXPECT_EQ(all.count(QStringLiteral("Caldera")), 1) << "printed once although joined twice";
        }
    }
}

// Listings of several pages: each page has the heading and its number out of the count, the amounts stay
// whole, the totals come once.
TEST_F(ListingsTest, LongListingsRepeatTheHeadingAndKeepAmountsWhole) {
    struct Case {
        OperationListing listado;
        QString tipo;
        QString puntoVenta;
        QString numero;
    };
    const QList<Case> cases = {
        {OperationListing::Vouchers, QStringLiteral("01"), QStringLiteral("0005"),
         QStringLiteral("00004321")},
        {OperationListing::Dispatches, QStringLiteral("66"), QStringLiteral("0000"),
         QStringLiteral("24001IC04009999Z")},
    };
    for (const Case& c : cases) {
        const std::string name = OperationListings::menu(c.listado).toStdString();
        QList<Item> items;
        // 80 items of 1,700,000 each, with a long description on every fifth, so the listing needs
        // at least two pages. Only a dispatch's items get "0001" as their fourth argument.
        for (int i = 1; i <= 80; ++i)
            items << item(QString::number(i),
                          i % 5 == 0 ? QStringLiteral("Bomba centrifuga multietapa con motor y tablero")
                                     : QStringLiteral("Caldera"),
                          1700000, c.tipo == QLatin1String("66") ? QStringLiteral("0001") : QString());
        // Added on top of the seeded operations, so the new ones share the listing with the
        // existing rows.
        addOperation(firstKey, c.tipo, QStringLiteral("01042024"), c.puntoVenta, c.numero,
                     QStringLiteral("Metalurgica Norte y Sur SA"), items);
        fill(c.listado, firstKey);
        const QStringList pages = reportPages(OperationListings::cTpro(c.listado));
        ASSERT_GE(pages.size(), 2) << name;
        for (int i = 0; i < pages.size(); ++i) {
            // Each page must say "Página i de n" using the real page count.
            EXPECT_TRUE(pages[i].contains(QStringLiteral("Página %1 de %2").arg(i + 1).arg(pages.size())))
                << name << " page " << i + 1;
            EXPECT_TRUE(pages[i].contains(QStringLiteral("Beneficio")) &&
                        pages[i].contains(QStringLiteral("solicitado")))
                << name << ": the heading on page " << i + 1;
        }
        const QString all = pages.join(QString());
        // At least 80 occurrences means no item's amount was broken across lines or pages.
        EXPECT_GE(all.count(QStringLiteral("1.700.000,00")), 80) << name << "\n" << all.toStdString();
        EXPECT_EQ(all.count(QStringLiteral("Totales")), 1) << name;
        // The item count includes the seeded rows. For Vouchers, 80 new items plus Bomba and
        // Caldera give 82. For Dispatches, 80 plus Reactor give 81.
        EXPECT_TRUE(all.contains(QStringLiteral("Cantidad de ítems listados: ") +
                                 QString::number(c.tipo == QLatin1String("66") ? 81 : 82)))
            << name;
    }
}

TEST_F(ListingsTest, SecretariatListingOfARectifyingGeneratedApplication) {
    // Switches the context to the second application as a rectification: sequence "02" and
    // verifier "4711". The four-character presentation date must not be printed as a date line.
    context.NroExpedienteActivo = secondKey.NroExpediente;
    context.RgMEPActivo = secondKey.RgMEP;
    context.SecuenciaActiva = QStringLiteral("02");
    context.NroVerificadorActivo = QStringLiteral("4711");
    context.FechaPresentacionActiva = QStringLiteral("2024");
    fill(OperationListing::Secretariat, secondKey);
    const QString all = reportPages(QStringLiteral("777")).join(QString());
    for (const char* text :
         {"SECUENCIA: RECTIFICATIVA 02", "N° VERIFICADOR: 004711", "MARCA EXPORTADOR:: SI", "MARCA PYME: NO",
          "N° DE EXPEDIENTE: S01-0000456-2021", "N° RESOLUCION MINISTERIAL: 0034-2021", "Horno", "Auditoria"})
        EXPECT_TRUE(all.contains(QString::fromUtf8(text))) << text;
    // Caldera belongs only to the first application.
    EXPECT_FALSE(all.contains(QStringLiteral("Caldera")));
    EXPECT_FALSE(all.contains(QStringLiteral("FECHA PRESENTACION: 2024")));
}

TEST_F(ListingsTest, ImportErrorListingNamesTheImportedFileAndOnlyTheRecordsItLists) {
    // Writes two import errors for records 3 and 5 straight into Tbl_Errores, so the listing needs
    // no import to run first.
    ASSERT_TRUE(
        db->run(QStringLiteral("INSERT INTO Tbl_Errores (NREG_ERR, DESC_ERR) VALUES (?1, ?2), (?3, ?4)"),
                {3, QStringLiteral("La Fecha del Comprobante es inválida"), 5,
                 QStringLiteral("Comprobante duplicado")}));
    const QString all =
        reportPages(QStringLiteral("17"), QStringLiteral("/datos/compras.txt")).join(QString());
    for (const char* text : {"Nombre del archivo de importación: /datos/compras.txt",
                             "La Fecha del Comprobante es inválida", "Comprobante duplicado"})
        EXPECT_TRUE(all.contains(QString::fromUtf8(text))) << text << "\n" << all.toStdString();
    // With a file name given, the header names the file instead of the law text.
    EXPECT_FALSE(all.contains(QStringLiteral("importación: Ley 48217"))) << all.toStdString();
    // Only the inserted records are listed; nothing is printed for a record 0.
    EXPECT_FALSE(all.contains(QStringLiteral("registro 0"))) << all.toStdString();
}

// The review's findings, numbered, a text longer than the table's column going on in rows of the same number,
// under the application's header.
TEST_F(ListingsTest, ReviewListingShowsEachFindingUnderTheApplication) {
    // "Observación " is 12 characters, so the message is 312 characters long.
    const QString longMessage = QStringLiteral("Observación ") + QString(300, QLatin1Char('x'));
    const Outcome<> recorded = ApplicationReview::record(
        *db, {{QStringLiteral("Localización del proyecto"), QStringLiteral("Localidad"),
               QStringLiteral("El campo Localidad debe ser informado")},
              {QStringLiteral("Solicitud"), QString(), longMessage}});
    ASSERT_TRUE(recorded.ok()) << recorded.message().toStdString();
    QStringList rows;
    Statement st =
        db->prepare(QStringLiteral("SELECT NREG_ERR, length(DESC_ERR) FROM Tbl_Errores ORDER BY rowid"));
    while (st.next())
        rows << st.text(0) + QLatin1Char(':') + st.text(1);
    // The stored text is "section — field: message", or "section: message" when the field is
    // empty. The first finding comes to 76 characters. The second, "Solicitud: " plus 312
    // characters, is 323 long and is split into 255 and 68 under the same number, 2.0.
    EXPECT_EQ(rows,
              QStringList({QStringLiteral("1.0:76"), QStringLiteral("2.0:255"), QStringLiteral("2.0:68")}));

    const QString all = reportPages(QString::fromLatin1(ListingBuilder::KindReview)).join(QString());
    for (const char* text : {"OBSERVACIONES DE LA REVISION DE", "Revisión de la solicitud",
                             "Localización del proyecto — Localidad: El campo Localidad debe ser informado",
                             "Solicitud: Observación"})
        EXPECT_TRUE(all.contains(QString::fromUtf8(text))) << text << "\n" << all.toStdString();

    // Like every listing in the preview, the findings can be saved as a spreadsheet.
    const ProducedReport produced = ListingBuilder::produce(
        {QStringLiteral("Prueba"), QString::fromLatin1(ListingBuilder::KindReview), QString()}, context, *db,
        settings);
    ASSERT_TRUE(produced.ok()) << produced.message().toStdString();
    const Outcome<ExportSheet> sheet = ListingExport::fromReport(*produced.value(), QStringLiteral("Prueba"));
    ASSERT_TRUE(sheet.ok()) << sheet.message().toStdString();
    // Three spreadsheet rows, the same number as the Tbl_Errores rows read above.
    EXPECT_EQ(sheet.value().rows.size(), 3);
}

TEST(ListingBuilder, HeaderFormulasFollowTheActiveApplication) {
    ContextoTrabajo context;
    // CUIT 30712345671 prints as 30-71234567-1, and the date 20231130 prints as 30/11/2023.
    context.CuitInformante = 30712345671;
    context.ApynInformante = QStringLiteral("O'HIGGINS SRL");
    context.FechaPresentacionActiva = QStringLiteral("20231130");
    // "01232023" prints as "0123-2023", and sequence "00" prints as ORIGINAL.
    context.RgMEPActivo = QStringLiteral("01232023");
    context.SecuenciaActiva = QStringLiteral("00");
    const ReportHeader cabecera{true, QStringLiteral("S0100001232020"), QStringLiteral("N"),
                                QStringLiteral("S")};
    // The apostrophe in O'HIGGINS stays as it is inside the single quotes. The formula parser
    // below also accepts such values.
    EXPECT_EQ(
        ListingBuilder::headerFormulas(context, cabecera),
        QStringList({"CuitInformante='CUIT INFORMANTE: 30-71234567-1'", "ApynInformante='O'HIGGINS SRL'",
                     "FechaPresentacion='FECHA PRESENTACION: 30/11/2023'",
                     "AgenteRetencion='MARCA EXPORTADOR:: SI'", "MarcaPyme='MARCA PYME: NO'",
                     "NroExpediente='N° DE EXPEDIENTE: S01-0000123-2020'",
                     "rgMEP='N° RESOLUCION MINISTERIAL: 0123-2023'", "Secuencia='SECUENCIA: ORIGINAL'"}));
    // "000000" means a draft. Any other verifier is padded to six digits and followed by a space.
    EXPECT_EQ(ListingBuilder::Estado(QStringLiteral("000000")), QStringLiteral("Estado='BORRADOR'"));
    EXPECT_EQ(ListingBuilder::Estado(QStringLiteral("4711")),
              QStringLiteral("Estado='N° VERIFICADOR: 004711 '"));

    // The Secretariat request names its template and passes 11 formulas, the tenth of them empty.
    // It sorts by Item only and has three selection entries.
    const ReportRequest secretaria =
        ListingBuilder::makeRequest({QString(), QStringLiteral("777"), QString()}, context, cabecera, {});
    EXPECT_EQ(secretaria.templateName, QStringLiteral("listadoSecretaria.rpt"));
    ASSERT_EQ(secretaria.formulas.size(), 11);
    EXPECT_TRUE(secretaria.formulas.at(9).isEmpty());
    ASSERT_EQ(secretaria.sort.size(), 1);
    EXPECT_EQ(secretaria.sort.first().column, QStringLiteral("Item"));
    EXPECT_EQ(secretaria.selection.size(), 3);
    // Kind "7" has no selection, and an unknown kind "99" gets no template name.
    EXPECT_TRUE(
        ListingBuilder::makeRequest({QString(), QStringLiteral("7"), QString()}, context, cabecera, {})
            .selection.isEmpty());
    EXPECT_EQ(ListingBuilder::makeRequest({QString(), QStringLiteral("99"), QString()}, context, cabecera, {})
                  .templateName,
              QString());
}

}  // namespace
