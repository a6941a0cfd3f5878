#include "cli/OperationsCommand.h"

#include "cli/CliApplication.h"
#include "cli/CommandRegistry.h"
#include "cli/ExitStatus.h"
#include "support/ActiveApplication.h"
#include "support/CliRun.h"

#include <gtest/gtest.h>

namespace {

const QString kTaxpayer = QStringLiteral("20123456786");
// The CUIT, NroExpediente and RgMEP of the one application, bound as ?1 to ?3 by run().
const QVariantList kKey = {20123456786.0, QStringLiteral("S0100001232020"), QStringLiteral("00122020")};

class OperationsCommandTest : public ::testing::Test, protected ActiveApplication {
  protected:
    void SetUp() override { ASSERT_TRUE(create({.taxpayer = {.cuit = kTaxpayer}, .inHost = true})); }

    void run(const QString& sql, const QVariantList& values = {}) {
        ASSERT_TRUE(db->run(sql, kKey + values)) << db->lastError().toStdString();
    }

    // Every header gets the date 10032020 and the issuer name EMISOR SA, which the expected H
    // lines repeat.
    void header(const QString& tipo, const QString& puntoVenta, const QString& numero, double cuit,
                double total) {
        run(QStringLiteral(
                "INSERT INTO Rubro7Cab (CUIT, NroExpediente, RgMEP, TipoComprobante, FechaComprobante, "
                "PuntoVenta, NroComprobante, CuitEmisor, DenoEmisor, ImpNetototal) "
                "VALUES (?1, ?2, ?3, ?4, '10032020', ?5, ?6, ?7, 'EMISOR SA', ?8)"),
            {tipo, puntoVenta, numero, cuit, total});
    }

    // The quotas are neto at rates 10 and 25, and the benefit is (25 - 10) × neto × 0.35 × 4 /
    // 100. For neto 300 that gives 30, 75 and 63, as in the TORNO line.
    void item(const QString& tipo, const QString& puntoVenta, const QString& numero, double cuit,
              const QString& descripcion, double neto) {
        run(QStringLiteral(
                "INSERT INTO Rubro7Det (CUIT, NroExpediente, RgMEP, TipoComprobante, PuntoVenta, "
                "NroComprobante, CuitEmisor, Item, PosicionArancelaria, NCM, Pais, Identificacion, "
                "Descripcion, ImporteNeto, TasaSinBene, TasaConBene, CuotaSinBene, CuotaConBene, "
                "VidaUtil, AnioAmorti, BeneficioSoli) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, '000', "
                "'000000000000', '84713012', 'UY', '1', ?8, ?9, 10, 25, ?10, ?11, 10, 4, ?12)"),
            {tipo, puntoVenta, numero, cuit, descripcion, neto, neto * 10 / 100, neto * 25 / 100,
             (25.0 - 10.0) * neto * 0.35 * 4 / 100});
    }

    CliRun operations(const QStringList& arguments) {
        return runCli(QStringList{QStringLiteral("--folder"), folder.path(), QStringLiteral("--cuit"),
                                  kTaxpayer, QStringLiteral("operations")} +
                          arguments,
                      folder.path());
    }
};

}  // namespace

// Headers go in as 03, 66 and 01, and the items in another order. The listing follows header order
// and puts each item under its own header.
TEST_F(OperationsCommandTest, HeadersInStoredOrderEachFollowedByItsItems) {
    header(QStringLiteral("03"), QStringLiteral("0001"), QStringLiteral("00000009"), 30712345671.0, -1000.5);
    header(QStringLiteral("66"), QStringLiteral("0000"), QStringLiteral("08073IC05001234P"), 50000000016.0,
           7.25);
    header(QStringLiteral("01"), QStringLiteral("0001"), QStringLiteral("00000009"), 30712345671.0, 300);
    item(QStringLiteral("01"), QStringLiteral("0001"), QStringLiteral("00000009"), 30712345671.0,
         QStringLiteral("TORNO"), 300);
    item(QStringLiteral("03"), QStringLiteral("0001"), QStringLiteral("00000009"), 30712345671.0,
         QStringLiteral("DEVOLUCION"), -1000.5);
    // A dispatch item keeps its item number in PuntoVenta; it still belongs to the dispatch.
    item(QStringLiteral("66"), QStringLiteral("0002"), QStringLiteral("08073IC05001234P"), 50000000016.0,
         QStringLiteral("BOMBA"), 7.25);
    // Another issuer's voucher with the same number is not this voucher's.
    item(QStringLiteral("01"), QStringLiteral("0001"), QStringLiteral("00000009"), 30500000003.0,
         QStringLiteral("AJENO"), 1);

    const CliRun all = operations({QStringLiteral("S01-0000123-2020:0012/2020")});
    ASSERT_EQ(all.status, ExitStatus::Done) << all.err.toStdString();
    // Numbers print without padding or trailing zeros (300, 7.25) and CUITs as whole numbers. In
    // the DEVOLUCION line, -1000.5 carries through to quotas -100.05 and -250.125 and benefit
    // -210.105.
    const QStringList expected = {
        QStringLiteral("H\t03\t10032020\t0001\t00000009\t30712345671\tEMISOR SA\t-1000.5"),
        QStringLiteral("I\t000\t0001\t000000000000\t84713012\tUY\t1\tDEVOLUCION\t-1000.5\t10\t25\t-100.05\t"
                       "-250.125\t10\t4\t-210.105"),
        QStringLiteral("H\t66\t10032020\t0000\t08073IC05001234P\t50000000016\tEMISOR SA\t7.25"),
        QStringLiteral(
            "I\t000\t0002\t000000000000\t84713012\tUY\t1\tBOMBA\t7.25\t10\t25\t0.725\t1.8125\t10\t4\t"
            "1.5225"),
        QStringLiteral("H\t01\t10032020\t0001\t00000009\t30712345671\tEMISOR SA\t300"),
        QStringLiteral("I\t000\t0001\t000000000000\t84713012\tUY\t1\tTORNO\t300\t10\t25\t30\t75\t10\t4\t63"),
    };
    EXPECT_EQ(all.out.toStdString(), (expected.join(QLatin1Char('\n')) + QLatin1Char('\n')).toStdString());

    // Kind 71 lists only the dispatch: the middle header and its item.
    const CliRun dispatches = operations(
        {QStringLiteral("S0100001232020:00122020"), QStringLiteral("--kind"), QStringLiteral("71")});
    EXPECT_EQ(dispatches.out.toStdString(),
              (expected.mid(2, 2).join(QLatin1Char('\n')) + QLatin1Char('\n')).toStdString());
    // Kind 72 matches no stored operation, so the run succeeds with empty output.
    const CliRun deposits = operations(
        {QStringLiteral("S0100001232020:00122020"), QStringLiteral("--kind"), QStringLiteral("72")});
    EXPECT_EQ(deposits.status, ExitStatus::Done);
    EXPECT_TRUE(deposits.out.isEmpty());
}

TEST_F(OperationsCommandTest, RefusesAnUnknownApplicationAndWrongUsage) {
    const CliRun unknown = operations({QStringLiteral("S0100009992020:00122020")});
    EXPECT_EQ(unknown.status, ExitStatus::Refused);
    EXPECT_TRUE(unknown.out.isEmpty());
    // The key is given in packed form, but the message names it in the dashed form.
    EXPECT_TRUE(unknown.err.contains(QStringLiteral("S01-0000999-2020:0012/2020")))
        << unknown.err.toStdString();

    // No arguments, a text that is not a key, and an unaccepted kind are each usage errors.
    for (const QStringList& arguments : {QStringList{}, QStringList{QStringLiteral("no-es-una-solicitud")},
                                         QStringList{QStringLiteral("S0100001232020:00122020"),
                                                     QStringLiteral("--kind"), QStringLiteral("66")}}) {
        EXPECT_EQ(operations(arguments).status, ExitStatus::Usage)
            << arguments.join(QLatin1Char(' ')).toStdString();
    }
}
