/*
 * Drives the tool's import command with fixed-width text files and with spreadsheets, and checks
 * stored operations, printed findings and exit statuses. Text files are built from the record
 * design stored in the database, so each field sits where the import reads it; workbooks are built
 * from the template's captions. Findings go to standard output as a row number, a tab and a
 * message, and a refused or failed import leaves the stored operations as they were. FileSizeLimit
 * caps file growth for the whole process, so the database's own writes fail while the import
 * stores its rows.
 */
#include "cli/CliApplication.h"
#include "cli/CommandRegistry.h"
#include "cli/ExitStatus.h"
#include "cli/ImportCommand.h"
#include "import/ImportEngine.h"
#include "import/ImportKind.h"
#include "import/ImportSamples.h"
#include "import/RecordDesign.h"
#include "import/SheetColumns.h"
#include "platform/Windows1252.h"
#include "storage/ApplicationDatabase.h"
#include "storage/Database.h"
#include "storage/Statement.h"
#include "support/ActiveApplication.h"
#include "support/CliRun.h"
#include "support/TestWorkbook.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <csignal>

#include <sys/resource.h>

namespace {

// While it lives no file of the process may grow past `bytes`, as on a full disk: a write past that fails
// (the signal that would stop the process is ignored).
class FileSizeLimit {
  public:
    // The old handler and limit are saved so the destructor can restore both. Only rlim_cur is
    // lowered, so the hard limit stays and the old soft limit can be put back. With SIGXFSZ
    // ignored, a write past the limit fails with an error instead of ending the process.
    explicit FileSizeLimit(qint64 bytes) : m_signal(std::signal(SIGXFSZ, SIG_IGN)) {
        getrlimit(RLIMIT_FSIZE, &m_before);
        rlimit limited = m_before;
        limited.rlim_cur = rlim_t(bytes);
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    // The limit is restored first, while SIGXFSZ is still ignored, so no write can meet the
    // lowered limit under the default action.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &m_before);
        std::signal(SIGXFSZ, m_signal);
    }
    // Copies are forbidden, so each saved limit and handler is restored exactly once.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    // The limit in force before construction, which the destructor puts back.
    rlimit m_before{};
    void (*m_signal)(int);
};

// The taxpayer's CUIT as eleven digits, without dashes.
const QString kTaxpayer = QStringLiteral("20123456786");
const QString kApp = QStringLiteral("S01-0000123-2020:0012/2020");

class ImportCommandTest : public ::testing::Test, protected ActiveApplication {
  protected:
    void SetUp() override {
        // A verifier of 000000 keeps the application open to imports; RefusalsAndFailures sets
        // another verifier to close it.
        ASSERT_TRUE(create({.taxpayer = {.cuit = kTaxpayer},
                            .inHost = true,
                            .header = {.FechaPresentacion = "15062020",
                                       .NroVerificador = "000000",
                                       .TipoInversion = "A",
                                       .MarcaPromovido = "N",
                                       .MarcaPyme = "N",
                                       .MarcaExportador = "N"}}));
    }

    CliRun tool(const QStringList& arguments) {
        return runCli(QStringList{QStringLiteral("--folder"), folder.path(), QStringLiteral("--cuit"),
                                  kTaxpayer, QStringLiteral("import")} +
                          arguments,
                      folder.path());
    }

    // Voucher records at the positions of the stored design, in a Windows-1252 file.
    QString vouchers(const QList<QStringList>& records, const QString& name = QStringLiteral("cptes.TXT")) {
        // The design of kind 7 is read from the DisenioImportacion table, so the file follows
        // whatever positions and lengths the database holds.
        const RecordDesign design =
            RecordDesign::load(*db, QStringLiteral("DisenioImportacion"), QStringLiteral("7")).value();
        QFile file(QDir(folder.hostFolder()).filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        for (const QStringList& fields : records) {
            // Starts from a line of spaces as long as the record, so gaps between fields stay
            // blank.
            QString line(design.recordLength(), QLatin1Char(' '));
            // Each value comes from fields by its 1-based orden and goes at its 1-based desde.
            // leftJustified pads it with spaces or cuts it to longitud, so a long value never
            // shifts the next field; for example, desde 5, longitud 3 and "ABCD" put ABC in
            // columns 5 to 7.
            for (const RecordDesign::Field& f : design.fields())
                line.replace(f.desde - 1, f.longitud,
                             fields.at(f.orden - 1).leftJustified(f.longitud, ' ', true));
            // Each record is encoded in Windows-1252 and ends with CR LF.
            file.write(Windows1252::encode(line) + "\r\n");
        }
        // The QFile closes when it leaves scope, so the data are flushed before the caller hands
        // the path to the tool.
        return file.fileName();
    }
};

TEST_F(ImportCommandTest, ImportsAFile) {
    // Two records of one voucher that differ only in field 8 make one header and two items.
    const QStringList item = ImportSamples::with(ImportSamples::voucher(), 12, "000000000040000");
    const CliRun run = tool({kApp, QStringLiteral("--kind"), QStringLiteral("7"),
                             vouchers({item, ImportSamples::with(item, 8, "FRESA")})});
    ASSERT_EQ(run.status, ExitStatus::Done) << run.err.toStdString() << run.out.toStdString();
    EXPECT_EQ(run.out, QStringLiteral("imported 2 records\n"));
    EXPECT_EQ(count(QStringLiteral("Rubro7Cab")), 1);
    EXPECT_EQ(count(QStringLiteral("Rubro7Det")), 2);

    // The command is the choice: importing the kind again replaces its operations without a question, and a
    // success writes nothing to standard error.
    const CliRun again = tool({kApp, QStringLiteral("--kind"), QStringLiteral("7"), vouchers({item})});
    ASSERT_EQ(again.status, ExitStatus::Done) << again.err.toStdString();
    EXPECT_EQ(again.out, QStringLiteral("imported 1 records\n"));
    EXPECT_EQ(again.err, QString());
    EXPECT_EQ(count(QStringLiteral("Rubro7Det")), 1);
}

TEST_F(ImportCommandTest, PrintsFindingsInTableOrder) {
    // Voucher type 66 plus a non-numeric field 16 put both faults on the second record, reported
    // as row 2 in the order the checks run.
    QStringList bad = ImportSamples::with(ImportSamples::voucher(), 1, "66");
    bad = ImportSamples::with(bad, 16, "AA");
    const CliRun run = tool({kApp, QStringLiteral("--kind"), QStringLiteral("7"),
                             vouchers({ImportSamples::voucher(), bad, ImportSamples::voucher()})});
    EXPECT_EQ(run.status, ExitStatus::Refused);
    EXPECT_EQ(run.out, QStringLiteral("2\tError no puede importar este Tipo de Comprobante por esta opción\n"
                                      "2\tLos Años de amort. con beneficio no es numérico\n"));
    // A refused file stores nothing, not even its valid first and third records.
    EXPECT_EQ(count(QStringLiteral("Rubro7Det")), 0);

    // With two identical vouchers, the duplicate is reported against row 0 rather than a line of
    // the file.
    const CliRun duplicates =
        tool({kApp, QStringLiteral("--kind"), QStringLiteral("7"),
              vouchers({ImportSamples::with(ImportSamples::voucher(), 12, "000000000040000"),
                        ImportSamples::with(ImportSamples::voucher(), 12, "000000000040000")})});
    EXPECT_EQ(duplicates.status, ExitStatus::Refused);
    EXPECT_TRUE(
        duplicates.out.startsWith(QStringLiteral("0\tComprobante Duplicado (TIPO/Nº/CUIT/DESCRIPCION) ")))
        << duplicates.out.toStdString();
}

TEST_F(ImportCommandTest, RefusalsAndFailures) {
    // The content is valid; only the csv extension is refused.
    const QString csv = vouchers({ImportSamples::voucher()}, QStringLiteral("cptes.csv"));
    CliRun run = tool({kApp, QStringLiteral("--kind"), QStringLiteral("7"), csv});
    EXPECT_EQ(run.status, ExitStatus::Refused);
    EXPECT_EQ(run.err.trimmed(), QStringLiteral("Debe seleccionar un archivo con extensión TXT o PRN"));

    // Kind 71 with a file that does not exist ends as a failure, not a refusal.
    run = tool(
        {kApp, QStringLiteral("--kind"), QStringLiteral("71"), QDir(folder.hostFolder()).filePath("no.txt")});
    EXPECT_EQ(run.status, ExitStatus::Failure);
    EXPECT_TRUE(run.err.contains(QStringLiteral("El archivo indicado no existe."))) << run.err.toStdString();

    // --kind 66 is a usage error for this command.
    run = tool({kApp, QStringLiteral("--kind"), QStringLiteral("66"), csv});
    EXPECT_EQ(run.status, ExitStatus::Usage);
    run = tool({QStringLiteral("S01-0000999-2020:0012/2020"), QStringLiteral("--kind"), QStringLiteral("7"),
                vouchers({ImportSamples::voucher()})});
    EXPECT_EQ(run.status, ExitStatus::Refused);

    // An application whose filing was generated is closed to changes.
    ASSERT_TRUE(db->exec(QStringLiteral("UPDATE Cabecera SET NroVerificador = '004711'")));
    run = tool({kApp, QStringLiteral("--kind"), QStringLiteral("7"), vouchers({ImportSamples::voucher()})});
    EXPECT_EQ(run.status, ExitStatus::Refused);
    // Every run above was turned away, so no voucher header was stored.
    EXPECT_EQ(count(QStringLiteral("Rubro7Cab")), 0);
}

// A database that cannot grow while the run stores the file is the storage's failure, told in the database's
// own words, not a fault of the file; the stored operations stay as they were.
TEST_F(ImportCommandTest, AFullDiskWhileStoringIsAFailure) {
    // A first import stores one item, the state the failing run must leave untouched.
    const QStringList item = ImportSamples::with(ImportSamples::voucher(), 12, "000000000040000");
    ASSERT_EQ(tool({kApp, QStringLiteral("--kind"), QStringLiteral("7"), vouchers({item})}).status,
              ExitStatus::Done);
    // Lists each stored item as NroComprobante/Descripcion in rowid order, so a change to any item
    // or to their order shows.
    const auto stored = [this] {
        QStringList rows;
        Statement st = db->prepare(
            QStringLiteral("SELECT NroComprobante || '/' || Descripcion FROM Rubro7Det ORDER BY rowid"));
        while (st.next())
            rows << st.text(0);
        return rows;
    };
    const QStringList before = stored();
    ASSERT_EQ(before.size(), 1);

    // Enough vouchers to make the database grow, and one item twice, which sends the run through the staging
    // table.
    QList<QStringList> records;
    // Field 4 gets the numbers 1 to 2000 padded to 20 digits, giving 2000 distinct vouchers; the
    // copy of the first record is the repeated item.
    for (int n = 1; n <= 2000; ++n)
        records << ImportSamples::with(item, 4, QString::number(n).rightJustified(20, QLatin1Char('0')));
    records << records.first();
    // The file is written before the limit starts, because the limit covers every file the process
    // writes.
    const QString path = vouchers(records);
    CliRun run;
    {
        // The cap is the database file's current size, so the database cannot grow at all; the
        // block ends the limit before the checks read the database again.
        const FileSizeLimit full(QFileInfo(ApplicationDatabase::pathIn(folder.path())).size());
        run = tool({kApp, QStringLiteral("--kind"), QStringLiteral("7"), path});
    }
    EXPECT_EQ(run.status, ExitStatus::Failure) << run.err.toStdString();
    // SQLite's words for a write the system refused: "disk I/O error" or "database or disk is full".
    EXPECT_TRUE(run.err.contains(QStringLiteral(" se generó por SQLCipher\r")) &&
                run.err.contains(QStringLiteral("disk")))
        << run.err.toStdString();
    // The failure must not be blamed on the file's format or design.
    EXPECT_FALSE(run.err.contains(ImportEngine::FormatoODisenio));
    // The stored item is still the one from the first import, so the failed run replaced nothing.
    EXPECT_EQ(stored(), before);
}

class SheetImportCommandTest : public ImportCommandTest {
  protected:
    // Like tool(), but with no command name, so the caller chooses the command.
    CliRun cli(const QStringList& arguments) {
        return runCli(
            QStringList{QStringLiteral("--folder"), folder.path(), QStringLiteral("--cuit"), kTaxpayer} +
                arguments,
            folder.path());
    }
    QString hostFile(const QString& name) { return QDir(folder.hostFolder()).filePath(name); }
    // The template's captions, then the rows from the second row on: the workbook a user fills from it.
    QString filled(const QString& name, const QList<QVariantList>& rows) {
        // Data rows start at index 1, below the captions at index 0, and the test expects the
        // workbook to close without error.
        TestWorkbook book(hostFile(name));
        book.sheet(QStringLiteral("Compras"));
        QVariantList captions;
        // Captions come from the columns defined for the vouchers kind, so the sheet carries the
        // headings the import expects.
        for (const SheetField& field : SheetColumns::of(ImportKind::Vouchers))
            captions << field.caption;
        book.row(0, captions);
        for (int r = 0; r < rows.size(); ++r)
            book.row(r + 1, rows.at(r));
        EXPECT_TRUE(book.close());
        return hostFile(name);
    }
};

// One voucher item as typed workbook cells: numbers as doubles and the date as a QDate. number
// goes to index 3 and description to index 7. Index 10 holds the total and index 15 the years of
// amortization with benefit, the cells the faulty-workbook test replaces.
QVariantList typedVoucher(double number, const QString& description) {
    return {1.0,           QDate(2020, 3, 10),
            1.0,           number,
            30712345671.0, QStringLiteral("ACME SA"),
            1.0,           description,
            84581100.0,    QStringLiteral("AR"),
            1000.0,        400.0,
            10.0,          20.0,
            10.0,          5.0};
}

TEST_F(SheetImportCommandTest, TheTemplateAndAFilledWorkbookImportAsTheFixedWidthFile) {
    const QString plantilla = hostFile(QStringLiteral("plantilla.xlsx"));
    // The template command writes the workbook and prints nothing.
    const CliRun made = cli({QStringLiteral("template"), QStringLiteral("--kind"), QStringLiteral("7"),
                             QStringLiteral("--xlsx"), plantilla});
    ASSERT_EQ(made.status, ExitStatus::Done) << made.err.toStdString();
    EXPECT_EQ(made.out, QString());
    // The template's own content imports as one record.
    const CliRun example = tool({kApp, QStringLiteral("--kind"), QStringLiteral("7"), plantilla});
    EXPECT_EQ(example.out, QStringLiteral("imported 1 records\n")) << example.err.toStdString();

    const QStringList item = ImportSamples::with(ImportSamples::voucher(), 12, "000000000040000");
    const QStringList other = ImportSamples::with(item, 8, "FRESA");
    const CliRun text = tool({kApp, QStringLiteral("--kind"), QStringLiteral("7"), vouchers({item, other})});
    ASSERT_EQ(text.status, ExitStatus::Done) << text.out.toStdString();
    // The listing after the text import is the reference for the workbook import. Importing kind 7
    // again replaces the stored operations, so each listing shows only the latest import.
    const CliRun fixedWidth = cli({QStringLiteral("operations"), kApp});

    // The same two items of voucher 123 as in the text file, typed as workbook cells.
    const QString book =
        filled(QStringLiteral("compras.xlsx"),
               {typedVoucher(123, QStringLiteral("TORNO CNC")), typedVoucher(123, QStringLiteral("FRESA"))});
    const CliRun imported = tool({kApp, QStringLiteral("--kind"), QStringLiteral("7"), book,
                                  QStringLiteral("--sheet"), QStringLiteral("Compras")});
    ASSERT_EQ(imported.status, ExitStatus::Done) << imported.err.toStdString() << imported.out.toStdString();
    EXPECT_EQ(imported.out, QStringLiteral("imported 2 records\n"));
    // The workbook must store exactly what the fixed-width file stored.
    EXPECT_EQ(cli({QStringLiteral("operations"), kApp}).out, fixedWidth.out);
}

TEST_F(SheetImportCommandTest, AFaultyWorkbookPrintsEachFaultByRowAndStoresNothing) {
    // textTotal puts words where the total belongs, and badYears puts letters in the years column.
    QVariantList textTotal = typedVoucher(124, QStringLiteral("FRESA"));
    textTotal[10] = QStringLiteral("cuatrocientos");
    QVariantList badYears = typedVoucher(125, QStringLiteral("TORNO"));
    badYears[15] = QStringLiteral("AA");
    const QString book = filled(QStringLiteral("errores.xlsx"),
                                {typedVoucher(123, QStringLiteral("TORNO CNC")), textTotal, badYears});
    const CliRun run = tool({kApp, QStringLiteral("--kind"), QStringLiteral("7"), book});
    EXPECT_EQ(run.status, ExitStatus::Refused);
    // Row numbers count the captions as row 1, so the data rows are 2 to 4. Row 3 gets two
    // findings: first the column's type check, then the field message that text files also
    // produce, as row 4's does.
    EXPECT_EQ(run.out,
              QStringLiteral("3\tColumna \"Importe neto gravado total\": \"cuatrocientos\" no es un número\n"
                             "3\tEl campo Importe Neto Gravado Total en $ no es numérico\n"
                             "4\tLos Años de amort. con beneficio no es numérico\n"));
    EXPECT_EQ(count(QStringLiteral("Rubro7Det")), 0);

    // Naming a sheet the workbook lacks is refused.
    const CliRun sheet = tool({kApp, QStringLiteral("--kind"), QStringLiteral("7"), book,
                               QStringLiteral("--sheet"), QStringLiteral("Ventas")});
    EXPECT_EQ(sheet.status, ExitStatus::Refused);
    EXPECT_TRUE(sheet.err.contains(QStringLiteral("no tiene una hoja llamada \"Ventas\"")))
        << sheet.err.toStdString();
}

}  // namespace
