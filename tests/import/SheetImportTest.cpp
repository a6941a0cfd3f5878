/*
 * Tests spreadsheet and CSV import of vouchers, dispatches and deposits by comparing it with the
 * fixed-width import, on top of ImportFixture's database and import helpers. Each test first
 * writes its input files into the fixture's folder, either as a workbook built from a caption row
 * and typed rows or as raw bytes. It then runs the import and checks the stored header and item
 * rows, the findings with their sheet rows, or the refusal message. The main comparison imports
 * fixed-width records once to get the expected rows, then empties both tables before each file
 * case so every case is judged on its own rows. Two plain tests call the CSV and workbook readers
 * directly on bytes.
 */
#include "import/CsvReader.h"
#include "import/ImportFixture.h"
#include "import/ImportTemplate.h"
#include "import/SheetColumns.h"
#include "import/SheetRecords.h"
#include "import/WorkbookReader.h"
#include "storage/Statement.h"
#include "support/TestWorkbook.h"

#include <QFile>

namespace {

using Status = ImportEngine::RunResult::Status;
using namespace ImportSamples;

// Gives the kind's captions in SheetColumns order, so a header row built from them matches exactly
// what the import looks for.
QStringList captions(ImportKind kind) {
    QStringList all;
    for (const SheetField& field : SheetColumns::of(kind))
        all << field.caption;
    return all;
}

// Wraps each string as a text cell, so header rows are written as text rather than typed values.
QVariantList texts(const QStringList& values) {
    QVariantList cells;
    for (const QString& value : values)
        cells << value;
    return cells;
}

// The voucher of ImportSamples::voucher() as an office suite keeps it once typed in: the codes turned into
// numbers without their zeros, the date a date cell, amounts and rates as numbers.
QVariantList typedVoucher() {
    // Sixteen cells in field order, so index i holds field i + 1: tests below edit index 3 for the
    // number, 7 for the description and 10 for the net total.
    return {1.0,           QDate(2020, 3, 10),
            1.0,           123.0,
            30712345671.0, QStringLiteral("ACME SA"),
            1.0,           QStringLiteral("TORNO CNC"),
            84581100.0,    QStringLiteral("AR"),
            1000.0,        1000.0,
            10.0,          20.0,
            10.0,          5.0};
}

// Adds file-writing helpers to ImportFixture; every file goes into the fixture's files folder, so
// all paths stay under one temporary location.
class SheetImportTest : public ImportFixture {
  protected:
    QString path(const QString& name) { return QDir(files.path()).filePath(name); }

    // Writes the captions on sheet row 0 and data row r on sheet row r + 1, so in a finding's
    // numbering the first data row is row 2. The path is returned even if closing failed, leaving
    // the EXPECT to report it.
    QString workbook(const QString& name, const QList<QVariantList>& rows, const QStringList& heads) {
        TestWorkbook book(path(name));
        book.row(0, texts(heads));
        for (int r = 0; r < rows.size(); ++r)
            book.row(r + 1, rows.at(r));
        EXPECT_TRUE(book.close());
        return path(name);
    }

    // Writes the bytes with no encoding step, so a test controls BOMs, separators and encodings
    // exactly; the QFile closes when it leaves scope, before the caller reads the file.
    QString bytes(const QString& name, const QByteArray& content) {
        QFile out(path(name));
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(content);
        return path(name);
    }

    // Every stored header and item of the application, in a fixed order.
    QList<QVariantList> stored() {
        QList<QVariantList> all;
        // Headers come first, then items, each ordered by voucher type and number, with items also
        // ordered by description, so two runs that store the same rows in another order still
        // compare equal.
        for (const char* sql :
             {"SELECT * FROM Rubro7Cab ORDER BY TipoComprobante, NroComprobante",
              "SELECT * FROM Rubro7Det ORDER BY TipoComprobante, NroComprobante, Descripcion"}) {
            Statement rows = db->prepare(QString::fromLatin1(sql));
            while (rows.next()) {
                QVariantList row;
                // Every column is taken, so a difference in any stored value fails the comparison,
                // not only a difference in the key.
                for (int c = 0; c < rows.columnCount(); ++c)
                    row << rows.value(c);
                all << row;
            }
        }
        return all;
    }
};

// A typed workbook, a CSV file of either convention and the template's own example row store exactly what
// the same records store from a fixed-width file.
TEST_F(SheetImportTest, WorkbooksAndCsvStoreWhatTheFixedWidthFileStores) {
    // Changes the description (field 8) and the number (field 4) of the sample, so the fixed-width
    // run stores two headers and two items, the four rows checked below.
    const QStringList second = with(with(voucher(), 8, "FRESADORA"), 4, "00000000000000000124");
    ASSERT_EQ(import(ImportKind::Vouchers,
                     file({line(ImportKind::Vouchers, voucher()), line(ImportKind::Vouchers, second)}))
                  .status,
              Status::Imported);
    // The rows stored from the fixed-width file become the reference that every sheet case must
    // reproduce exactly.
    const QList<QVariantList> expected = stored();
    ASSERT_EQ(expected.size(), 4);

    // The same second voucher in typed form: description at index 7 and number 124 at index 3,
    // matching the fixed-width edits of fields 8 and 4.
    QVariantList typedSecond = typedVoucher();
    typedSecond[7] = QStringLiteral("FRESADORA");
    typedSecond[3] = 124.0;
    QList<QVariantList> rows = {typedVoucher(), typedSecond};
    // Columns in another order, captions in another case and without accents, a formula's cached value.
    QStringList heads = captions(ImportKind::Vouchers);
    // The caption of field 6 in upper case and without accents, which the import still has to
    // match.
    heads[5] = QStringLiteral("APELLIDO Y NOMBRE O DENOMINACION DEL EMISOR");
    // Moves the first column to the end in the captions and in every row, so the values reach the
    // right fields only if columns are matched by caption, not by position.
    heads.move(0, 15);
    for (QVariantList& row : rows)
        row.move(0, 15);
    {
        // The first sheet holds something else, so this file imports the vouchers only when the
        // case's sheet name selects Compras.
        TestWorkbook book(path(QStringLiteral("datos.bin")));
        book.sheet(QStringLiteral("Otra")).row(0, {QStringLiteral("nada")});
        book.sheet(QStringLiteral("Compras")).row(0, texts(heads)).row(1, rows.at(0)).row(2, rows.at(1));
        // The cached 1000 equals the typed value it replaces, so the stored rows match only if the
        // reader takes the cached result rather than the formula text.
        book.formula(2, 10, "=K2", 1000);  // the total of the second row, from the first's
        ASSERT_TRUE(book.close());
    }
    // A header after a BOM with commas; the two data rows mix date styles, zero-padded codes,
    // quoted and unquoted text, point decimals and a trailing blank line, all of which must give
    // the same values as the typed workbook.
    const QString csvPoint =
        bytes(QStringLiteral("puntos.csv"),
              "\xEF\xBB\xBF" + captions(ImportKind::Vouchers).join(u',').toUtf8() +
                  "\r\n1,10/03/2020,1,123,30712345671,\"ACME SA\",1,TORNO CNC,84581100,AR,"
                  "1000,1000.00,10,20,10,5\r\n"
                  "01,2020-03-10,0001,124,30712345671,ACME SA,1,FRESADORA,84581100,AR,"
                  "1000.00,1000,10.00,20,10,05\n\n");
    // Captions encoded as Windows-1252 and joined with semicolons; amounts use a comma decimal and
    // a point for thousands, as in 1.000,00 for 1000, and the final line of empty fields must not
    // count as a record.
    const QString csvComma = bytes(
        QStringLiteral("comas.txt"),
        Windows1252::encode(captions(ImportKind::Vouchers).join(u';')) +
            "\n01;10/03/2020;1;123;30712345671;ACME SA;1;TORNO CNC;84581100;AR;1.000,00;1000;10;20,00;10;5\n"
            "01;10/03/2020;1;124;30712345671;ACME SA;1;FRESADORA;84581100;AR;1000;1.000;10;20;10;5\n;;;\n");

    const struct {
        const char* name;
        QString file;
        QString sheet;
    } cases[] = {
        {"a workbook's named sheet", path(QStringLiteral("datos.bin")), QStringLiteral("Compras")},
        {"UTF-8 CSV with commas", csvPoint, {}},
        {"Windows-1252 CSV with semicolons", csvComma, {}},
        // Date cells, a formula's cached value and repeated empty rows at the end, as an office suite saves
        // them.
        {"an OpenDocument spreadsheet",
         QStringLiteral(LEY_SOURCE_DIR "/tests/fixtures/import/comprobantes.ods"),
         {}},
    };
    // Both tables are emptied before each case, so every case is compared on its own stored rows
    // and not on what an earlier case left.
    for (const auto& c : cases) {
        ASSERT_TRUE(db->run(QStringLiteral("DELETE FROM Rubro7Det")));
        ASSERT_TRUE(db->run(QStringLiteral("DELETE FROM Rubro7Cab")));
        // Only the workbook case names a sheet; the other cases pass an empty sheet name.
        const ImportEngine::RunResult outcome =
            ImportService::importFile(*db, context, settings, ImportKind::Vouchers,
                                      design(ImportKind::Vouchers), c.file, {}, {}, c.sheet);
        EXPECT_EQ(outcome.status, Status::Imported)
            << c.name << ": " << outcome.message.toStdString() << findingTexts().join(u'\n').toStdString();
        EXPECT_EQ(outcome.records, 2) << c.name;
        EXPECT_EQ(stored(), expected) << c.name;
    }
}

// Writes each kind's template, checks that it reads back under that kind's sheet name and imports
// its single example row; the tables are not emptied between kinds, so three item rows are left at
// the end.
TEST_F(SheetImportTest, TheTemplatesExampleRowImportsForEveryKind) {
    for (const ImportKind kind : {ImportKind::Vouchers, ImportKind::Dispatches, ImportKind::Deposits}) {
        const QString book = path(ImportTemplate::fileName(kind));
        ASSERT_TRUE(ImportTemplate::write(kind, book).ok());
        const SheetRead read = SheetRecords::load(book);
        ASSERT_TRUE(read.grid) << read.refusal.toStdString();
        EXPECT_EQ(read.grid->sheetName, ImportTemplate::sheetName(kind));
        const ImportEngine::RunResult outcome = import(kind, book);
        EXPECT_EQ(outcome.status, Status::Imported) << ImportKindRules::of(kind).code.toStdString() << ": "
                                                    << findingTexts().join(u'\n').toStdString();
        EXPECT_EQ(outcome.records, 1);
    }
    EXPECT_EQ(count(QStringLiteral("Rubro7Det")), 3);
}

// Every fault of a workbook is listed with the sheet's row and the column's caption, and nothing is stored.
TEST_F(SheetImportTest, AFaultyWorkbookListsEveryFaultAndStoresNothing) {
    // A valid first import gives stored rows that the faulty workbook must leave untouched.
    ASSERT_EQ(import(ImportKind::Vouchers, file({line(ImportKind::Vouchers, voucher())})).status,
              Status::Imported);
    const QList<QVariantList> before = stored();
    QVariantList textAmount = typedVoucher();
    textAmount[10] = QStringLiteral("mil pesos");
    QVariantList badDate = typedVoucher();
    badDate[1] = QStringLiteral("ayer");
    badDate[3] = 124.0;
    QVariantList badPoint = typedVoucher();
    badPoint[2] = QStringLiteral("A1");
    badPoint[3] = 125.0;
    // Sheet rows: 1 captions, 2 valid, 3 text amount, 4 empty, 5 bad date, 6 bad point of sale,
    // then two empty rows; findings carry these sheet row numbers.
    const QString book =
        workbook(QStringLiteral("errores.xlsx"), {typedVoucher(), textAmount, {}, badDate, badPoint, {}, {}},
                 captions(ImportKind::Vouchers));
    EXPECT_EQ(import(ImportKind::Vouchers, book).status, Status::Findings);
    const QList<Finding> found = findings();
    const QList<Finding> mine = {
        {3, QStringLiteral("Columna \"Importe neto gravado total\": \"mil pesos\" no es un número")},
        {5, QStringLiteral("Columna \"Fecha del comprobante\": \"ayer\" no es una fecha dd/mm/aaaa")},
    };
    for (const Finding& f : mine)
        EXPECT_TRUE(found.contains(f)) << f.record << " " << f.text.toStdString();
    // The record checks' own findings carry the sheet's rows too; the empty row 4 is no record.
    EXPECT_TRUE(found.contains(Finding{6, QStringLiteral("El campo Punto de Venta no es numérico")}));
    // No finding may point at the valid row 2 or at the empty rows 4, 7 and 8.
    for (const Finding& f : found)
        EXPECT_TRUE(f.record == 3 || f.record == 5 || f.record == 6)
            << f.record << " " << f.text.toStdString();
    // A run with findings stores nothing, so the rows from the first import are unchanged.
    EXPECT_EQ(stored(), before);
}

TEST_F(SheetImportTest, AMissingColumnIsOneFindingOfTheCaptionRow) {
    // Drops the fifth caption, the service name, so the nine-cell row lines up with the remaining
    // captions.
    QStringList heads = captions(ImportKind::Deposits);
    heads.removeAt(4);
    QVariantList row = {QDate(2020, 4, 1), 123.0, 300.5, 1.0, 300.5, 10.0, 20.0, 10.0, 5.0};
    EXPECT_EQ(import(ImportKind::Deposits, workbook(QStringLiteral("servicios.xlsx"), {row}, heads)).status,
              Status::Findings);
    // Exactly one finding, on sheet row 1 where the captions are, and none for the data row.
    EXPECT_EQ(
        findings(),
        QList<Finding>({{1, QStringLiteral("Falta la columna \"Nombre o descripción del servicio\"")}}));
    EXPECT_EQ(count(QStringLiteral("Rubro7Det")), 0);
}

// Files the import refuses as a whole, with a message and nothing stored.
TEST_F(SheetImportTest, UnreadableWorkbooksAreRefused) {
    const QStringList heads = captions(ImportKind::Vouchers);
    const QString good = workbook(QStringLiteral("bueno.xlsx"), {typedVoucher()}, heads);
    // The bytes of a valid workbook, cut in half below to make the damaged case.
    QFile whole(good);
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray content = whole.readAll();
    {
        TestWorkbook merged(path(QStringLiteral("combinadas.xlsx")));
        // merge(2, 0, 3, 1) covers rows 2 to 3 and columns 0 to 1 counted from zero, which the
        // message reports as A3:B4.
        merged.row(0, texts(heads)).row(1, typedVoucher()).merge(2, 0, 3, 1);
        ASSERT_TRUE(merged.close());
    }
    {
        TestWorkbook empty(path(QStringLiteral("vacia.xlsx")));
        // A sheet with no cells, named with an accent that must appear unchanged in the message.
        empty.sheet(QStringLiteral("Vacía"));
        ASSERT_TRUE(empty.close());
    }
    const struct {
        const char* name;
        QString file;
        QString sheet;
        const char* message;
    } cases[] = {
        {"damaged",
         bytes(QStringLiteral("danado.xlsx"), content.left(content.size() / 2)),
         {},
         "está dañado"},
        {"password-protected",
         bytes(QStringLiteral("clave.xlsx"),
               QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(504, 0)),
         {},
         "protegido con contraseña"},
        {"merged cells", path(QStringLiteral("combinadas.xlsx")), {}, "celdas combinadas (A3:B4)"},
        {"an empty sheet", path(QStringLiteral("vacia.xlsx")), {}, "La hoja \"Vacía\" está vacía"},
        {"a missing sheet", good, QStringLiteral("Ventas"), "no tiene una hoja llamada \"Ventas\""},
        {"captions alone",
         workbook(QStringLiteral("titulos.xlsx"), {{}, {}}, heads),
         {},
         "no tiene filas debajo de los títulos"},
    };
    for (const auto& c : cases) {
        const ImportEngine::RunResult outcome =
            ImportService::importFile(*db, context, settings, ImportKind::Vouchers,
                                      design(ImportKind::Vouchers), c.file, {}, {}, c.sheet);
        // Every case is refused as a whole with a file-format reason, not turned into record
        // findings, and no item is stored.
        EXPECT_EQ(outcome.reason, ImportEngine::RunResult::Reason::FileFormat) << c.name;
        EXPECT_TRUE(outcome.message.contains(QString::fromUtf8(c.message)))
            << c.name << ": " << outcome.message.toStdString();
        EXPECT_EQ(count(QStringLiteral("Rubro7Det")), 0) << c.name;
    }
}

TEST_F(SheetImportTest, TheFormatComesFromTheContentNotTheName) {
    const QString book =
        workbook(QStringLiteral("libro.txt"), {typedVoucher()}, captions(ImportKind::Vouchers));
    const QString csv = bytes(QStringLiteral("datos.dat"), "Tipo de comprobante;Punto de venta\r\n1;2\r\n");
    const QString fixed = file({line(ImportKind::Vouchers, voucher())}, QStringLiteral("fijo.csv"));
    // isSheet judges by content: a workbook named .txt and a semicolon file named .dat are sheets,
    // and a fixed-width file named .csv is not.
    EXPECT_TRUE(SheetRecords::isSheet(book, ImportKind::Vouchers));
    EXPECT_TRUE(SheetRecords::isSheet(csv, ImportKind::Vouchers));
    EXPECT_FALSE(SheetRecords::isSheet(fixed, ImportKind::Vouchers));
    // The same CSV is not a sheet for deposits, so the answer also depends on the kind and not on
    // the file alone.
    EXPECT_FALSE(SheetRecords::isSheet(csv, ImportKind::Deposits));

    // The whole run takes a workbook whatever its name, and still refuses a fixed-width file not named .txt.
    ImportService::Request request;
    request.kind = ImportKind::Vouchers;
    request.path = book;
    const Outcome<ImportService::Result> imported =
        ImportService::run(*db, context, settings, messages, request);
    ASSERT_TRUE(imported.ok()) << imported.message().toStdString();
    EXPECT_EQ(imported->status, Status::Imported);
    request.path = fixed;
    EXPECT_TRUE(ImportService::run(*db, context, settings, messages, request).refused());
}

TEST(CsvReader, TellsSeparatorsAndEncodings) {
    // Each case gives the bytes, the decimal separator the reader should infer and the expected
    // text grid; quoted fields may hold separators, doubled quotes and line breaks.
    const struct {
        const char* name;
        QByteArray content;
        QChar decimal;
        QList<QStringList> rows;
    } cases[] = {
        {"commas", "a,b\r\n1.5,\"x,\"\"y\"\"\"\n", u'.', {{"a", "b"}, {"1.5", "x,\"y\""}}},
        {"semicolons with a BOM",
         "\xEF\xBB\xBF"
         "a;b\n1,5;c",
         u',',
         {{"a", "b"}, {"1,5", "c"}}},
        {"Windows-1252",
         "Descripci\xF3n;b\r\n\xD1"
         "and\xFA;\r\n",
         u',',
         {{"Descripción", "b"}, {"Ñandú", ""}}},
        {"a quoted line break", "a,b\n\"x\ny\",z\r", u'.', {{"a", "b"}, {"x\ny", "z"}}},
    };
    for (const auto& c : cases) {
        // Reads from bytes with no file name, so the separator and the encoding are told from the
        // content alone.
        const SheetRead read = CsvReader::read(c.content);
        ASSERT_TRUE(read.grid) << c.name;
        // In these cases a comma separator goes with a point decimal and a semicolon with a comma
        // decimal.
        EXPECT_EQ(read.grid->textDecimal, c.decimal) << c.name;
        QList<QStringList> rows;
        for (const auto& row : read.grid->rows) {
            QStringList cells;
            for (const SheetCell& cell : row)
                cells << cell.text;
            rows << cells;
        }
        EXPECT_EQ(rows, c.rows) << c.name;
    }
}

// Writes one row of text, number, date and formula cells and checks that each comes back with its
// kind and value.
TEST(WorkbookReader, KeepsEachCellsTypeAndAFormulasCachedValue) {
    QTemporaryDir folder;
    const QString file = QDir(folder.path()).filePath(QStringLiteral("tipos.xlsx"));
    TestWorkbook book(file);
    book.row(0, {QStringLiteral("texto"), 1.25, QDate(2020, 2, 29)}).formula(0, 3, "=B1*2", 2.5);
    ASSERT_TRUE(book.close());
    QFile in(file);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const SheetRead read = WorkbookReader::read(in.readAll());
    ASSERT_TRUE(read.grid) << read.refusal.toStdString();
    const std::vector<SheetCell>& row = read.grid->rows.at(0);
    ASSERT_EQ(row.size(), 4u);
    EXPECT_EQ(row[0].text, QStringLiteral("texto"));
    EXPECT_EQ(row[1].number, 1.25);
    // A date comes back as a day count from the grid's origin, so adding the number to the origin
    // must give the typed date back.
    EXPECT_EQ(read.grid->origin.addDays(qint64(row[2].number)), QDate(2020, 2, 29));
    EXPECT_EQ(row[3].kind, SheetCell::Kind::Number);
    // The formula =B1*2 comes back as a number holding its cached 2.5, not as formula text.
    EXPECT_EQ(row[3].number, 2.5);
}

}  // namespace
