/*
 * Tests the export of listings to spreadsheet workbooks and CSV files. The fixture adds two
 * vouchers and two import error rows. sheetOf fills Rubro7 for the listing kind, produces the
 * report the way the preview does and turns it into an ExportSheet. written then saves that sheet
 * in a temporary folder. Each test reads the result back, either through XlsxContent or as raw CSV
 * bytes, and compares cell kinds, formats, totals, quoting and separators with what the database
 * holds. Standalone tests cover CSV field quoting, picking the format from the extension, failed
 * or stopped writes, and reference tables.
 */
#include "support/ListingFixture.h"
#include "support/XlsxContent.h"

#include "reports/ListingBuilder.h"
#include "reports/ListingExport.h"
#include "reports/ListingReport.h"
#include "reports/OperationListings.h"
#include "reports/QueriedTable.h"
#include "reports/ReportTemplate.h"
#include "storage/Statement.h"
#include "support/UnwritableFolder.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// Days since the spreadsheet epoch, as a workbook stores a date.
double serial(const QDate& date) {
    // Counts days from 30/12/1899, so that day is serial 0. For example, 10/02/2024 gives 45332,
    // the number a workbook stores for that date.
    return double(QDate(1899, 12, 30).daysTo(date));
}

// An unreadable or missing file yields an empty array, so the comparison fails instead of the test
// aborting.
QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class ListingExportTest : public ListingFixture {
  protected:
    // Each test starts from the base fixture's program folder and database, then adds the rows
    // shared by the export tests.
    void SetUp() override {
        ListingFixture::SetUp();
        // After a fatal failure in the base setup the database cannot be relied on, so nothing
        // more is inserted.
        if (HasFatalFailure())
            return;
        // Names and descriptions padded to their width, as an import stores them.
        addOperation(firstKey, QStringLiteral("1"), QStringLiteral("10022024"), QStringLiteral("0001"),
                     QStringLiteral("00000123"), QStringLiteral("Equipos SA").leftJustified(40),
                     {item(QStringLiteral("0001"), QStringLiteral("Caldera").leftJustified(60), 1234.5),
                      item(QStringLiteral("0002"), QStringLiteral("Bomba"), 100)},
                     30500010912);
        // The second voucher has date 00000000 and amount 0.1. It is the undated voucher that the
        // later tests expect first, shown as 00/00/0000.
        addOperation(firstKey, QStringLiteral("01"), QStringLiteral("00000000"), QStringLiteral("0002"),
                     QStringLiteral("00000009"), QStringLiteral("Montajes SRL"),
                     {item(QStringLiteral("0001"), QStringLiteral("Montaje"), 0.1)}, 20047130119);
        // Two error rows, registers 3 and 12. Their texts hold double quotes, a semicolon,
        // accents, a comma and a line break, which the CSV test expects to be quoted.
        ASSERT_TRUE(
            db->run(QStringLiteral("INSERT INTO Tbl_Errores (NREG_ERR, DESC_ERR) VALUES (?1, ?2), (?3, ?4)"),
                    {3, QString::fromUtf8("El campo \"Descripción\" está vacío; revíselo"), 12,
                     QString::fromUtf8("Línea partida\nen dos, con coma")}));
    }

    // The listing of kind `tipo` as the preview shows it, ready to export.
    ExportSheet sheetOf(const QString& tipo, const QString& cCuit = {}) {
        // Only the four operation listings read Rubro7, so it is filled for them first. A kind
        // with no OperationListing, such as the import error report "17", skips this step.
        if (const auto listado = listingOf(tipo)) {
            const Outcome<> filled = OperationListings::fillRubro7(*db, *listado, firstKey);
            EXPECT_TRUE(filled.ok()) << filled.message().toStdString();
        }
        // The report name "Prueba" later becomes the workbook's sheet name.
        const ProducedReport produced =
            ListingBuilder::produce({QStringLiteral("Prueba"), tipo, cCuit}, context, *db, settings);
        EXPECT_TRUE(produced.ok()) << produced.message().toStdString();
        // After a failure an empty sheet comes back, so later size assertions fail instead of
        // touching a missing value.
        if (!produced.ok())
            return {};
        const Outcome<ExportSheet> sheet =
            ListingExport::fromReport(*produced.value(), QStringLiteral("Prueba"));
        EXPECT_TRUE(sheet.ok()) << sheet.message().toStdString();
        // The EXPECTs above record each failure while still returning something the test can
        // inspect.
        return sheet.ok() ? sheet.value() : ExportSheet{};
    }

    // Maps a listing kind text to the OperationListing whose cTpro equals it. It returns nullopt
    // when none of the four matches.
    static std::optional<OperationListing> listingOf(const QString& tipo) {
        for (OperationListing listado : {OperationListing::Vouchers, OperationListing::Dispatches,
                                         OperationListing::Deposits, OperationListing::Secretariat})
            if (OperationListings::cTpro(listado) == tipo)
                return listado;
        // Kinds without an operation listing, such as "17", end up here.
        return std::nullopt;
    }

    // Writes into the fixture's temporary folder and returns the full path. formatOf is
    // dereferenced without a check, so name must end in a recognised extension such as .xlsx or
    // .csv. The comma default stands for a decimal-comma locale.
    QString written(const ExportSheet& sheet, const QString& name, QChar decimalPoint = QLatin1Char(',')) {
        const QString path = QDir(out.path()).filePath(name);
        const Outcome<> result =
            ListingExport::write(sheet, path, *ListingExport::formatOf(path), decimalPoint);
        // A failed write is recorded, but the path still comes back so the caller's read shows the
        // effect.
        EXPECT_TRUE(result.ok()) << result.message().toStdString();
        // Set LEY_EXPORT_DIR to keep a copy of every written file for a look in a spreadsheet.
        if (const QString keep = qEnvironmentVariable("LEY_EXPORT_DIR"); !keep.isEmpty()) {
            const QString copy = QDir(keep).filePath(name);
            // QFile::copy does not replace an existing file, so an earlier copy is removed first.
            QFile::remove(copy);
            QFile::copy(path, copy);
        }
        return path;
    }

    // Holds every file the fixture writes and is deleted with the fixture.
    QTemporaryDir out;
};

// Every cell of the voucher listing's workbook against ConsultaRubro7: numbers as numbers with their format,
// dd/mm/yyyy dates as dates (00/00/0000 stays text), CUITs and codes as text with their leading zeros, texts
// without the blanks that pad them.
TEST_F(ListingExportTest, WorkbookHoldsTheStoredValuesTypedAsStored) {
    // Kind "7" is the voucher listing.
    const ExportSheet sheet = sheetOf(QStringLiteral("7"));
    const XlsxContent book = XlsxContent::load(written(sheet, QStringLiteral("comprobantes.xlsx")));
    ASSERT_TRUE(book.read);
    EXPECT_EQ(book.sheetName, QStringLiteral("Prueba"));

    // The header lines come first, without page numbers; then a blank row and the frozen captions.
    EXPECT_TRUE(book.at(0, 0).text.contains(QStringLiteral("CUIT INFORMANTE: 20-12345678-6")))
        << book.at(0, 0).text.toStdString();
    // Rows 0 to N-1 hold the N header lines, row N is blank, and captions is the index of the
    // caption row. With 3 header lines, the captions sit in row 4 and data starts in row 5.
    const int captions = int(sheet.headerLines.size()) + 1;
    // The frozen rows cover the header lines, the blank row and the caption row.
    EXPECT_EQ(book.frozenRows, captions + 1);
    for (int r = 0; r < captions; ++r)
        EXPECT_FALSE(book.at(r, 0).text.contains(QStringLiteral("Página"))) << r;
    EXPECT_EQ(book.at(captions, 0).text, QStringLiteral("Tipo"));
    // Captions are the printed column titles, not the database field names queried below.
    EXPECT_EQ(book.at(captions, 8).text, QString::fromUtf8("Descripción del bien"));

    // Database fields in the order of the exported columns. Index c of the query matches column c
    // of the workbook. The first name is quoted because it holds a blank.
    const QStringList columns = {"\"Tipo Comprobante\"",
                                 "Fecha_Comprobante",
                                 "Nro_Comprobante",
                                 "Cuit_Emisor",
                                 "Denominacion_Emisor",
                                 "ImpNetototal",
                                 "Item",
                                 "TmpNCM",
                                 "Descripcion",
                                 "Identificacion",
                                 "Pais",
                                 "ImporteNeto",
                                 "TasaSinBene",
                                 "CuotaSinBene",
                                 "TasaConBene",
                                 "CuotaConBene",
                                 "VidaUtil",
                                 "AnioAmorti",
                                 "BeneficioSoli"};
    // Without equal sizes the pairing of query fields and workbook columns by index would not
    // hold.
    ASSERT_EQ(sheet.columns.size(), columns.size());
    auto stmt = db->prepare(QStringLiteral("SELECT %1 FROM ConsultaRubro7").arg(columns.join(',')));
    static const QRegularExpression trailingBlanks(QStringLiteral(" +$"));
    // The first data row sits right under the captions.
    int row = captions + 1;
    // Per-column sums of the numeric values, compared later with the totals formulas' cached
    // results.
    QList<double> sums(columns.size(), 0.0);
    while (stmt.next()) {
        for (int c = 0; c < columns.size(); ++c) {
            const QVariant stored = stmt.value(c);
            const XlsxContent::Cell cell = book.at(row, c);
            const std::string where = QStringLiteral("%1 row %2").arg(columns.at(c)).arg(row).toStdString();
            // This only parses for real dd/MM/yyyy texts. 00/00/0000 is invalid, so the undated
            // voucher falls to the text branch.
            const QDate date = QDate::fromString(stored.toString(), QStringLiteral("dd/MM/yyyy"));
            // Only numeric database values must arrive as number cells.
            if (stored.typeId() == QMetaType::Double) {
                EXPECT_EQ(cell.kind, XlsxContent::Cell::Kind::Number) << where;
                EXPECT_DOUBLE_EQ(cell.value, stored.toDouble()) << where;
                sums[c] += stored.toDouble();
            } else if (c == 1 && date.isValid()) {
                EXPECT_EQ(cell.kind, XlsxContent::Cell::Kind::Number) << where;
                // The date cell holds the day serial, for example 45332 for 10/02/2024, shown
                // through a dd/mm/yyyy format.
                EXPECT_EQ(cell.value, serial(date)) << where;
                EXPECT_EQ(cell.format, QStringLiteral("dd/mm/yyyy")) << where;
            } else {
                // A text of blanks only leaves its cell empty.
                const QString text = QString(stored.toString()).remove(trailingBlanks);
                EXPECT_EQ(cell.text, text) << where;
                // The kind is checked only for non-empty texts, since an empty cell has no stored
                // text.
                if (!text.isEmpty()) {
                    EXPECT_EQ(cell.kind, XlsxContent::Cell::Kind::Text) << where;
                }
            }
        }
        // Moves to the next workbook row for the next record.
        ++row;
    }
    // Three data rows: two items of the first voucher and one of the second. The loop therefore
    // ends at captions + 4, which is the totals row.
    ASSERT_EQ(row, captions + 4);
    // Spot checks of what the comparison above takes from the database; the undated voucher sorts first.
    const int undated = captions + 1;
    // The row of the first voucher's first item, "Caldera".
    const int caldera = captions + 2;
    EXPECT_EQ(book.at(undated, 1).text, QStringLiteral("00/00/0000"));
    // The voucher was stored with type "1", yet this cell holds "01".
    EXPECT_EQ(book.at(caldera, 0).text, QStringLiteral("01"));
    // The stored CUIT 30500010912 is shown with its dashes, as text.
    EXPECT_EQ(book.at(caldera, 3).text, QStringLiteral("30-50001091-2"));
    EXPECT_EQ(book.at(caldera, 6).text, QStringLiteral("0001"));
    EXPECT_EQ(book.at(caldera, 4).text, QStringLiteral("Equipos SA"));
    EXPECT_EQ(book.at(caldera, 8).text, QStringLiteral("Caldera"));
    EXPECT_EQ(book.at(caldera, 11).format, QStringLiteral("#,##0.00"));
    EXPECT_EQ(book.at(caldera, 12).format, QStringLiteral("#,##0.00"));
    EXPECT_EQ(book.at(caldera, 16).format, QStringLiteral("#,##0"));
    // The CUIT column uses the text format "@", so a spreadsheet keeps it as written.
    EXPECT_EQ(book.at(caldera, 3).format, QStringLiteral("@"));

    // The totals row sums the columns the printed listing totals, with formulas over the data rows.
    EXPECT_EQ(book.at(row, 0).text, QStringLiteral("Totales"));
    // Only the four amount columns of the printed listing's totals hold formulas. Every other cell
    // of the row must not.
    for (int c = 0; c < columns.size(); ++c) {
        const XlsxContent::Cell cell = book.at(row, c);
        const bool summed =
            QStringList{"ImporteNeto", "CuotaSinBene", "CuotaConBene", "BeneficioSoli"}.contains(
                columns.at(c));
        EXPECT_EQ(cell.kind == XlsxContent::Cell::Kind::Formula, summed) << columns.at(c).toStdString();
        if (!summed)
            continue;
        // reference(0, c) is the cell in the first row, for example "L1" for c = 11. Dropping the
        // last character leaves the column letter.
        const QString letter = XlsxContent::reference(0, c).chopped(1);
        // Workbook rows are numbered from 1. The data rows are captions+1 to captions+3 counting
        // from 0, so the range runs from captions+2 to row.
        EXPECT_EQ(cell.text, QStringLiteral("SUM(%1%2:%1%3)").arg(letter).arg(captions + 2).arg(row));
        // The formula's cached value must equal the sum of the stored values.
        EXPECT_NEAR(cell.value, sums.at(c), 1e-9);
    }

    // Widths follow the content: the description is wider than the one-letter identification.
    EXPECT_GT(book.widths.value(9), book.widths.value(10));
    // "30-50001091-2" is 13 characters, so this column must be at least that wide.
    EXPECT_GE(book.widths.value(4), QStringLiteral("30-50001091-2").size());
}

// For each listing kind, the exported captions must match the template's table captions, in the
// same order.
TEST_F(ListingExportTest, EveryListingExportsTheColumnsItPrints) {
    struct Case {
        const char* tipo;
        const char* cCuit;
        int rows;
    };
    // The fixture holds vouchers only: the dispatch and service listings have their columns and no rows.
    for (const Case& c : {Case{"7", "", 3}, Case{"766", "", 0}, Case{"767", "", 0}, Case{"777", "", 3},
                          Case{"17", "/datos/compras.txt", 2}}) {
        // "7" and "777" show the three fixture items, "766" and "767" show none, and "17" shows
        // the two error rows. Only "17" takes a file path as cCuit.
        const QString tipo = QString::fromLatin1(c.tipo);
        const ExportSheet sheet = sheetOf(tipo, QString::fromLatin1(c.cCuit));
        // The template is loaded from the fixture's program folder under the name kindOf gives for
        // the kind.
        const Outcome<ReportTemplate> report =
            ReportTemplate::load(folder.path(), ListingBuilder::kindOf(tipo)->templateName);
        // listing() is empty for templates without a row table, and the comparison below needs
        // one.
        ASSERT_TRUE(report.ok() && report->listing()) << c.tipo << report.message().toStdString();
        QStringList printed;
        for (const ListingTable::Column& column : report->listing()->columns)
            printed << column.caption;
        QStringList exported;
        for (const ExportSheet::Column& column : sheet.columns)
            exported << column.caption;
        // Comparing the lists checks both the set of columns and their order.
        EXPECT_EQ(exported, printed) << c.tipo;
        EXPECT_EQ(sheet.rows.size(), c.rows) << c.tipo;
        // Every kind exports at least one header line.
        EXPECT_FALSE(sheet.headerLines.isEmpty()) << c.tipo;
    }
}

// An imported voucher's number is stored with 20 digits and prints as a typed one; a dispatch's items print
// their own numbers, which the item keeps in its point-of-sale column.
TEST_F(ListingExportTest, ListingsPrintNumbersAsTheScreensShowThem) {
    // A third voucher whose number has 20 digits. The "7" listing is expected to show it as
    // 0003-00012345.
    addOperation(firstKey, QStringLiteral("01"), QStringLiteral("11022024"), QStringLiteral("0003"),
                 QStringLiteral("00000000000000012345"), QStringLiteral("Importado SA"),
                 {item(QStringLiteral("0000"), QStringLiteral("Torno"), 50)});
    // A dispatch, type "66", numbered by its 16-character identifier. Each item carries its own
    // point of sale, "0001" and "0002", which the "766" listing shows in its item column.
    addOperation(firstKey, QStringLiteral("66"), QStringLiteral("01032024"), QStringLiteral("0000"),
                 QStringLiteral("24001IC04000123A"), QStringLiteral("Aduana"),
                 {item(QStringLiteral("0000"), QStringLiteral("Reactor"), 20000, QStringLiteral("0001"),
                       QStringLiteral("84198999900R")),
                  item(QStringLiteral("0000"), QStringLiteral("Caldera"), 100, QStringLiteral("0002"),
                       QStringLiteral("84021900000K"))});
    struct Case {
        const char* tipo;
        const char* caption;
        QStringList values;
    };
    // "7" joins the point of sale and the last eight digits of the number. "777" shows only the
    // number and also lists the dispatch's two items under their identifier.
    const QList<Case> cases = {
        {"7", "Comprobante", {"0001-00000123", "0001-00000123", "0002-00000009", "0003-00012345"}},
        {"777",
         "Comprobante",
         {"00000123", "00000123", "00000009", "00012345", "24001IC04000123A", "24001IC04000123A"}},
        {"766", "Despacho", {"24001IC04000123A", "24001IC04000123A"}},
        {"766", "Ítem", {"0001", "0002"}},
    };
    // Each case looks up its column by caption and gathers that column's text across all rows.
    for (const Case& c : cases) {
        const ExportSheet sheet = sheetOf(QString::fromLatin1(c.tipo));
        // -1 means no column has this caption. When several match, the last one is used.
        qsizetype column = -1;
        for (qsizetype i = 0; i < sheet.columns.size(); ++i)
            if (sheet.columns.at(i).caption == QString::fromUtf8(c.caption))
                column = i;
        ASSERT_GE(column, 0) << c.tipo << " " << c.caption;
        QStringList printed;
        for (const QVariantList& row : sheet.rows)
            printed << row.at(column).toString();
        // Both lists are sorted because only the values matter here, not the row order.
        printed.sort();
        QStringList expected = c.values;
        expected.sort();
        EXPECT_EQ(printed, expected) << c.tipo << " " << c.caption;
    }
}

// The import error report keeps quotes, semicolons, accents and line breaks: the CSV quotes those fields,
// and the separator follows the decimal separator.
TEST_F(ListingExportTest, CsvQuotesWhatNeedsItAndFollowsTheDecimalSeparator) {
    // The import error report takes the imported file's path, which must appear in its header
    // lines.
    const ExportSheet errores = sheetOf(QStringLiteral("17"), QStringLiteral("/datos/compras.txt"));
    ASSERT_EQ(errores.columns.size(), 2);
    // The register column is exported as a number.
    EXPECT_EQ(errores.columns.at(0).type, ExportSheet::Type::Number);
    EXPECT_TRUE(errores.headerLines.join('\n').contains(QStringLiteral("/datos/compras.txt")));
    struct Case {
        char decimalPoint;
        QString expected;
    };
    // With a decimal comma the separator is ';', and with a point it is ','. Inner quotes are
    // doubled, and any field with a separator, quote or line break is quoted. Lines end in CRLF.
    const QList<Case> cases = {
        {',', QString::fromUtf8("Registro;Descripción del error\r\n"
                                "3;\"El campo \"\"Descripción\"\" está vacío; revíselo\"\r\n"
                                "12;\"Línea partida\nen dos, con coma\"\r\n")},
        {'.', QString::fromUtf8("Registro,Descripción del error\r\n"
                                "3,\"El campo \"\"Descripción\"\" está vacío; revíselo\"\r\n"
                                "12,\"Línea partida\nen dos, con coma\"\r\n")},
    };
    for (const Case& c : cases) {
        const QString path = written(errores, QStringLiteral("errores.csv"), QLatin1Char(c.decimalPoint));
        const QByteArray bytes = bytesOf(path);
        // The file starts with the UTF-8 byte order mark, and the rest is compared as text.
        EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF")) << c.decimalPoint;
        EXPECT_EQ(QString::fromUtf8(bytes.mid(3)), c.expected) << c.decimalPoint;
    }

    // Amounts with two decimals and the user's decimal separator, no grouping; dates as printed.
    const ExportSheet comprobantes = sheetOf(QStringLiteral("7"));
    // The voucher CSV is written once per decimal separator, each time replacing the previous
    // file.
    for (const char decimalPoint : {',', '.'}) {
        const QStringList lines =
            QString::fromUtf8(
                bytesOf(written(comprobantes, QStringLiteral("comprobantes.csv"), QLatin1Char(decimalPoint))))
                .split(QStringLiteral("\r\n"));
        ASSERT_GE(lines.size(), 3);
        const QChar separator = decimalPoint == ',' ? QLatin1Char(';') : QLatin1Char(',');
        const QStringList caldera = lines.at(2).split(separator);  // after the undated voucher
        // All 19 fields must split cleanly, so no field here contains the separator.
        ASSERT_EQ(caldera.size(), 19) << lines.at(2).toStdString();
        EXPECT_EQ(caldera.at(1), QStringLiteral("10/02/2024"));
        EXPECT_EQ(caldera.at(3), QStringLiteral("30-50001091-2"));
        EXPECT_EQ(caldera.at(4), QStringLiteral("Equipos SA"));
        EXPECT_EQ(caldera.at(8), QStringLiteral("Caldera"));
        // 1234.5 is written with two decimals and no grouping: "1234,50" with a comma and
        // "1234.50" with a point.
        EXPECT_EQ(caldera.at(11),
                  decimalPoint == ',' ? QStringLiteral("1234,50") : QStringLiteral("1234.50"));
        // This column shows no decimals, so its value is written as a whole number.
        EXPECT_EQ(caldera.at(16), QStringLiteral("10"));
    }
}

TEST(ListingExportCsv, FieldsAreQuotedOnlyWhenTheyMustBe) {
    struct Case {
        const char* text;
        char separator;
        const char* expected;
    };
    // A field is quoted only when it holds the separator, a double quote, LF or CR. "1.234,50" is
    // quoted with ',' but not with ';', and an empty text stays empty.
    for (const Case& c :
         {Case{"Caldera", ';', "Caldera"}, Case{"1.234,50", ';', "1.234,50"},
          Case{"1.234,50", ',', "\"1.234,50\""}, Case{"a;b", ';', "\"a;b\""}, Case{"a;b", ',', "a;b"},
          Case{"dice \"hola\"", ';', "\"dice \"\"hola\"\"\""}, Case{"dos\nlíneas", ';', "\"dos\nlíneas\""},
          Case{"retorno\r", ',', "\"retorno\r\""}, Case{"", ';', ""}})
        EXPECT_EQ(ListingExport::csvField(QString::fromUtf8(c.text), QLatin1Char(c.separator)),
                  QString::fromUtf8(c.expected))
            << c.text;
    // The CSV separator is always the character that is not the decimal separator.
    EXPECT_EQ(ListingExport::csvSeparator(QLatin1Char(',')), QLatin1Char(';'));
    EXPECT_EQ(ListingExport::csvSeparator(QLatin1Char('.')), QLatin1Char(','));
    // The extension is matched case-insensitively. Unknown extensions yield nullopt.
    EXPECT_EQ(ListingExport::formatOf(QStringLiteral("/x/Listado.XLSX")), ExportFormat::Xlsx);
    EXPECT_EQ(ListingExport::formatOf(QStringLiteral("listado.csv")), ExportFormat::Csv);
    EXPECT_EQ(ListingExport::formatOf(QStringLiteral("listado.pdf")), std::nullopt);
}

// A sheet with a text code column and a two-decimal amount column. Row 7, for example, holds
// "00007" and 10.5.
ExportSheet bigSheet(int rows) {
    ExportSheet sheet;
    sheet.title = QStringLiteral("Grande");
    sheet.columns = {{QStringLiteral("Código"), ExportSheet::Type::Text, 0, false},
                     {QStringLiteral("Importe"), ExportSheet::Type::Number, 2, true}};
    for (int r = 0; r < rows; ++r)
        sheet.rows << QVariantList{QStringLiteral("%1").arg(r, 5, 10, QLatin1Char('0')), r * 1.5};
    return sheet;
}

// A write that cannot finish (an unwritable folder, or stopped halfway) leaves no file of its own and keeps
// the earlier file of that name as it was.
TEST(ListingExportWrite, AFailedOrStoppedWriteLeavesNothingBehind) {
    // The same checks run for both formats, each in its own temporary folder.
    for (const char* name : {"listado.xlsx", "listado.csv"}) {
        QTemporaryDir folder;
        const QString path = QDir(folder.path()).filePath(QString::fromLatin1(name));
        const ExportSheet sheet = bigSheet(1200);
        {
            // An earlier file with known content, to show that neither a stopped nor a failed
            // write replaces it.
            QFile earlier(path);
            ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
            earlier.write("anterior");
        }
        // Counts progress reports. Each report gives the rows done and the 1200-row total.
        int told = 0;
        const Outcome<> stopped = ListingExport::write(sheet, path, *ListingExport::formatOf(path),
                                                       QLatin1Char(','), [&told](int done, int total) {
                                                           ++told;
                                                           EXPECT_EQ(total, 1200);
                                                           // Returning false asks the write to stop. Exactly
                                                           // two calls are expected, so the second report stops
                                                           // it.
                                                           return done < 1000;
                                                       });
        // A stopped write counts as refused rather than failed.
        EXPECT_TRUE(stopped.refused()) << name;
        EXPECT_EQ(told, 2) << name;
        // Listing hidden files as well shows that no partial or temporary file remains next to the
        // earlier one.
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{name});
        EXPECT_EQ(bytesOf(path), QByteArray("anterior")) << name;

        // Where the folder cannot be made unwritable, the failure check is skipped.
        const UnwritableFolder locked(folder.path());
        if (!locked.effective())
            continue;
        const Outcome<> failed =
            ListingExport::write(sheet, path, *ListingExport::formatOf(path), QLatin1Char(','));
        ASSERT_TRUE(failed.failed()) << name;
        // The message starts with the target path.
        EXPECT_TRUE(failed.message().startsWith(QStringLiteral("No se puede escribir el archivo ") + path))
            << failed.message().toStdString();
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{name});
        EXPECT_EQ(bytesOf(path), QByteArray("anterior")) << name;
    }
    // A missing target folder fails before anything is written, and the message names that folder.
    const Outcome<> missing = ListingExport::write(bigSheet(1), QStringLiteral("/no/existe/listado.xlsx"),
                                                   ExportFormat::Xlsx, QLatin1Char(','));
    ASSERT_TRUE(missing.failed());
    EXPECT_EQ(missing.message(), QStringLiteral("No existe la carpeta /no/existe."));
}

// A reference table exports the columns the viewer shows, codes as text.
TEST(ListingExportTable, ReferenceTableKeepsItsCodesAsText) {
    // A reference table filled in memory, without a database.
    QueriedTable tabla;
    tabla.name = QStringLiteral("Provincias");
    tabla.columns = QueriedTable::definoGrilla(false);
    tabla.fields = {QStringLiteral("Codigo"), QStringLiteral("Descripcion")};
    // The padded "Córdoba" is expected back without its trailing blanks.
    tabla.rows = {{QStringLiteral("01"), QString::fromUtf8("Córdoba   ")},
                  {QStringLiteral("24"), QStringLiteral("Tierra del Fuego")}};
    const ExportSheet sheet =
        ListingExport::fromTable(tabla, QStringLiteral("Tablas del Sistema (PROVINCIAS)"));
    ASSERT_EQ(sheet.columns.size(), 2);
    EXPECT_EQ(sheet.columns.at(0).caption, QString::fromUtf8("Código"));
    // The title passed in becomes the only header line, and also the sheet name.
    EXPECT_EQ(sheet.headerLines, QStringList{QStringLiteral("Tablas del Sistema (PROVINCIAS)")});
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("provincias.xlsx"));
    ASSERT_TRUE(ListingExport::write(sheet, path, ExportFormat::Xlsx, QLatin1Char(',')).ok());
    const XlsxContent book = XlsxContent::load(path);
    ASSERT_TRUE(book.read);
    EXPECT_EQ(book.sheetName, QStringLiteral("Tablas del Sistema (PROVINCIAS)"));
    // Row 0 holds the header line, row 1 is blank, row 2 holds the captions, so data starts at row
    // 3.
    EXPECT_EQ(book.at(3, 0).kind, XlsxContent::Cell::Kind::Text);
    EXPECT_EQ(book.at(3, 0).text, QStringLiteral("01"));
    EXPECT_EQ(book.at(3, 1).text, QString::fromUtf8("Córdoba"));
    // A reference table gets no totals row: cell A5 is either absent or does not read "Totales".
    EXPECT_FALSE(book.has(QStringLiteral("A5")) && book.at(4, 0).text == QStringLiteral("Totales"));
}

}  // namespace
