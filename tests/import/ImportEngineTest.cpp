/*
 * Google Test cases for the fixed-width import of vouchers, dispatches and deposits into the
 * Rubro7Cab header and Rubro7Det detail tables. Each test builds input lines from the
 * ImportSamples records and writes them to a file. It then runs the import through ImportEngine
 * directly, through the fixture's import helper, or through ImportService. Finally it checks the
 * run's status, its findings and the rows left in the tables. The shared fixture supplies the
 * database, the context, the settings and a scripted Messages object whose queued answers stand in
 * for the user. Several tests first store one operation of each kind, so they can show which
 * stored rows a run replaces and which it keeps.
 */
#include "import/ImportFixture.h"
#include "import/ReferenceLookups.h"
#include "storage/ReferenceData.h"

#include <QFile>

namespace {

using Status = ImportEngine::RunResult::Status;

// Expected replace-warning text with a bare carriage return between its sentences; the dispatch
// case below expects kWarningCrLf instead.
const QString kWarningCr = QStringLiteral(
    "Ya existe información cargada para el período: \rEl proceso de importación la reemplazará en su "
    "totalidad.");
const QString kWarningCrLf = QStringLiteral(
    "Ya existe información cargada para el período: \r\nEl proceso de importación la reemplazará en su "
    "totalidad.");

// Helpers shared by every test here, layered over ImportFixture's file, line, count and import
// helpers.
class ImportEngineTest : public ImportFixture {
  protected:
    // One stored operation of each kind, with one item each.
    void storeOneOfEachKind() {
        // TipoComprobante 01, 66 and 67 are the voucher, dispatch and deposit kinds, as the
        // replace tests below show by which of these rows each kind removes.
        for (const auto& [tipo, numero] : {std::pair{"01", "OLD-VOUCHER"}, std::pair{"66", "OLD-DISPATCH"},
                                           std::pair{"67", "OLD-DEPOSIT"}}) {
            // The fixture key supplies ?1 to ?3 (CUIT, NroExpediente, RgMEP), then the type and
            // number bind to ?4 and ?5, so each kind gets one header and one detail under the same
            // key.
            const QVariantList values =
                key().values() + QVariantList{QString::fromLatin1(tipo), QString::fromLatin1(numero)};
            ASSERT_TRUE(
                db->run(QStringLiteral("INSERT INTO Rubro7Cab (CUIT, NroExpediente, RgMEP, TipoComprobante, "
                                       "PuntoVenta, NroComprobante, CuitEmisor, DenoEmisor, ImpNetototal) "
                                       "VALUES (?1, ?2, ?3, ?4, '0001', ?5, 30712345671, 'OLD', 10)"),
                        values));
            ASSERT_TRUE(
                db->run(QStringLiteral("INSERT INTO Rubro7Det (CUIT, NroExpediente, RgMEP, TipoComprobante, "
                                       "PuntoVenta, NroComprobante, CuitEmisor, Item) VALUES (?1, ?2, ?3, "
                                       "?4, '0001', ?5, 30712345671, '0001')"),
                        values));
        }
    }
    // Counts the rows of table whose NroComprobante equals numero, e.g. 1 for "OLD-VOUCHER" right
    // after storeOneOfEachKind.
    qint64 stored(const QString& table, const QString& numero) {
        return count(table, QStringLiteral("NroComprobante = ?1"), {numero});
    }
    // Writes one voucher line per record to comprobantes.txt, joined by end, so the line-end test
    // can vary only the terminator.
    QString vouchers(const QList<QStringList>& records, const QByteArray& end = "\r\n") {
        QStringList lines;
        for (const QStringList& r : records)
            lines << line(ImportKind::Vouchers, r);
        return file(lines, QStringLiteral("comprobantes.txt"), end);
    }
};

TEST_F(ImportEngineTest, ImportsVouchersOneHeaderPerVoucher) {
    using namespace ImportSamples;
    // Same voucher number, different descriptions (field 8), with field 12 amounts 40000 and
    // 60000. Two implied decimals make these 400,00 + 600,00, which matches the header total of
    // 1000, so no sum finding arises.
    const QStringList first = with(with(voucher(), 12, "000000000040000"), 8, "TORNO");
    const QStringList second = with(with(voucher(), 12, "000000000060000"), 8, "FRESADORA");
    // Field 4 is the voucher number, so this record makes a second header: three records give two
    // Rubro7Cab rows and three Rubro7Det rows.
    const QStringList other = with(voucher(), 4, "00000000000000000124");
    QList<ImportEngine::Progress> progress;
    ImportEngine::RunResult outcome;
    {
        const QString path = vouchers({first, second, other});
        ReferenceData reference(folder.path(), settings.databasePassword);
        // The reference data must be open before the lookups are built on it; the assertion stops
        // the test if opening fails.
        ASSERT_TRUE(reference.keepOpen().ok());
        ReferenceLookups lookups(reference, {});
        ImportEngine engine(*db, lookups, ImportApplication::from(context));
        // Collects every progress report so the messages and percentages can be checked after the
        // run.
        engine.setProgress([&](const ImportEngine::Progress& p) { progress << p; });
        outcome = engine.importFile(ImportKind::Vouchers, design(ImportKind::Vouchers), path);
    }
    ASSERT_EQ(outcome.status, Status::Imported) << outcome.message.toStdString();
    EXPECT_EQ(outcome.records, 3);
    EXPECT_TRUE(messages.boxes.isEmpty());
    EXPECT_EQ(count(QStringLiteral("Rubro7Cab")), 2);
    EXPECT_EQ(count(QStringLiteral("Rubro7Det")), 3);
    // After a successful run, no rows are left in the staging table or in the error table.
    EXPECT_EQ(count(QStringLiteral("Rubro7Tmp")), 0);
    EXPECT_EQ(count(QStringLiteral("Tbl_Errores")), 0);
    EXPECT_EQ(
        count(QStringLiteral("Rubro7Det"), QStringLiteral("PosicionArancelaria = '00000000' AND Item = "
                                                          "'0000' AND Pais = 'AR' AND NCM = '84581100'")),
        3);
    EXPECT_EQ(count(QStringLiteral("Rubro7Cab"),
                    QStringLiteral("NroComprobante = '00000000000000000123' AND PuntoVenta = '0001' AND "
                                   "FechaComprobante = '10032020' AND ImpNetototal = 1000 AND CuitEmisor = "
                                   "30712345671 AND DenoEmisor LIKE 'ACME SA%'")),
              1);
    // Three records give four reports; the first is record 1 of 3, hence 33 percent, and the last
    // is the closing total at 100.
    ASSERT_EQ(progress.size(), 4);
    EXPECT_EQ(progress.at(0).status, QStringLiteral("Verificando el Nº de registro: 1"));
    EXPECT_EQ(progress.at(0).percent, 33);
    EXPECT_EQ(progress.last().status, QStringLiteral("Total de registro leídos: 3"));
    EXPECT_EQ(progress.last().percent, 100);
}

TEST_F(ImportEngineTest, LineEndsOfEveryKind) {
    // CRLF, CR alone and LF alone must each split the file into the same two records.
    for (const QByteArray& end : {QByteArray("\r\n"), QByteArray("\r"), QByteArray("\n")}) {
        // Prints the terminator in hex so a failing iteration can be told apart.
        SCOPED_TRACE(end.toHex().toStdString());
        const ImportEngine::RunResult outcome =
            import(ImportKind::Vouchers,
                   vouchers({ImportSamples::voucher(),
                             ImportSamples::with(ImportSamples::voucher(), 4, "00000000000000000009")},
                            end));
        EXPECT_EQ(outcome.status, Status::Imported) << outcome.message.toStdString();
        EXPECT_EQ(outcome.records, 2);
        EXPECT_EQ(count(QStringLiteral("Rubro7Det")), 2);
    }
}

TEST_F(ImportEngineTest, ShortLinesGiveOneLengthFindingEachAndEmptyLinesAreRecords) {
    storeOneOfEachKind();
    const QString full = line(ImportKind::Vouchers, ImportSamples::voucher());
    // Each line is one character short, and the empty middle line still counts as record 2, so
    // three records give three LongitudMenor findings numbered 1 to 3.
    const QString path = file({full.chopped(1), QString(), full.chopped(1)});
    EXPECT_EQ(import(ImportKind::Vouchers, path).status, Status::Findings);
    const QString length = ImportEngine::LongitudMenor;
    EXPECT_EQ(findings(), (QList<Finding>{{1, length}, {2, length}, {3, length}}));
    // A run with findings leaves the three stored headers and the stored voucher detail untouched.
    EXPECT_EQ(count(QStringLiteral("Rubro7Cab")), 3);
    EXPECT_EQ(stored(QStringLiteral("Rubro7Det"), QStringLiteral("OLD-VOUCHER")), 1);
}

TEST_F(ImportEngineTest, CharactersAfterTheFieldsAreIgnored) {
    const QString path =
        file({line(ImportKind::Vouchers, ImportSamples::voucher()) + QStringLiteral("ÑANDÚ 123")});
    EXPECT_EQ(import(ImportKind::Vouchers, path).status, Status::Imported);
    EXPECT_EQ(count(QStringLiteral("Rubro7Det")), 1);
}

// Records after the bad one are still checked; nothing is stored and the stored operations stay.
TEST_F(ImportEngineTest, OneBadRecordAmongManyStoresNothing) {
    // 1000 vouchers, each with its own 20-digit number in field 4, so no cross-record check fires
    // and only the two planted faults do.
    storeOneOfEachKind();
    QList<QStringList> records;
    for (int i = 1; i <= 1000; ++i)
        records << ImportSamples::with(ImportSamples::voucher(), 4,
                                       QString::number(i).rightJustified(20, '0'));
    // Index 499 is record 500, since findings count records from 1. The date 31022020 names a day
    // February does not have.
    records[499] = ImportSamples::with(records[499], 2, "31022020");
    // Index 799 is record 800; the country code ZZ in field 10 is not found in the lookups.
    records[799] = ImportSamples::with(records[799], 10, "ZZ");
    const ImportEngine::RunResult outcome = import(ImportKind::Vouchers, vouchers(records));
    EXPECT_EQ(outcome.status, Status::Findings);
    EXPECT_EQ(outcome.records, 1000);
    EXPECT_EQ(findings(), (QList<Finding>{{500, QStringLiteral("La Fecha del Comprobante es inválida")},
                                          {800, QStringLiteral("El Pais indicado es Inexistente")}}));
    EXPECT_EQ(count(QStringLiteral("Rubro7Cab")), 3);
    EXPECT_EQ(count(QStringLiteral("Rubro7Det")), 3);
    EXPECT_EQ(stored(QStringLiteral("Rubro7Cab"), QStringLiteral("OLD-VOUCHER")), 1);
    // The records before the first finding went straight to the operation tables and were taken back.
    EXPECT_EQ(count(QStringLiteral("Rubro7Tmp")), 0);
}

TEST_F(ImportEngineTest, ReimportReplacesOnlyThatKind) {
    storeOneOfEachKind();
    const QString path = vouchers({ImportSamples::voucher()});
    // A second run of the same file must replace the first run's voucher, not add to it, so every
    // count stays the same on both passes.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        ASSERT_EQ(import(ImportKind::Vouchers, path).status, Status::Imported);
        EXPECT_EQ(count(QStringLiteral("Rubro7Cab")), 3);
        // Only the voucher kind (type 01) is replaced; the dispatch and deposit rows survive both
        // runs.
        EXPECT_EQ(stored(QStringLiteral("Rubro7Cab"), QStringLiteral("OLD-VOUCHER")), 0);
        EXPECT_EQ(stored(QStringLiteral("Rubro7Det"), QStringLiteral("OLD-VOUCHER")), 0);
        EXPECT_EQ(stored(QStringLiteral("Rubro7Cab"), QStringLiteral("OLD-DISPATCH")), 1);
        EXPECT_EQ(stored(QStringLiteral("Rubro7Det"), QStringLiteral("OLD-DEPOSIT")), 1);
        EXPECT_EQ(stored(QStringLiteral("Rubro7Det"), QStringLiteral("00000000000000000123")), 1);
    }
}

TEST_F(ImportEngineTest, DepositsReplaceOnlyDeposits) {
    storeOneOfEachKind();
    // A single deposit line replaces the stored type 67 rows and leaves types 01 and 66.
    const QString path = file({line(ImportKind::Deposits, ImportSamples::deposit())});
    ASSERT_EQ(import(ImportKind::Deposits, path).status, Status::Imported);
    EXPECT_EQ(stored(QStringLiteral("Rubro7Cab"), QStringLiteral("OLD-DEPOSIT")), 0);
    EXPECT_EQ(stored(QStringLiteral("Rubro7Cab"), QStringLiteral("OLD-VOUCHER")), 1);
    EXPECT_EQ(stored(QStringLiteral("Rubro7Cab"), QStringLiteral("OLD-DISPATCH")), 1);
    // A deposit header is stored with point of sale '0000' and a three-space issuer name, whatever
    // the file holds for them.
    EXPECT_EQ(count(QStringLiteral("Rubro7Cab"),
                    QStringLiteral("TipoComprobante = '67' AND PuntoVenta = '0000' AND "
                                   "DenoEmisor = '   ' AND CuitEmisor = 20123456786")),
              1);
    // The deposit detail gets zeroed item, tariff position and NCM and a blank country.
    EXPECT_EQ(count(QStringLiteral("Rubro7Det"),
                    QStringLiteral("TipoComprobante = '67' AND PuntoVenta = '0000' AND Item = '0000' AND "
                                   "CuitEmisor = 20123456786 AND PosicionArancelaria = '00000000' AND NCM = "
                                   "'00000000' AND Pais = '  '")),
              1);
}

// Dispatches replace stored dispatches only for a file that passed every check.
TEST_F(ImportEngineTest, DispatchesReplaceOnlyWhenEveryRecordPasses) {
    storeOneOfEachKind();
    // Field 4 set to "0000" is an item of zero, which is refused with a finding on record 1, so
    // the stored dispatch must stay.
    const QString bad =
        file({line(ImportKind::Dispatches, ImportSamples::with(ImportSamples::dispatch(), 4, "0000"))});
    EXPECT_EQ(import(ImportKind::Dispatches, bad).status, Status::Findings);
    EXPECT_EQ(findings(), (QList<Finding>{{1, QStringLiteral("El item no puede ser 0(Cero)")}}));
    EXPECT_EQ(stored(QStringLiteral("Rubro7Cab"), QStringLiteral("OLD-DISPATCH")), 1);

    // Two items of one dispatch, each with field 10 set to 000000000100000, pass every check; a
    // third such item exceeds the total in ChecksAcrossDispatchAndDepositRecords.
    const QStringList half = ImportSamples::with(ImportSamples::dispatch(), 10, "000000000100000");
    const QString good = file({line(ImportKind::Dispatches, half),
                               line(ImportKind::Dispatches, ImportSamples::with(half, 4, "0002"))});
    ASSERT_EQ(import(ImportKind::Dispatches, good).status, Status::Imported);
    EXPECT_EQ(stored(QStringLiteral("Rubro7Cab"), QStringLiteral("OLD-DISPATCH")), 0);
    EXPECT_EQ(stored(QStringLiteral("Rubro7Cab"), QStringLiteral("OLD-VOUCHER")), 1);
    // Both items fold into one type 66 header.
    EXPECT_EQ(
        count(QStringLiteral("Rubro7Cab"), QStringLiteral("TipoComprobante = '66' AND PuntoVenta = '0000'")),
        1);
    // Both details are stored with Item '0000' even though the file numbers them 0001 and 0002.
    EXPECT_EQ(
        count(QStringLiteral("Rubro7Det"), QStringLiteral("TipoComprobante = '66' AND Item = '0000' AND "
                                                          "PosicionArancelaria = '84713012000B' AND NCM = "
                                                          "'00000000' AND Pais = '  '")),
        2);
}

// A run that would replace the kind's stored operations asks first, before the file is read, whether the
// file passes or not; Cancelar leaves every stored operation, typed ones too, as it was. A kind without
// stored operations is imported without a question.
TEST_F(ImportEngineTest, ReplacingStoredOperationsAsksFirst) {
    using Answer = Messages::Answer;
    // Field 1 set to "66" is a voucher line that fails its checks, so this file tests Aceptar
    // followed by findings.
    const QString failing =
        file({line(ImportKind::Vouchers, ImportSamples::with(ImportSamples::voucher(), 1, "66"))},
             QStringLiteral("fallido.txt"));
    const QString dispatch = file({line(ImportKind::Dispatches, ImportSamples::dispatch())});
    const QString deposit = file({line(ImportKind::Deposits, ImportSamples::deposit())});
    // One row of the table below: the answer queued for the message box, the question expected (if
    // any), the status expected, and which stored number should be gone afterwards.
    struct Case {
        const char* name;
        ImportKind kind;
        QString path;
        bool storedFirst;
        Answer answer;
        QString question;  // empty: none asked
        Status status;
        const char* replaced;  // the stored number the run takes away; nullptr when it keeps every one
    };
    const Case cases[] = {
        {"vouchers, Cancelar", ImportKind::Vouchers, vouchers({ImportSamples::voucher()}), true,
         Answer::Cancel, kWarningCr, Status::Cancelled, nullptr},
        {"vouchers, Aceptar", ImportKind::Vouchers, vouchers({ImportSamples::voucher()}), true, Answer::Ok,
         kWarningCr, Status::Imported, "OLD-VOUCHER"},
        {"vouchers, Aceptar, findings", ImportKind::Vouchers, failing, true, Answer::Ok, kWarningCr,
         Status::Findings, nullptr},
        {"dispatches, Cancelar", ImportKind::Dispatches, dispatch, true, Answer::Cancel, kWarningCrLf,
         Status::Cancelled, nullptr},
        {"deposits, Aceptar", ImportKind::Deposits, deposit, true, Answer::Ok, kWarningCr, Status::Imported,
         "OLD-DEPOSIT"},
        {"nothing stored", ImportKind::Vouchers, vouchers({ImportSamples::voucher()}), false, Answer::Cancel,
         QString(), Status::Imported, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from empty operation tables, so one case's import cannot leak into the
        // next.
        ASSERT_TRUE(db->run(QStringLiteral("DELETE FROM Rubro7Cab")));
        ASSERT_TRUE(db->run(QStringLiteral("DELETE FROM Rubro7Det")));
        if (c.storedFirst)
            storeOneOfEachKind();
        // The totals before the run, which a cancelled run must leave as they are.
        const QStringList before = {QString::number(count(QStringLiteral("Rubro7Cab"))),
                                    QString::number(count(QStringLiteral("Rubro7Det")))};
        messages.boxes.clear();
        messages.answers.clear();
        // Exactly one answer is queued; a case that asks nothing leaves it unused.
        messages.answers.enqueue(c.answer);
        bool started = false;
        ImportService::Request request;
        request.kind = c.kind;
        request.path = c.path;
        // The run calls started only after the question is passed, so a cancelled run must leave
        // the flag false.
        request.started = [&started] { started = true; };
        const Outcome<ImportService::Result> outcome =
            ImportService::run(*db, context, settings, messages, request);
        ASSERT_TRUE(outcome.ok()) << outcome.message().toStdString();
        EXPECT_EQ(outcome->status, c.status);
        EXPECT_EQ(started, c.status != Status::Cancelled);
        if (c.question.isEmpty()) {
            EXPECT_TRUE(messages.boxes.isEmpty());
        } else {
            ASSERT_FALSE(messages.boxes.isEmpty());
            EXPECT_EQ(messages.boxes.first().text, c.question);
            // The replace question must offer both buttons, since Cancelar is the way out.
            EXPECT_EQ(messages.boxes.first().buttons, Messages::Buttons::OkCancel);
        }
        for (const char* old : {"OLD-VOUCHER", "OLD-DISPATCH", "OLD-DEPOSIT"}) {
            // One row of an old number is expected when rows were stored and this case does not
            // replace that number; otherwise none. For example, "vouchers, Aceptar" gives 0 for
            // OLD-VOUCHER and 1 for the other two, while "nothing stored" gives 0 for all three.
            const qint64 left = c.storedFirst && (c.replaced == nullptr || qstrcmp(old, c.replaced) != 0);
            EXPECT_EQ(stored(QStringLiteral("Rubro7Cab"), QString::fromLatin1(old)), left) << old;
            EXPECT_EQ(stored(QStringLiteral("Rubro7Det"), QString::fromLatin1(old)), left) << old;
        }
        // Besides the three old numbers, a cancelled run must also leave the overall row counts as
        // they were.
        if (c.status == Status::Cancelled) {
            EXPECT_EQ(QStringList({QString::number(count(QStringLiteral("Rubro7Cab"))),
                                   QString::number(count(QStringLiteral("Rubro7Det")))}),
                      before);
        }
    }
}

TEST_F(ImportEngineTest, EmptyFileReplacesWithNone) {
    storeOneOfEachKind();
    // A file with no lines is still a valid run: it replaces the stored vouchers with nothing.
    const QString path = file({});
    const ImportEngine::RunResult outcome = import(ImportKind::Vouchers, path);
    EXPECT_EQ(outcome.status, Status::Imported);
    EXPECT_EQ(outcome.records, 0);
    EXPECT_EQ(stored(QStringLiteral("Rubro7Cab"), QStringLiteral("OLD-VOUCHER")), 0);
    EXPECT_EQ(stored(QStringLiteral("Rubro7Det"), QStringLiteral("OLD-VOUCHER")), 0);
    // Only the dispatch and deposit headers remain.
    EXPECT_EQ(count(QStringLiteral("Rubro7Cab")), 2);
}

TEST_F(ImportEngineTest, ChecksAcrossRecords) {
    using namespace ImportSamples;
    // Field 12 is set to 30000 (300,00) against the voucher's total of 1000,00.
    const QStringList half = with(voucher(), 12, "000000000030000");
    // Same voucher number, but field 11 holds a total of 200,00, which disagrees with the 1000,00
    // total of the other records.
    const QStringList otherTotal = with(with(half, 11, "000000000020000"), 12, "000000000010000");
    const QString separateVoucher = "00000000000000000777";
    // A separate voucher whose two lines, at 600,00 each, sum to 1200,00, above its 1000,00 total.
    const QStringList above1 = with(with(voucher(), 4, separateVoucher), 12, "000000000060000");
    const QStringList above2 = with(above1, 8, "OTRO BIEN");
    ASSERT_EQ(import(ImportKind::Vouchers, vouchers({half, half, otherTotal, above1, above2})).status,
              Status::Findings);
    // The duplicate finding pads the description to 40 characters.
    const QString description = QStringLiteral("TORNO CNC").leftJustified(40);
    // Cross-record findings carry record 0, because they belong to a group of records rather than
    // to one line. They are listed in this order: the duplicate of half, the two differing totals
    // (200,00 and 1000,00), then the over-total sum of the separate voucher.
    EXPECT_EQ(
        findings(),
        (QList<Finding>{
            {0,
             "Comprobante Duplicado (TIPO/Nº/CUIT/DESCRIPCION) 01/0001-00000000000000000123/30-71234567-1/" +
                 description},
            {0,
             "Comprobante (TIPO/Nº/CUIT) con [Importe Neto Gravado Total] Diferente "
             "01/0001-00000000000000000123/30-71234567-1 $ 200,00"},
            {0,
             "Comprobante (TIPO/Nº/CUIT) con [Importe Neto Gravado Total] Diferente "
             "01/0001-00000000000000000123/30-71234567-1 $ 1000,00"},
            {0,
             "La sumatoria del Importe Neto Gravado de Iva es mayor al Importe Neto Gravado Total "
             "[01/0001-00000000000000000777/30-71234567-1]"},
        }));
    // Any finding means no header is stored.
    EXPECT_EQ(count(QStringLiteral("Rubro7Cab")), 0);
}

TEST_F(ImportEngineTest, ChecksAcrossDispatchAndDepositRecords) {
    using namespace ImportSamples;
    // Two identical lines are a duplicate by dispatch number, tariff position, item and CUIT.
    // Adding item 0002 makes three amounts of 1000,00 in field 10, which exceed the dispatch
    // total.
    const QStringList item = with(dispatch(), 10, "000000000100000");
    ASSERT_EQ(import(ImportKind::Dispatches,
                     file({line(ImportKind::Dispatches, item), line(ImportKind::Dispatches, item),
                           line(ImportKind::Dispatches, with(item, 4, "0002"))}))
                  .status,
              Status::Findings);
    EXPECT_EQ(
        findingTexts(),
        (QStringList{"Comprobante Duplicado (Nº Desp./Pos.Aranc./Item/CUIT) "
                     "08073IC05001234P/84713012000B/0001/50-00000001-6",
                     "La sumatoria del Importe Neto Gravado de Iva es mayor al Importe Neto Gravado Total "
                     "[08073IC05001234P]"}));

    // Deposit variants: an exact repeat (a duplicate), a new description in field 5, and field 3
    // set to 30000. The last disagrees on the total, shown as 300,00, against the others' 300,50.
    const QStringList one = with(deposit(), 6, "000000000010000");
    ASSERT_EQ(
        import(ImportKind::Deposits, file({line(ImportKind::Deposits, one), line(ImportKind::Deposits, one),
                                           line(ImportKind::Deposits, with(one, 5, "OTRO SERVICIO")),
                                           line(ImportKind::Deposits, with(one, 3, "000000000030000"))}))
            .status,
        Status::Findings);
    EXPECT_EQ(findingTexts(),
              (QStringList{
                  "Depósito Duplicado (Nº DESCRIPCION) 00000000000000000123 - " +
                      QStringLiteral("ASESORIA TECNICA").leftJustified(40),
                  "Depósito con [Importe Neto Gravado Total] Diferente 00000000000000000123/20-12345678-6 $ "
                  "300,00",
                  "Depósito con [Importe Neto Gravado Total] Diferente 00000000000000000123/20-12345678-6 $ "
                  "300,50",
                  "La sumatoria del Importe Neto Gravado de Iva es mayor al Importe Neto Gravado Total "
                  "[00000000000000000123]"}));
}

// A failure inside the commit rolls everything back: the stored operations stay exactly as they were.
TEST_F(ImportEngineTest, FailureInsideTheCommitLeavesStoredOperations) {
    storeOneOfEachKind();
    // RAISE(ABORT) makes every Rubro7Det insert fail with SQLite's constraint code 19, after the
    // old rows may already have been deleted within the same transaction.
    ASSERT_TRUE(
        db->exec(QStringLiteral("CREATE TRIGGER falla BEFORE INSERT ON Rubro7Det BEGIN SELECT "
                                "RAISE(ABORT, 'disco lleno'); END")));
    const ImportEngine::RunResult outcome =
        import(ImportKind::Vouchers, vouchers({ImportSamples::voucher()}));
    EXPECT_EQ(outcome.status, Status::Failed);
    // The failure message joins the numeric error code and the trigger's text with a carriage
    // return.
    EXPECT_EQ(outcome.message, QStringLiteral("Error #  19 se generó por SQLCipher\rdisco lleno"));
    // The old header and detail of each of the three kinds are all still present, so the delete of
    // the old vouchers was rolled back too.
    EXPECT_EQ(count(QStringLiteral("Rubro7Cab")), 3);
    EXPECT_EQ(stored(QStringLiteral("Rubro7Cab"), QStringLiteral("OLD-VOUCHER")), 1);
    EXPECT_EQ(stored(QStringLiteral("Rubro7Det"), QStringLiteral("OLD-VOUCHER")), 1);
    EXPECT_EQ(count(QStringLiteral("Rubro7Det")), 3);
}

TEST_F(ImportEngineTest, AMissingFileOrADesignOutsideTheLineStopsTheRunWithItsMessageAndReason) {
    using Reason = ImportEngine::RunResult::Reason;
    // A missing file stops the run as a reading failure, before any design is applied.
    const ImportEngine::RunResult missing =
        import(ImportKind::Vouchers, QDir(files.path()).filePath("missing.txt"));
    EXPECT_EQ(missing.message, QStringLiteral("No existe el archivo a importar."));
    EXPECT_EQ(missing.reason, Reason::Reading);
    EXPECT_EQ(import(ImportKind::Deposits, QDir(files.path()).filePath("missing.txt")).message,
              QStringLiteral("No existe el archivo a importar."));
    // Dispatches word the missing-file message differently from vouchers and deposits.
    EXPECT_EQ(import(ImportKind::Dispatches, QDir(files.path()).filePath("missing.txt")).message,
              QStringLiteral("El archivo indicado no existe."));

    const QString path = vouchers({ImportSamples::voucher()});
    // Copies the voucher design and moves the field with the 1-based orden to a new start and
    // length.
    auto withField = [&](int orden, qint64 desde, qint64 longitud) {
        QList<RecordDesign::Field> fields = design(ImportKind::Vouchers).fields();
        fields[orden - 1].desde = desde;
        fields[orden - 1].longitud = longitud;
        return RecordDesign::fromFields(fields);
    };
    // A start of -11 puts field 3 before the line begins, which the engine reports as a
    // file-format failure.
    const RecordDesign negative = withField(3, -11, 4);
    ImportEngine::RunResult outcome =
        ImportService::importFile(*db, context, settings, ImportKind::Vouchers, negative, path);
    EXPECT_EQ(outcome.status, Status::Failed);
    EXPECT_EQ(outcome.reason, Reason::FileFormat);
    EXPECT_EQ(outcome.message, QStringLiteral("El archivo tiene formato incorrecto"));

    // A number wider than its staging column is refused by the database.
    const RecordDesign wide = withField(4, 15, 25);
    outcome =
        ImportService::importFile(*db, context, settings, ImportKind::Vouchers, wide,
                                  file({line(ImportKind::Vouchers, ImportSamples::voucher()) + "00000"}));
    EXPECT_EQ(outcome.status, Status::Failed);
    EXPECT_EQ(outcome.reason, Reason::FileFormat);
    EXPECT_EQ(outcome.message,
              QStringLiteral("El archivo tiene formato incorrecto o el Diseño de Registro no "
                             "concuerda con el archivo a importar"));
    // The refused insert leaves no header behind.
    EXPECT_EQ(count(QStringLiteral("Rubro7Cab")), 0);

    // A design without rows passes an empty file and cannot cut a line.
    const RecordDesign empty = RecordDesign::fromFields({});
    // With no fields to cut, an empty file has nothing to check and imports zero records.
    EXPECT_EQ(ImportService::importFile(*db, context, settings, ImportKind::Vouchers, empty, file({})).status,
              Status::Imported);
    // Any line at all against an empty design is a format error.
    EXPECT_EQ(ImportService::importFile(*db, context, settings, ImportKind::Vouchers, empty, path).message,
              QStringLiteral("El archivo tiene formato incorrecto"));
}

// The whole run as the window and the batch tool start it: what stops it before the file is read, and how a
// stop of the engine is told apart (the file's format is the user's to mend, a missing file is not).
TEST_F(ImportEngineTest, RunStopsAsRefusalsOrFailures) {
    using Source = ImportService::DesignSource;
    const QString good = vouchers({ImportSamples::voucher()});
    // The window's working copy of the design, with its third field moved before the line.
    const QString shifted = QStringLiteral(
        "CREATE TABLE tmpImportacion AS SELECT * FROM DisenioImportacion WHERE Tipo = 7; "
        "UPDATE tmpImportacion SET Desde = '-11' WHERE Orden = 3");
    struct Case {
        const char* name;
        QString verificador;
        QString path;
        Source source;
        QString workingDesign;  // the statements that make the working copy; none without one
        // Done means the outcome is ok; Refused and Failed are the two kinds of stop checked
        // against refused() and failed().
        enum { Done, Refused, Failed } expected;
        QString message;
        QString field;
        bool started;
    };
    // An active verifier other than 000000 marks the request as already generated, which is
    // refused before anything else. The .csv path is refused on the file-name field txtArchivo.
    // Source::Working with no tmpImportacion table fails when the design is read. The shifted
    // design is refused after started, since the engine found it. The missing file fails after
    // started. The last case imports.
    const Case cases[] = {
        {"generated",
         QStringLiteral("123456"),
         good,
         Source::Stored,
         {},
         Case::Refused,
         QStringLiteral(
             "La solicitud S01-0000123-2020:0012/2020 ya fue generada (N° Verificador 123456): sus "
             "operaciones no pueden modificarse. Agregue la secuencia siguiente en el registro de "
             "solicitudes."),
         QString(),
         false},
        {"extension",
         QStringLiteral("000000"),
         QDir(files.path()).filePath("datos.csv"),
         Source::Stored,
         {},
         Case::Refused,
         QStringLiteral("Debe seleccionar un archivo con extensión TXT o PRN"),
         QStringLiteral("txtArchivo"),
         false},
        {"unread design",
         QStringLiteral("000000"),
         good,
         Source::Working,
         {},
         Case::Failed,
         QStringLiteral("no such table: tmpImportacion"),
         QString(),
         false},
        {"format", QStringLiteral("000000"), good, Source::Working, shifted, Case::Refused,
         QStringLiteral("El archivo tiene formato incorrecto"), QString(), true},
        {"missing file",
         QStringLiteral("000000"),
         QDir(files.path()).filePath("missing.txt"),
         Source::Stored,
         {},
         Case::Failed,
         QStringLiteral("No existe el archivo a importar."),
         QString(),
         true},
        {"imported",
         QStringLiteral("000000"),
         good,
         Source::Stored,
         {},
         Case::Done,
         QString(),
         QString(),
         true},
    };
    for (const Case& c : cases) {
        context.NroVerificadorActivo = c.verificador;
        // Removes the previous case's working copy, so only the case that builds one has it.
        ASSERT_TRUE(db->exec(QStringLiteral("DROP TABLE IF EXISTS tmpImportacion")));
        if (!c.workingDesign.isEmpty()) {
            ASSERT_TRUE(db->exec(c.workingDesign)) << db->lastError().toStdString();
        }
        bool started = false;
        ImportService::Request request;
        request.design = c.source;
        request.path = c.path;
        request.started = [&started] { started = true; };
        const Outcome<ImportService::Result> outcome =
            ImportService::run(*db, context, settings, messages, request);
        EXPECT_EQ(started, c.started) << c.name;
        // Exactly one of ok, refused and failed holds for each outcome.
        EXPECT_EQ(outcome.ok(), c.expected == Case::Done) << c.name;
        EXPECT_EQ(outcome.refused(), c.expected == Case::Refused) << c.name;
        EXPECT_EQ(outcome.failed(), c.expected == Case::Failed) << c.name;
        EXPECT_EQ(outcome.message(), c.message) << c.name;
        if (outcome.refused()) {
            EXPECT_EQ(outcome.refusal().field, c.field) << c.name;
        }
        if (outcome.ok()) {
            EXPECT_EQ(outcome->status, Status::Imported) << c.name;
        }
    }
    // Only the last case stores its voucher.
    EXPECT_EQ(count(QStringLiteral("Rubro7Cab")), 1);
}

// A run with findings hands them over in its result, in the order they were written; the batch tool prints
// them from there. An unread design is a failure whose origin is the design's table, by which the batch tool
// words it.
TEST_F(ImportEngineTest, RunGivesItsFindingsAndNamesAnUnreadDesignByItsTable) {
    // The request keeps its default kind and design source; only the path is set.
    ImportService::Request request;
    request.path =
        vouchers({ImportSamples::voucher(), ImportSamples::with(ImportSamples::voucher(), 2, "31022020")});
    const Outcome<ImportService::Result> found =
        ImportService::run(*db, context, settings, messages, request);
    ASSERT_TRUE(found.ok()) << found.message().toStdString();
    ASSERT_EQ(found->status, Status::Findings) << found->message.toStdString();
    ASSERT_EQ(found->findings.size(), 1);
    EXPECT_EQ(found->findings.first().record, 2);
    EXPECT_EQ(found->findings.first().text, QStringLiteral("La Fecha del Comprobante es inválida"));

    // Renaming the design table makes the stored design unreadable. The failure's origin then
    // equals ImportService::DesignOrigin, which the batch tool uses to word it.
    ASSERT_TRUE(db->exec(QStringLiteral("ALTER TABLE DisenioImportacion RENAME TO Otra")));
    const Outcome<ImportService::Result> unread =
        ImportService::run(*db, context, settings, messages, request);
    ASSERT_TRUE(unread.failed());
    EXPECT_EQ(unread.failure().origin, QLatin1String(ImportService::DesignOrigin));
}

TEST_F(ImportEngineTest, ExtensionTxtOrPrnInAnyCase) {
    // The check ignores case and any leading directories; only the final suffix counts.
    for (const char* name : {"datos.txt", "DATOS.TXT", "datos.Prn", "/a/b.TxT"})
        EXPECT_EQ(ImportEngine::extensionRefusal(QString::fromLatin1(name)), QString()) << name;
    // A trailing .bak after .txt, a name with no suffix, and an empty name are each refused.
    for (const char* name : {"datos.csv", "datos", "datos.txt.bak", ""})
        EXPECT_EQ(ImportEngine::extensionRefusal(QString::fromLatin1(name)),
                  QStringLiteral("Debe seleccionar un archivo con extensión TXT o PRN"))
            << name;
}

}  // namespace
