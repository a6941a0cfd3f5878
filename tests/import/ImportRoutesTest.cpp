/*
 * Runs the same fixed-width voucher, dispatch and deposit files through the import's two routes
 * and checks that they agree. One route is staging alone (run, then commit); the other is the
 * engine's importFile, whose direct route can be given bounds. Each run starts from three stored
 * old operations, so the stored rows of both tables, the findings, the order of imported headers
 * and the indexes left on the tables can be compared. Two further tests check that a database
 * failure during writing and a cancel during reading leave the stored data as it was. Sample
 * records come from ImportSamples and are altered field by field with `with`.
 */
#include "import/ImportFixture.h"
#include "import/ReferenceLookups.h"
#include "operations/IdentifierChecks.h"
#include "storage/ApplicationSchema.h"
#include "storage/ReferenceData.h"

namespace {

using Status = ImportEngine::RunResult::Status;
using namespace ImportSamples;

struct Case {
    const char* name;
    ImportKind kind;
    QList<QStringList> records;
    Status status;
};

// Sets the voucher number (field 4, zero-padded to 20 digits), the description (field 8) and field
// 12 to 000000000040000. Against the sample's 000000000100000 in field 11, two lines of one
// voucher stay under that amount and three go over it, which the "items above their total" cases
// rely on.
QStringList voucherItem(const char* numero, const char* descripcion) {
    return with(with(with(voucher(), 4, QString::fromLatin1(numero).rightJustified(20, QLatin1Char('0'))), 8,
                     QString::fromLatin1(descripcion)),
                12, "000000000040000");
}

// Issuers number their vouchers from 1 on each point of sale, so one number stands for several vouchers.
QStringList issuerItem(const char* cuit, const char* puntoVenta, const char* numero,
                       const char* descripcion) {
    // On top of voucherItem's fields, field 5 takes the issuer's CUIT and field 3 the point of
    // sale.
    return with(with(voucherItem(numero, descripcion), 5, QString::fromLatin1(cuit)), 3,
                QString::fromLatin1(puntoVenta));
}

// A dispatch number of the registration number, with its check character.
QString dispatchNumber(int registration) {
    // The fixed nine-character prefix plus the registration padded to six digits makes 15
    // characters; registration 2 ends in 000002.
    const QString first15 =
        QStringLiteral("08073IC05") + QString::number(registration).rightJustified(6, '0');
    // Each of the 36 candidates is tried as the 16th character, and the first one IdentifierChecks
    // accepts is kept. If none passes, the 15 characters are returned unchanged.
    for (const QChar c : QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"))
        if (IdentifierChecks::checkDispatchCharacter(first15 + c))
            return first15 + c;
    return first15;
}

QStringList dispatchItem(int registration, const char* item) {
    // Two calls with the same registration give lines of one dispatch, told apart only by their
    // item number in field 4.
    return with(with(with(dispatch(), 2, dispatchNumber(registration)), 4, QString::fromLatin1(item)), 10,
                "000000000100000");
}

QStringList depositItem(const char* numero, const char* descripcion) {
    // Two calls with the same number give two lines of one deposit, told apart by their
    // description in field 5.
    return with(with(with(deposit(), 2, QString::fromLatin1(numero).rightJustified(20, QLatin1Char('0'))), 5,
                     QString::fromLatin1(descripcion)),
                6, "000000000010000");
}

const QList<Case>& cases() {
    // Built on the first call and then shared by reference. Each case lists its records in file
    // order together with the status both routes must end in. "Lines apart" cases interleave one
    // voucher's lines with others, so the file is not grouped by voucher. The Findings cases hold
    // a repeated item, items over the total, conflicting totals or a non-numeric field.
    static const QList<Case> all = {
        {"every voucher's lines together",
         ImportKind::Vouchers,
         {voucherItem("200", "TORNO"), voucherItem("200", "FRESA"), voucherItem("100", "TORNO")},
         Status::Imported},
        {"vouchers together, already in the kind's order",
         ImportKind::Vouchers,
         {voucherItem("100", "TORNO"), voucherItem("200", "TORNO"), voucherItem("200", "FRESA")},
         Status::Imported},
        // As an export sorted by date lists them: every voucher's lines together, the issuers in turn.
        {"issuers in turn, every voucher's lines together",
         ImportKind::Vouchers,
         {issuerItem("30712345671", "0002", "1", "TORNO"), issuerItem("30712345671", "0002", "1", "FRESA"),
          issuerItem("30700000016", "0002", "2", "TORNO"), issuerItem("30712345671", "0002", "2", "TORNO"),
          issuerItem("30700000016", "0001", "3", "TORNO")},
         Status::Imported},
        {"a voucher seen again after another",
         ImportKind::Vouchers,
         {voucherItem("200", "TORNO"), voucherItem("100", "TORNO"), voucherItem("200", "FRESA")},
         Status::Imported},
        {"two dates in one voucher open two headers",
         ImportKind::Vouchers,
         {voucherItem("200", "TORNO"), with(voucherItem("200", "FRESA"), 2, "11032020"),
          voucherItem("100", "TORNO")},
         Status::Imported},
        {"two names in one voucher",
         ImportKind::Vouchers,
         {voucherItem("200", "TORNO"), with(voucherItem("200", "FRESA"), 6, "OTRO NOMBRE"),
          voucherItem("100", "TORNO")},
         Status::Imported},
        {"the same item twice",
         ImportKind::Vouchers,
         {voucherItem("200", "TORNO"), voucherItem("200", "TORNO")},
         Status::Findings},
        {"items above their total",
         ImportKind::Vouchers,
         {voucherItem("200", "TORNO"), voucherItem("200", "FRESA"), voucherItem("200", "PRENSA")},
         Status::Findings},
        {"two totals in one voucher",
         ImportKind::Vouchers,
         {voucherItem("200", "TORNO"), with(voucherItem("200", "FRESA"), 11, "000000000090000")},
         Status::Findings},
        {"a bad record after good ones",
         ImportKind::Vouchers,
         {voucherItem("200", "TORNO"), voucherItem("100", "TORNO"), with(voucherItem("300", "X"), 10, "ZZ")},
         Status::Findings},
        {"dispatches",
         ImportKind::Dispatches,
         {dispatchItem(2, "0001"), dispatchItem(2, "0002"), dispatchItem(1, "0001")},
         Status::Imported},
        {"a dispatch item twice",
         ImportKind::Dispatches,
         {dispatchItem(2, "0001"), dispatchItem(2, "0001")},
         Status::Findings},
        {"dispatches together, already in the kind's order",
         ImportKind::Dispatches,
         {dispatchItem(1, "0001"), dispatchItem(2, "0001"), dispatchItem(2, "0002")},
         Status::Imported},
        {"deposits",
         ImportKind::Deposits,
         {depositItem("200", "ASESORIA"), depositItem("200", "SOFTWARE"), depositItem("100", "ASESORIA")},
         Status::Imported},
        {"a deposit seen again",
         ImportKind::Deposits,
         {depositItem("200", "ASESORIA"), depositItem("100", "ASESORIA"), depositItem("200", "SOFTWARE")},
         Status::Imported},
        {"one number for several issuers and points of sale, lines apart",
         ImportKind::Vouchers,
         {issuerItem("30712345671", "0002", "1", "TORNO"), issuerItem("30700000016", "0001", "1", "TORNO"),
          issuerItem("30712345671", "0001", "1", "TORNO"), issuerItem("30700000016", "0001", "1", "FRESA"),
          issuerItem("30712345671", "0002", "1", "FRESA"), issuerItem("30712345671", "0001", "2", "TORNO")},
         Status::Imported},
        {"the same item twice, lines apart",
         ImportKind::Vouchers,
         {issuerItem("30712345671", "0001", "1", "TORNO"), issuerItem("30700000016", "0001", "1", "TORNO"),
          issuerItem("30712345671", "0001", "1", "TORNO")},
         Status::Findings},
        {"the same description on another issuer's voucher of the same number",
         ImportKind::Vouchers,
         {issuerItem("30712345671", "0001", "1", "TORNO"), issuerItem("30700000016", "0001", "1", "TORNO")},
         Status::Imported},
        {"items above their total, lines apart",
         ImportKind::Vouchers,
         {voucherItem("200", "TORNO"), voucherItem("100", "TORNO"), voucherItem("200", "FRESA"),
          voucherItem("100", "FRESA"), voucherItem("200", "PRENSA")},
         Status::Findings},
        {"two totals in one voucher, lines apart",
         ImportKind::Vouchers,
         {voucherItem("200", "TORNO"), voucherItem("100", "TORNO"),
          with(voucherItem("200", "FRESA"), 11, "000000000090000")},
         Status::Findings},
        {"dispatch items apart",
         ImportKind::Dispatches,
         {dispatchItem(2, "0001"), dispatchItem(1, "0001"), dispatchItem(2, "0002"), dispatchItem(1, "0002")},
         Status::Imported},
        {"a dispatch item twice, lines apart",
         ImportKind::Dispatches,
         {dispatchItem(2, "0001"), dispatchItem(1, "0001"), dispatchItem(2, "0001")},
         Status::Findings},
    };
    return all;
}

class ImportRoutesTest : public ImportFixture {
  protected:
    struct Result {
        // Stays Failed until result() sets the run's actual status.
        Status status = Status::Failed;
        QStringList stored;  // every stored row, in stored order
        QList<Finding> findings;
        // Issuer, type, point of sale and number of the imported headers in the order they are listed.
        QStringList headerOrder;
        QStringList indexes;  // of the operation tables, however the run ended
    };

    // One stored voucher, dispatch and deposit that an import replaces or leaves.
    void storeOld() {
        // Both tables are emptied first, so every run and every bounded variant starts from the
        // same three headers and three details.
        ASSERT_TRUE(db->exec(QStringLiteral("DELETE FROM Rubro7Cab")));
        ASSERT_TRUE(db->exec(QStringLiteral("DELETE FROM Rubro7Det")));
        for (const char* tipo : {"01", "66", "67"}) {
            // The application's key supplies ?1 to ?3 and the voucher type ?4. The number 'VIEJO'
            // marks these rows so result() can leave them out of headerOrder.
            const QVariantList values = key().values() + QVariantList{QString::fromLatin1(tipo)};
            ASSERT_TRUE(db->run(QStringLiteral("INSERT INTO Rubro7Cab (CUIT, NroExpediente, RgMEP, "
                                               "TipoComprobante, PuntoVenta, NroComprobante, CuitEmisor, "
                                               "DenoEmisor) VALUES (?1, ?2, ?3, ?4, '0001', 'VIEJO', "
                                               "30712345671, 'VIEJO')"),
                                values));
            ASSERT_TRUE(
                db->run(QStringLiteral("INSERT INTO Rubro7Det (CUIT, NroExpediente, RgMEP, "
                                       "TipoComprobante, PuntoVenta, NroComprobante, CuitEmisor, Item) "
                                       "VALUES (?1, ?2, ?3, ?4, '0001', 'VIEJO', 30712345671, '0001')"),
                        values));
        }
    }

    QStringList rows(const QString& table) {
        QStringList quoted;
        // quote() renders each column as an SQL literal, so NULL against '' or 5 against '5' stay
        // distinct in the comparison. ORDER BY rowid keeps insertion order, which both routes must
        // match.
        for (const ApplicationSchema::Column& column : ApplicationSchema::findTable(table)->columns)
            quoted << QStringLiteral("quote(%1)").arg(column.name);
        Statement st = db->prepare(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid")
                                       .arg(quoted.join(QStringLiteral(" || '|' || ")), table));
        QStringList all;
        while (st.next())
            all << table + QLatin1Char(':') + st.text(0);
        return all;
    }

    Result result(Status status) {
        // However the run ended, the connection checks what is written again.
        EXPECT_EQ(db->scalar(QStringLiteral("PRAGMA ignore_check_constraints")).toInt(), 0);
        Result r;
        r.status = status;
        r.stored = rows(QStringLiteral("Rubro7Cab")) + rows(QStringLiteral("Rubro7Det"));
        r.findings = findings();
        // CuitEmisor is padded to eleven digits so these texts sort as text in the same order the
        // numbers would; the old rows are left out.
        Statement st = db->prepare(QStringLiteral(
            "SELECT printf('%011d', CuitEmisor) || '/' || TipoComprobante || '/' || PuntoVenta || "
            "'/' || NroComprobante FROM Rubro7Cab WHERE NroComprobante <> 'VIEJO' ORDER BY rowid"));
        while (st.next())
            r.headerOrder << st.text(0);
        Statement names =
            db->prepare(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name IN "
                                       "('Rubro7Cab', 'Rubro7Det') ORDER BY name"));
        while (names.next())
            r.indexes << names.text(0);
        return r;
    }

    static void expectSameAsStaged(const Case& c, const Result& staging, const Result& direct) {
        // Both routes must end in the case's status, and the direct run must leave exactly the
        // rows and findings the staging run left.
        EXPECT_EQ(direct.status, c.status);
        EXPECT_EQ(staging.status, c.status);
        EXPECT_EQ(direct.stored, staging.stored);
        EXPECT_EQ(direct.findings, staging.findings);
        // The run drops these indexes while it writes; every ending brings them back.
        EXPECT_EQ(direct.indexes,
                  (QStringList{"Rubro7Cab_application", "Rubro7Cab_operation", "Rubro7Det_operation"}));
        // Both list the headers in the kind's order, whatever the file's.
        QStringList sorted = staging.headerOrder;
        // headerOrder is compared with its own text sort, so headers must be listed by issuer,
        // type, point of sale and number. For example, 30700000016 must come before 30712345671
        // whatever order the file has.
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(staging.headerOrder, sorted);
        EXPECT_EQ(direct.headerOrder, staging.headerOrder);
    }

    // The engine as the import builds it, its direct route held to `bounds`.
    Result engineRun(const Case& c, const QString& path, bool staged, DirectImport::Bounds bounds = {}) {
        // Each run first resets the stored operations, so successive runs on the same file start
        // alike.
        storeOld();
        // The reference data is opened from the application's folder with the database password
        // and kept open while the engine's lookups use it.
        ReferenceData reference(folder.path(), settings.databasePassword);
        EXPECT_TRUE(reference.keepOpen().ok());
        ReferenceLookups lookups(reference, {});
        ImportEngine engine(*db, lookups, ImportApplication::from(context));
        engine.setDirectBounds(bounds);
        if (!staged)
            return result(engine.importFile(c.kind, design(c.kind), path).status);
        ImportEngine::RunResult outcome = engine.run(c.kind, design(c.kind), path);
        // Only a Passed run is committed; every other status is returned as the run left it.
        if (outcome.status == Status::Passed)
            outcome = engine.commit(c.kind);
        return result(outcome.status);
    }
};

// The import and the staging route alone store the same rows in the same order and list the same findings,
// whether the direct route holds its indexes' sort and its headers in memory or not, or passes the bound of
// headers held.
TEST_F(ImportRoutesTest, BothRoutesStoreTheSame) {
    struct Bounded {
        const char* name;
        DirectImport::Bounds bounds;
    };
    // The second and third bounds are set low enough that these few-line files reach them, so the
    // direct route is tested past its limits too.
    const Bounded bounded[] = {
        {"held in memory", {}},
        {"indexes kept, headers sorted in the table", {.itemsSortedInMemory = 0}},
        {"headers kept until the second", {.headersKept = 2}},
    };
    for (const Case& c : cases()) {
        QStringList lines;
        for (const QStringList& record : c.records)
            lines << line(c.kind, record);
        const QString path = file(lines);
        // The staging result is taken once per case, and each bounded direct run is compared with
        // it; engineRun resets the tables before every run.
        const Result staging = engineRun(c, path, true);
        for (const Bounded& b : bounded) {
            // Names both the case and the bound, since one loop covers every combination.
            SCOPED_TRACE(std::string(c.name) + ", " + b.name);
            expectSameAsStaged(c, staging, engineRun(c, path, false, b.bounds));
        }
    }
}

// A failure inside the direct route's writing leaves the stored operations exactly as they were and is
// reported by the staging route in its own words.
TEST_F(ImportRoutesTest, RefusedHeaderLeavesStoredOperations) {
    storeOld();
    // The trigger is created after storeOld, so only the import's own header inserts are aborted.
    ASSERT_TRUE(
        db->exec(QStringLiteral("CREATE TRIGGER falla BEFORE INSERT ON Rubro7Cab BEGIN SELECT "
                                "RAISE(ABORT, 'disco lleno'); END")));
    const QString path = file({line(ImportKind::Vouchers, voucherItem("200", "TORNO"))});
    const ImportEngine::RunResult outcome = import(ImportKind::Vouchers, path);
    EXPECT_EQ(outcome.status, Status::Failed);
    // RAISE(ABORT) reports SQLite's constraint error code, 19, and the message joins that code and
    // the trigger's text with a carriage return.
    EXPECT_EQ(outcome.message, QStringLiteral("Error #  19 se generó por SQLCipher\rdisco lleno"));
    // All three old headers and details still stand, so nothing the run removed or wrote before
    // the failure remains.
    EXPECT_EQ(count(QStringLiteral("Rubro7Cab"), QStringLiteral("NroComprobante = 'VIEJO'")), 3);
    EXPECT_EQ(count(QStringLiteral("Rubro7Det")), 3);
}

// Cancelling while the file is read, on either route and after findings were written, leaves the stored
// operations, the staging table and the findings as they were before the run; the file imports afterwards.
TEST_F(ImportRoutesTest, CancelLeavesNothingHalfDone) {
    struct CancelCase {
        const char* name;
        QList<QStringList> records;
        int cancelAt;  // the line, counted over every reading of the file, at which the user cancels
        Status afterwards;
    };
    // Field 10 set to ZZ gives a record that yields a finding, as in the route cases above.
    const QStringList bad = with(voucherItem("300", "X"), 10, "ZZ");
    const QList<CancelCase> cases = {
        {"direct route, mid file",
         {voucherItem("200", "TORNO"), voucherItem("200", "FRESA"), voucherItem("100", "TORNO")},
         2,
         Status::Imported},
        {"direct route, last line, lines apart",
         {voucherItem("200", "TORNO"), voucherItem("100", "TORNO"), voucherItem("200", "FRESA")},
         3,
         Status::Imported},
        {"direct route after a finding",
         {voucherItem("200", "TORNO"), bad, voucherItem("100", "TORNO")},
         3,
         Status::Findings},
        // Read twice: the duplicate sends the run to the staging route at line 2, which writes the finding of
        // line 3 before it is cancelled at its line 4.
        {"staging route after a finding",
         {voucherItem("200", "TORNO"), voucherItem("200", "TORNO"), bad, voucherItem("100", "TORNO")},
         6,
         Status::Findings},
    };
    for (const CancelCase& c : cases) {
        SCOPED_TRACE(c.name);
        storeOld();
        // Taken after storeOld, so the check after cancelling compares against the three old
        // operations.
        const QStringList before = rows(QStringLiteral("Rubro7Cab")) + rows(QStringLiteral("Rubro7Det"));
        QStringList lines;
        for (const QStringList& record : c.records)
            lines << line(ImportKind::Vouchers, record);
        const QString path = file(lines);

        int asked = 0;
        const ImportEngine::RunResult cancelled = ImportService::importFile(
            *db, context, settings, ImportKind::Vouchers, design(ImportKind::Vouchers), path, {},
            [&] { return ++asked == c.cancelAt; });
        EXPECT_EQ(cancelled.status, Status::Cancelled);
        EXPECT_EQ(cancelled.message, ImportEngine::Cancelada);
        // An exact count shows the engine stops asking once it has been told to cancel.
        EXPECT_EQ(asked, c.cancelAt);
        EXPECT_EQ(rows(QStringLiteral("Rubro7Cab")) + rows(QStringLiteral("Rubro7Det")), before);
        // The staging table is expected empty on both routes, direct ones included.
        EXPECT_EQ(count(QStringLiteral("Rubro7Tmp")), 0);
        // Findings written before the cancel are taken back with the rest.
        EXPECT_TRUE(findings().isEmpty());

        // The same file then imports normally, ending in Findings where it holds the bad record,
        // so a cancel leaves nothing behind that affects the next run.
        EXPECT_EQ(import(ImportKind::Vouchers, path).status, c.afterwards);
    }
}

}  // namespace
