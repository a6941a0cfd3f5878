/*
 * Writes a full filing from a small application and compares it with a stored golden file, then
 * checks chosen fields against the record layouts. The fixture's addGoldenApplication builds two
 * locations, operations of four types and their items, including one item of no recorded
 * operation. Both writing tests run the same generation, for six items and a total of 3000.5,
 * through the fixture's generate. The last test runs the SQL join rule from ItemMatch directly, to
 * show which items each operation header takes.
 */
#include "filing/FilingCodec.h"
#include "filing/FilingFixture.h"
#include "filing/FilingWriter.h"
#include "operations/ItemMatch.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>

#include <gtest/gtest.h>

namespace {

// The expected content, already unmasked, with CR LF line endings.
const QString kGolden = QStringLiteral(LEY_SOURCE_DIR "/tests/fixtures/filing/004711F48217G.golden");

class FilingWriterTest : public FilingFixture {
  protected:
    // The small application of the golden file: two locations (floor 3 and department B; a door that is not a
    // number), a dispatch and a service deposit of 15/03/2006, a voucher of 05/11/2006 numbered 123 with
    // rates 33.33, 100 and empty and an amount of 7.25, a credit note of 20/01/2007 with a negative total,
    // and an item that belongs to no operation.
    void addGoldenApplication() {
        addPlainLocation();
        // A second location whose door and telephone are not numbers; both are written as blanks.
        addLocation({QStringLiteral("Ruta 3 km 12"), QStringLiteral("S/N"), QString(), QString(),
                     QStringLiteral("Bahía Blanca"), QStringLiteral("B8000"), QStringLiteral("22"),
                     QStringLiteral("(0291) 455"), QStringLiteral("Depósito de granos")});

        addOperation(QStringLiteral("03"), QStringLiteral("20012007"), QStringLiteral("0002"),
                     QStringLiteral("00000045"), kCuitEmisor, QStringLiteral("Metalúrgica Sur S.R.L."), -200);
        // The credit note's item has all amounts negative, while the file writes the operation's
        // total without a sign and marks it negative.
        Item nota = item(QStringLiteral("03"), QStringLiteral("0002"), QStringLiteral("00000045"));
        nota.importe = -200.0;
        nota.cuotaSin = -20.0;
        nota.cuotaCon = -40.0;
        nota.beneficio = -20.0;
        nota.descripcion = QStringLiteral("Devolución de caldera");
        addItem(nota);

        addOperation(QStringLiteral("01"), QStringLiteral("05112006"), QStringLiteral("0001"),
                     QStringLiteral("123"), kCuitEmisor, QStringLiteral("Metalúrgica Sur S.R.L."), 1000);
        Item caldera = item(QStringLiteral("01"), QStringLiteral("0001"), QStringLiteral("123"));
        caldera.importe = 7.25;
        caldera.tasaSin = 33.33;
        caldera.tasaCon = 100.0;
        caldera.cuotaSin = 2.42;
        caldera.cuotaCon = 7.25;
        caldera.vidaUtil = 3.0;
        caldera.anios = 1.0;
        caldera.beneficio = 4.83;
        caldera.ncm = QStringLiteral("84713012");
        caldera.descripcion = QStringLiteral("Caldera a vapor, 2 t/h");
        caldera.pais = QStringLiteral("AR");
        addItem(caldera);
        // A second item of the same voucher with an empty rate and an empty quota with benefit,
        // which the trailer's sum leaves out.
        Item resto = item(QStringLiteral("01"), QStringLiteral("0001"), QStringLiteral("123"));
        resto.importe = 992.75;
        resto.tasaCon = QVariant();
        resto.cuotaSin = 99.28;
        resto.cuotaCon = QVariant();
        resto.beneficio = 0.0;
        resto.ncm = QString();
        // An identification that is not a number, written as 0.
        resto.identificacion = QStringLiteral("X");
        resto.descripcion = QString();
        addItem(resto);

        addOperation(QStringLiteral("67"), QStringLiteral("15032006"), QStringLiteral("0000"),
                     QStringLiteral("000000000789"), 30999999994.0, QStringLiteral("Servicios Técnicos SA"),
                     300);
        Item servicio = item(QStringLiteral("67"), QStringLiteral("0000"), QStringLiteral("000000000789"));
        servicio.cuitEmisor = 0;  // deposits are matched by type and number only
        servicio.importe = 300.0;
        servicio.descripcion = QStringLiteral("Asistencia técnica");
        addItem(servicio);

        addOperation(QStringLiteral("66"), QStringLiteral("15032006"), QStringLiteral("0000"),
                     QStringLiteral("06001IC04000123A"), 33693450239.0, QStringLiteral("Importadora Ñandú"),
                     5000);
        // Two dispatch items with different item numbers. Both join the dispatch, although the
        // item number sits where a voucher keeps its point of sale.
        for (const char* numero : {"0001", "0002"}) {
            Item despacho =
                item(QStringLiteral("66"), QString::fromLatin1(numero), QStringLiteral("06001IC04000123A"));
            despacho.cuitEmisor = 33693450239.0;
            despacho.posicion = QStringLiteral("84198990000K");
            despacho.importe = 2500.0;
            despacho.tasaCon = 33.33;
            despacho.cuotaSin = 250.0;
            despacho.cuotaCon = 833.25;
            despacho.beneficio = 583.25;
            despacho.descripcion = QStringLiteral("Intercambiador");
            addItem(despacho);
        }

        // Of a voucher that was never recorded: written nowhere.
        addItem(item(QStringLiteral("01"), QStringLiteral("0009"), QStringLiteral("999")));
    }

    // Reads a whole file; a file that cannot be opened fails the test and yields empty bytes.
    static QByteArray bytesOf(const QString& path) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        return file.readAll();
    }
};

TEST_F(FilingWriterTest, WritesTheGoldenFileScrambledLineByLine) {
    addGoldenApplication();
    // Six matches the items that belong to a recorded operation; the item of voucher 999 is not
    // counted.
    const Outcome<FilingWritten> outcome = generate(6, 3000.5);
    ASSERT_TRUE(outcome.ok()) << outcome.message().toStdString();
    EXPECT_EQ(outcome->fileName, QStringLiteral("004711F48217G.TXT"));
    EXPECT_EQ(outcome->path, QDir(temporal).filePath(outcome->fileName));

    // Unscrambled line by line; each line must end in CR LF.
    const QList<QByteArray> lines = bytesOf(outcome->path).split('\n');
    // The file must end in LF, which leaves an empty piece after the split; that piece is not
    // unmasked.
    ASSERT_TRUE(lines.last().isEmpty()) << "the last line ends in CR LF";
    QByteArray unscrambled;
    // Each line is unmasked on its own, without its CR, then given CR LF back so the result can be
    // compared byte for byte with the golden file.
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        ASSERT_TRUE(lines.at(i).endsWith('\r')) << "line " << i + 1;
        unscrambled += FilingCodec::unmaskRecord(lines.at(i).chopped(1)) + "\r\n";
    }
    const QByteArray golden = bytesOf(kGolden);
    // On a mismatch the unmasked output is saved in the build folder so it can be compared with
    // the golden file by hand.
    if (unscrambled != golden) {
        QFile out(QStringLiteral(LEY_BUILD_DIR "/004711F48217G.actual"));
        if (out.open(QIODevice::WriteOnly))
            out.write(unscrambled);
    }
    const QList<QByteArray> expected = golden.split('\n');
    const QList<QByteArray> actual = unscrambled.split('\n');
    // Comparing line by line means a failure names its line instead of dumping the whole file.
    ASSERT_EQ(actual.size(), expected.size()) << "line count";
    for (qsizetype i = 0; i < expected.size(); ++i)
        EXPECT_EQ(actual.at(i).toStdString(), expected.at(i).toStdString()) << "line " << i + 1;
    // Header, two locations, six items and the trailer.
    EXPECT_EQ(records(outcome->path).size(), 10);
}

TEST_F(FilingWriterTest, FieldsFollowTheRecordLayouts) {
    addGoldenApplication();
    const Outcome<FilingWritten> outcome = generate(6, 3000.5);
    ASSERT_TRUE(outcome.ok()) << outcome.message().toStdString();
    const QStringList r = records(outcome->path);
    ASSERT_EQ(r.size(), 10);
    struct Case {
        int record;
        int position;
        int width;
        const char16_t* expected;
        const char* what;
    };
    // Positions are 1-based and widths count characters of the unmasked record. Record 0 is the
    // header, 1 and 2 are the locations, 3 to 8 are the items in file order and 9 is the trailer.
    const Case cases[] = {
        {0, 1, 13, u"0130711111110", "type and taxpayer CUIT"},
        {0, 14, 20, u"PETROLERA ÑANDÚ S.A.", "taxpayer name, not cleaned"},
        {0, 214, 6, u"121SNS", "closing month, marks upper-cased"},
        {0, 220, 22, u"S010000123202020210310", "file number, filing date yyyymmdd"},
        {0, 242, 28, u"001220200000471100100A48217G", "resolution, sequence, verifier, version, investment"},
        {1, 33, 21,
         u"1200  3    "
         u"     "
         u"     ",
         "door, floor 3, department B as blanks"},
        {1, 102, 2, u"01", "province"},
        {2, 33, 6, u"      ", "a door that is not a number"},
        {2, 104, 13, u"             ", "a telephone that is not a number"},
        {3, 3, 15, u"660150320060001", "dispatches first: date across years, dispatch item number"},
        {3, 38, 12, u"84198990000K", "tariff position of a dispatch item"},
        {5, 3, 15, u"670150320060000", "then the service deposit of the same date"},
        {5, 38, 12, u"00000000000 ", "no tariff position outside dispatches"},
        {6, 3, 15, u"010051120060001", "then the voucher of 2006"},
        {6, 18, 20, u"00000000000000000123", "voucher number 123"},
        {6, 191, 25, u"0000000000007250333310000", "amount 7.25, rates 33.33 and 100"},
        {7, 206, 10, u"0100000000", "an empty rate"},
        {7, 120, 1, u"0", "an identification that is not a number"},
        {8, 3, 4, u"0312", "the credit note of 2007 last, its negative-total mark"},
        {8, 101, 15, u"000000000020000", "a negative total without sign"},
        {9, 153, 17, u"00000000000000592", "signed sum of the quotas without benefit, whole units"},
        {9, 170, 17, u"00000000000001654", "signed sum of the quotas with benefit, empty ones left out"},
        {9, 187, 21, u"000600000000000003001", "the dialog's item count and total"},
        {9, 208, 28, u"02/05/2024 10:20:30 20240620", "program file date, today"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(field(r.at(c.record), c.position, c.width), QString::fromUtf16(c.expected)) << c.what;
    // Items numbered 0001 to 0006 in file order on a first generation.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(field(r.at(3 + i), 116, 4), QStringLiteral("%1").arg(i + 1, 4, 10, QLatin1Char('0')));
}

// A dispatch takes its items whatever their item numbers (carried in PuntoVenta), a deposit whatever their
// issuer, a voucher only those of its point of sale and issuer; an item of no recorded voucher goes nowhere.
TEST_F(FilingWriterTest, EachHeaderJoinsItsOwnItems) {
    addGoldenApplication();
    // Keyed by the operation's number, so an item joined to no header never appears.
    QMap<QString, QList<double>> joined;
    // ItemMatch::eachRule fills the {match} and {headers} placeholders for aliases a, the headers,
    // and b, the items. Ordering by both rowids keeps each list in insertion order.
    Statement all =
        db->prepare(ItemMatch::eachRule(
                        QStringLiteral("SELECT a.NroComprobante, b.ImporteNeto, a.rowid AS k1, b.rowid AS k2 "
                                       "FROM Rubro7Cab AS a JOIN Rubro7Det AS b ON {match} WHERE {headers}"),
                        QStringLiteral("a"), QStringLiteral("b")) +
                    QStringLiteral(" ORDER BY k1, k2"));
    while (all.next())
        joined[all.text(0)] << all.real(1);
    // Checked after the loop so a failed statement reports the database's error instead of showing
    // only as a map mismatch.
    ASSERT_FALSE(all.hasFailed()) << db->lastError().toStdString();
    // Voucher 999's item appears nowhere, while both dispatch items and the deposit item with no
    // issuer are joined.
    const QMap<QString, QList<double>> expected = {
        {QStringLiteral("00000045"), {-200.0}},
        {QStringLiteral("123"), {7.25, 992.75}},
        {QStringLiteral("000000000789"), {300.0}},
        {QStringLiteral("06001IC04000123A"), {2500.0, 2500.0}},
    };
    EXPECT_EQ(joined, expected);
}

}  // namespace
