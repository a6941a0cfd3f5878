/*
 * Tests ReferenceData, the reader of the reference database copied into a temporary program
 * folder: code look-ups, drop-down lists, a generic query helper, the table viewer and failure
 * reporting. Reads either open the file for each call or use a connection that keepOpen holds
 * until release. Several cases change the copied file first through alter, or remove or replace
 * it, to show what ReferenceData answers then. Each result is an Outcome, so every case checks
 * ok() before it reads a value, and a failure carries a number, a text and an origin.
 */
#include "storage/Database.h"
#include "storage/ReferenceData.h"
#include "support/TempProgramFolder.h"

#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

// Turns Qt text into std::string so gtest can print it and compare it with plain literals.
std::string str(const QString& text) {
    return text.toStdString();
}

// Reduces an Outcome of any value type to its failure, or to nullopt when it succeeded, so read
// cases of different types fit one std::function type at 697.
template <typename T>
std::optional<Failure> failureOf(const Outcome<T>& read) {
    if (!read.failed())
        return std::nullopt;
    return read.failure();
}

// Changes the copied reference database of a program folder, as a maintainer might.
void alter(const TempProgramFolder& folder, const QStringList& statements) {
    // Opens the copy inside the temporary folder, not a shipped file; every statement must
    // succeed, and a failure prints the SQL with the database's last error.
    const std::unique_ptr<Database> db = folder.openDatabase(folder.file(QStringLiteral("SI010000.MDB")));
    ASSERT_TRUE(db);
    for (const QString& sql : statements)
        ASSERT_TRUE(db->exec(sql)) << str(sql) << ": " << str(db->lastError());
}

// The reference database of a fresh program folder, read with the folder's password.
ReferenceData referenceOf(const TempProgramFolder& folder) {
    // Uses the folder's own settings password; at 735 a different password shows what happens when
    // it does not match.
    return ReferenceData(folder.path(), folder.settings().databasePassword);
}

// folder is declared before reference, and members are built in declaration order, so referenceOf
// always sees a folder that already exists.
class ReferenceDataTest : public ::testing::Test {
  protected:
    TempProgramFolder folder;
    ReferenceData reference = referenceOf(folder);
};

}  // namespace

TEST_F(ReferenceDataTest, HoldsEveryCodeTheProgramReliesOn) {
    // Keeps one connection for the whole run of look-ups instead of opening the file once per
    // call.
    ASSERT_TRUE(reference.keepOpen().ok());  // many look-ups: one open
    // Wrapping each look-up in a std::function that returns Outcome<bool> lets identification,
    // country, customs and destination look-ups share one table.
    struct Case {
        const char* what;
        std::function<Outcome<bool>(const ReferenceData&)> lookup;
    };
    // Each factory captures the literal's pointer by value; the literals last for the whole
    // program, so the returned lambdas stay valid inside cases.
    auto aduana = [](const char* code) {
        return [code](const ReferenceData& r) { return r.BuscoAduana(QString::fromUtf8(code)); };
    };
    auto destinacion = [](const char* code) {
        return [code](const ReferenceData& r) { return r.BuscoDestinacion(QString::fromUtf8(code)); };
    };
    auto pais = [](const char* code) {
        return [code](const ReferenceData& r) { return r.countryExists(QString::fromUtf8(code)); };
    };
    const Case cases[] = {
        {"identification 1",
         [](const ReferenceData& r) { return r.identificationExists(QStringLiteral("1")); }},
        {"country AR", pais("AR")},
        {"country BR", pais("BR")},
        {"country US", pais("US")},
        {"country CN", pais("CN")},
        {"country DE", pais("DE")},
        {"customs office 073", aduana("073")},
        {"customs office 001", aduana("001")},
        {"destination IC04", destinacion("IC04")},
        {"destination IC05", destinacion("IC05")},
        {"destination TR padded", destinacion("TR  ")},
        {"destination MANE", destinacion("MANE")},
    };
    // Checks separately that the read worked and that the code was found, so a read failure and a
    // missing code give different messages.
    for (const Case& c : cases) {
        const Outcome<bool> answer = c.lookup(reference);
        EXPECT_TRUE(answer.ok()) << c.what << ": " << str(answer.message());
        EXPECT_TRUE(answer.ok() && answer.value()) << c.what;
    }
}

// adds is the expected sumaResta flag. "1", "3" and " 3" find the same types and signs as "01" and
// "03", while "1A", "101", "" and unknown codes find nothing.
TEST_F(ReferenceDataTest, VoucherTypesTheProgramNamesExistWithTheirSign) {
    ASSERT_TRUE(reference.keepOpen().ok());  // many look-ups: one open
    struct Case {
        const char* code;
        bool adds;
    };
    const Case cases[] = {{"01", true},  {"03", false}, {"06", true},  {"11", true},  {"20", true},
                          {"21", false}, {"66", true},  {"67", true},  {"96", true},  {"97", true},
                          {"1", true},   {"3", false},  {" 3", false}, {"08", false}, {"13", false}};
    for (const Case& c : cases) {
        const Outcome<ReferenceData::Voucher> voucher = reference.BuscoComprobante(QString::fromUtf8(c.code));
        ASSERT_TRUE(voucher.ok()) << str(voucher.message());
        EXPECT_TRUE(voucher->found) << c.code;
        EXPECT_EQ(voucher->sumaResta, c.adds) << c.code;
    }
    // A code missing from the table is still a successful read with found false; only a failed
    // read makes the Outcome fail.
    for (const char* missing : {"00", "98", "AB", "", "1A", "101"}) {
        const Outcome<ReferenceData::Voucher> voucher =
            reference.BuscoComprobante(QString::fromUtf8(missing));
        ASSERT_TRUE(voucher.ok()) << str(voucher.message());
        EXPECT_FALSE(voucher->found) << missing;
    }
}

// Every code from 00 to 24 except 15 has a letter, "3" answers like "03", and 99 gives a blank.
// Unknown codes, and the empty one, come back found but false with an empty letter, not as
// failures.
TEST_F(ReferenceDataTest, ProvinceLetters) {
    ASSERT_TRUE(reference.keepOpen().ok());  // many look-ups: one open
    struct Case {
        const char* code;
        bool found;
        const char* letter;
    };
    const Case cases[] = {
        {"00", true, "C"}, {"01", true, "B"}, {"02", true, "K"}, {"03", true, "X"}, {"04", true, "W"},
        {"05", true, "E"}, {"06", true, "Y"}, {"07", true, "M"}, {"08", true, "F"}, {"09", true, "A"},
        {"10", true, "J"}, {"11", true, "D"}, {"12", true, "S"}, {"13", true, "G"}, {"14", true, "T"},
        {"16", true, "H"}, {"17", true, "U"}, {"18", true, "P"}, {"19", true, "N"}, {"20", true, "Q"},
        {"21", true, "L"}, {"22", true, "R"}, {"23", true, "Z"}, {"24", true, "V"}, {"3", true, "X"},
        {"99", true, " "}, {"15", false, ""}, {"25", false, ""}, {"AB", false, ""}, {"", false, ""},
    };
    for (const Case& c : cases) {
        const Outcome<ReferenceData::Province> province = reference.LetraProvincia(QString::fromUtf8(c.code));
        ASSERT_TRUE(province.ok()) << str(province.message());
        EXPECT_EQ(province->found, c.found) << c.code;
        EXPECT_EQ(str(province->letra), c.letter) << c.code;
    }
}

// A row for 99 with the letter Z is added, yet the answer stays a blank, so 99 is answered without
// reading that table.
TEST_F(ReferenceDataTest, ProvinceNinetyNineIsBlankWhateverTheTableHolds) {
    alter(folder, {QStringLiteral("INSERT INTO Tbl_Provincias VALUES (99, 'Extranjero', 'Z')")});
    const Outcome<ReferenceData::Province> province = reference.LetraProvincia(QStringLiteral("99"));
    ASSERT_TRUE(province.ok()) << str(province.message());
    EXPECT_TRUE(province->found);
    EXPECT_EQ(str(province->letra), " ");

    // It does not even need the table.
    ASSERT_TRUE(QFile::remove(folder.file(QStringLiteral("SI010000.MDB"))));
    // Without keepOpen, other reads would now fail because the file is gone; 99 still succeeds, so
    // it never opens the database.
    const Outcome<ReferenceData::Province> withoutDatabase = reference.LetraProvincia(QStringLiteral("99"));
    ASSERT_TRUE(withoutDatabase.ok());
    EXPECT_TRUE(withoutDatabase->found);
    EXPECT_EQ(str(withoutDatabase->letra), " ");
}

// The dispatch screen upper-cases the destination block and pads it with blanks to 4 characters, and the
// dispatch import cuts characters 6 to 9 of the number with their blanks; both look the block up as it is.
TEST_F(ReferenceDataTest, CodesAreComparedCharacterForCharacter) {
    // Unlike the voucher and province look-ups, these compare text as stored: "TR" and "TR " miss
    // "TR  ", lower case and a shifted block miss, and "73" does not find "073".
    ASSERT_TRUE(reference.keepOpen().ok());  // many look-ups: one open
    struct Case {
        const char* what;
        // Each answer is computed when the array is built, all through the connection held at 465.
        Outcome<bool> answer;
        bool found;
    };
    const Case cases[] = {
        {"padded TR", reference.BuscoDestinacion(QStringLiteral("TR  ")), true},
        {"unpadded TR", reference.BuscoDestinacion(QStringLiteral("TR")), false},
        {"TR with one blank", reference.BuscoDestinacion(QStringLiteral("TR ")), false},
        {"lower-case tr", reference.BuscoDestinacion(QStringLiteral("tr  ")), false},
        {"IC04 shifted", reference.BuscoDestinacion(QStringLiteral(" IC04")), false},
        {"customs 073", reference.BuscoAduana(QStringLiteral("073")), true},
        {"customs 73 without its zero", reference.BuscoAduana(QStringLiteral("73")), false},
        {"customs 999", reference.BuscoAduana(QStringLiteral("999")), false},
        {"country ar in lower case", reference.countryExists(QStringLiteral("ar")), false},
        {"country XX", reference.countryExists(QStringLiteral("XX")), false},
        {"identification 0", reference.identificationExists(QStringLiteral("0")), false},
        {"identification 7", reference.identificationExists(QStringLiteral("7")), true},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(c.answer.ok()) << c.what << ": " << str(c.answer.message());
        EXPECT_EQ(c.answer.value(), c.found) << c.what;
    }
}

// Each entry reads "code-description", and size is the row count of the copied database; for
// example provinces counts 00 to 24 without 15, which gives 24, matching the letters test.
TEST_F(ReferenceDataTest, ListsHaveTheFormOfTheDropDownLists) {
    struct Case {
        const char* what;
        Outcome<QStringList> list;
        QStringList includes;
        qsizetype size;
    };
    // No keepOpen here, so each list below opens the file for its own read as the array is built.
    const Case cases[] = {
        {"fuel types",
         reference.fuelTypes(),
         {QStringLiteral("1-Bioetanol"), QStringLiteral("2-Biodiésel"), QStringLiteral("3-Biogás")},
         3},
        {"promoted marks",
         reference.promotedMarks(),
         {QStringLiteral("N-Proyecto no promovido"), QStringLiteral("S-Proyecto promovido")},
         2},
        {"investment types",
         reference.investmentTypes(),
         {QStringLiteral("A-Bienes de capital"), QStringLiteral("B-Obras de infraestructura")},
         2},
        {"identifications", reference.identifications(), {QStringLiteral("1-Bien de capital nuevo")}, 7},
        {"countries",
         reference.countries(),
         {QStringLiteral("AR-Argentina"), QStringLiteral("BR-Brasil")},
         249},
        {"provinces",
         reference.provinces(),
         {QStringLiteral("00-CIUDAD AUTÓNOMA DE BUENOS AIRES"), QStringLiteral("03-CÓRDOBA"),
          QStringLiteral("05-ENTRE RÍOS"), QStringLiteral("14-TUCUMÁN"), QStringLiteral("20-NEUQUÉN")},
         24},
        {"positions",
         reference.positions(),
         {QStringLiteral("01-TITULAR"), QStringLiteral("11-SÍNDICO"),
          QStringLiteral("13-ADMINISTRADOR DE LA SUCESIÓN")},
         14},
        {"document types",
         reference.documentTypes(),
         {QStringLiteral("00-CI POLICÍA FEDERAL"), QStringLiteral("80-CUIT"), QStringLiteral("86-CUIL"),
          QStringLiteral("87-CDI"), QStringLiteral("96-DNI")},
         38},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(c.list.ok()) << c.what << ": " << str(c.list.message());
        EXPECT_EQ(c.list->size(), c.size) << c.what;
        for (const QString& entry : c.includes)
            EXPECT_TRUE(c.list->contains(entry)) << c.what << " lacks " << str(entry);
    }
    // Code order, so a two-digit list reads 00, 01, ... and the code is taken back from the first characters.
    const QStringList provinces = reference.provinces().value();
    EXPECT_EQ(str(provinces.first()), "00-CIUDAD AUTÓNOMA DE BUENOS AIRES");
    EXPECT_EQ(str(provinces.last()), "24-TIERRA DEL FUEGO");
}

// Plain byte order would put "Isla Norfolk" before "Isla de Navidad" ('N' before 'd') and "Islas
// Åland" after "Islas BES". The expected order therefore needs both case and accents ignored.
// "Isla " entries still come before "Islas" ones because a blank sorts before 's'.
TEST_F(ReferenceDataTest, CountriesSortByDescriptionIgnoringCaseAndAccents) {
    const QStringList countries = reference.countries().value();
    const QStringList order = {
        QStringLiteral("BV-Isla Bouvet"),     QStringLiteral("IM-Isla de Man"),
        QStringLiteral("CX-Isla de Navidad"), QStringLiteral("NF-Isla Norfolk"),
        QStringLiteral("AX-Islas Åland"),     QStringLiteral("BQ-Islas BES (Caribe Neerlandés)")};
    // indexOf answers -1 for a missing entry, and -1 is not greater than the starting -1, so an
    // absent country also fails.
    qsizetype previous = -1;
    for (const QString& entry : order) {
        const qsizetype at = countries.indexOf(entry);
        EXPECT_GT(at, previous) << str(entry);
        previous = at;
    }
    EXPECT_EQ(str(countries.first()), "AF-Afganistán");
}

// A row with code 0 is added so the list must leave it out along with 66, 67, 96 and 97.
TEST_F(ReferenceDataTest, VoucherListNeverOffersCodesWithoutAVoucherScreen) {
    alter(folder, {QStringLiteral("INSERT INTO Tbl_Comprobantes VALUES (0, 'Sin comprobante', 1)")});
    const Outcome<QStringList> list = reference.voucherTypes();
    ASSERT_TRUE(list.ok()) << str(list.message());
    for (const QString& entry : list.value()) {
        for (const char* refused : {"00", "66", "67", "96", "97"})
            EXPECT_FALSE(entry.startsWith(QString::fromUtf8(refused))) << str(entry);
    }
    EXPECT_EQ(list->size(), 90 - 4);
    EXPECT_EQ(str(list->first()), "01-FACTURAS A");
    EXPECT_TRUE(list->contains(QStringLiteral("21-NOTAS DE CREDITO POR OPERACIONES CON EL EXTERIOR")));
    // Sorting a copy and comparing it checks that the list already comes in plain text order,
    // which for two-digit codes is code order.
    QStringList sorted = list.value();
    sorted.sort();
    EXPECT_EQ(sorted, list.value());
}

// entries joins a row's columns with "-" and drops the NULL column: three columns give "ÑANDÚ DE
// CÓRDOBA-X" with a single dash. Ucase upper-cases ñ, ú and ó too.
TEST_F(ReferenceDataTest, GenericEntriesUpperCaseAccentsAndKeepOneColumnRows) {
    const Outcome<QStringList> upper =
        reference.entries(QStringLiteral("SELECT Ucase(?1), Ucase(?2), Ucase(NULL)"),
                          {QStringLiteral("ñandú de Córdoba"), QStringLiteral("x")});
    ASSERT_TRUE(upper.ok()) << str(upper.message());
    EXPECT_EQ(upper.value(), QStringList{QStringLiteral("ÑANDÚ DE CÓRDOBA-X")});

    // A one-column query gives the bare values with no dash.
    const Outcome<QStringList> codes =
        reference.entries(QStringLiteral("SELECT Codigo FROM Tbl_Inversion ORDER BY Codigo"));
    ASSERT_TRUE(codes.ok()) << str(codes.message());
    EXPECT_EQ(codes.value(), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));

    // No matching rows is a successful empty list, not a failure.
    const Outcome<QStringList> none =
        reference.entries(QStringLiteral("SELECT Codigo, Descripcion FROM Tbl_Paises WHERE Codigo = ?1"),
                          {QStringLiteral("ZZ")});
    ASSERT_TRUE(none.ok());
    EXPECT_TRUE(none->isEmpty());

    // A failed query names the table in its text and gives the reference file's path as its
    // origin.
    const Outcome<QStringList> broken = reference.entries(QStringLiteral("SELECT * FROM Tbl_NoExiste"));
    ASSERT_TRUE(broken.failed());
    EXPECT_NE(broken.failure().number, 0);
    EXPECT_EQ(broken.failure().origin, reference.path());
    EXPECT_TRUE(broken.failure().text.contains(QStringLiteral("Tbl_NoExiste"))) << str(broken.message());
}

// "050000000016" finds the same entry as "50000000016". A letter, an empty text or an unlisted
// number is a successful read with found false and an empty description.
TEST_F(ReferenceDataTest, CountryCuitsAreFoundByNumber) {
    struct Case {
        const char* cuit;
        bool found;
        const char* descripcion;
    };
    const Case cases[] = {
        {"50000000016", true, "URUGUAY - Persona Física"},
        {"050000000016", true, "URUGUAY - Persona Física"},
        {"20000000001", false, ""},
        {"50000002882", false, ""},  // published with a wrong check digit, so left out
        {"5000000001A", false, ""},
        {"", false, ""},
    };
    for (const Case& c : cases) {
        const Outcome<ReferenceData::CountryCuit> answer = reference.countryCuit(QString::fromUtf8(c.cuit));
        ASSERT_TRUE(answer.ok()) << str(answer.message());
        EXPECT_EQ(answer->found, c.found) << c.cuit;
        EXPECT_EQ(str(answer->descripcion), c.descripcion) << c.cuit;
    }
}

// One row per Tipo: number of fields, sum of lengths and the highest end position. For each design
// the lengths must add up to the last end, for example 16 fields of Tipo 7 totalling 200.
TEST_F(ReferenceDataTest, ImportDesignsHaveTheirFieldsAndRecordLengths) {
    const Outcome<ReferenceData::Rows> designs = reference.rows(QStringLiteral(
        "SELECT Tipo, count(*), sum(Longitud), max(CAST(Hasta AS INTEGER)) FROM DisenioImportacion "
        "GROUP BY Tipo ORDER BY Tipo"));
    ASSERT_TRUE(designs.ok()) << str(designs.message());
    const QList<QVariantList> expected = {{7, 16, 200, 200}, {71, 14, 196, 196}, {72, 10, 133, 133}};
    ASSERT_EQ(designs->rows.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        for (qsizetype c = 0; c < 4; ++c)
            EXPECT_EQ(designs->rows[i][c].toLongLong(), expected[i][c].toLongLong()) << "design row " << i;
    }
}

// Tables whose names start with tbl_ in any letter case are listed without that four-character
// prefix, so "tbl_Prueba" shows as "Prueba" and the quoted "TBL_Raro ""x" as Raro "x.
// TablaSinPrefijo is left out.
TEST_F(ReferenceDataTest, ViewerListsTablesBeginningWithTblInAnyLetterCase) {
    alter(folder, {QStringLiteral("CREATE TABLE tbl_Prueba (Codigo TEXT, Descripcion TEXT)"),
                   QStringLiteral("INSERT INTO tbl_Prueba VALUES ('B', 'Segunda'), ('A', 'Primera')"),
                   QStringLiteral("CREATE TABLE \"TBL_Raro \"\"x\" (Codigo TEXT, Descripcion TEXT)"),
                   QStringLiteral("CREATE TABLE TablaSinPrefijo (Codigo TEXT)")});
    const Outcome<QStringList> tables = reference.viewerTables();
    ASSERT_TRUE(tables.ok()) << str(tables.message());
    EXPECT_EQ(
        tables.value(),
        (QStringList{QStringLiteral("Combustible"), QStringLiteral("Promovido"), QStringLiteral("Inversion"),
                     QStringLiteral("Comprobantes"), QStringLiteral("Identificacion"),
                     QStringLiteral("Paises"), QStringLiteral("Provincias"), QStringLiteral("Documentos"),
                     QStringLiteral("Aduana"), QStringLiteral("Destinacion"), QStringLiteral("CUIT_Paises"),
                     QStringLiteral("Prueba"), QStringLiteral("Raro \"x")}));

    // Row 0 is "Primera" although it was inserted second, so the viewer does not return rows in
    // insertion order.
    const Outcome<ReferenceData::Rows> prueba = reference.viewerRows(QStringLiteral("Prueba"));
    ASSERT_TRUE(prueba.ok()) << str(prueba.message());
    EXPECT_EQ(prueba->columns, (QStringList{QStringLiteral("Codigo"), QStringLiteral("Descripcion")}));
    ASSERT_EQ(prueba->rows.size(), 2);
    EXPECT_EQ(str(prueba->rows[0][1].toString()), "Primera");

    // A name holding a quote still reads, and an empty table still reports its two columns.
    const Outcome<ReferenceData::Rows> raro = reference.viewerRows(QStringLiteral("Raro \"x"));
    ASSERT_TRUE(raro.ok()) << str(raro.message());
    EXPECT_TRUE(raro->rows.isEmpty());
    EXPECT_EQ(raro->columns.size(), 2);

    // A name not among the viewer's tables is refused with this message rather than queried.
    const Outcome<ReferenceData::Rows> unknown = reference.viewerRows(QStringLiteral("Cargo"));
    ASSERT_TRUE(unknown.failed());
    EXPECT_EQ(str(unknown.message()), "La tabla Cargo no está entre las tablas del sistema.");
}

// The stored sign flag is shown as the text "Suma" or "Resta" in a column named SumRes.
TEST_F(ReferenceDataTest, ViewerShowsVoucherSignsAndCountryCuits) {
    const Outcome<ReferenceData::Rows> vouchers = reference.viewerRows(QStringLiteral("Comprobantes"));
    ASSERT_TRUE(vouchers.ok()) << str(vouchers.message());
    EXPECT_EQ(vouchers->columns, (QStringList{QStringLiteral("Codigo"), QStringLiteral("Descripcion"),
                                              QStringLiteral("SumRes")}));
    ASSERT_GE(vouchers->rows.size(), 3);
    EXPECT_EQ(vouchers->rows[0],
              (QVariantList{QStringLiteral("01"), QStringLiteral("FACTURAS A"), QStringLiteral("Suma")}));
    EXPECT_EQ(vouchers->rows[2], (QVariantList{QStringLiteral("03"), QStringLiteral("NOTAS DE CREDITO A"),
                                               QStringLiteral("Resta")}));

    // CUIT_Paises holds 774 rows, and its first code comes back as a number, 50000000016.
    const Outcome<ReferenceData::Rows> cuits = reference.viewerRows(QStringLiteral("CUIT_Paises"));
    ASSERT_TRUE(cuits.ok()) << str(cuits.message());
    EXPECT_EQ(cuits->columns, (QStringList{QStringLiteral("Codigo"), QStringLiteral("Descripcion")}));
    EXPECT_EQ(cuits->rows.size(), 774);
    EXPECT_EQ(cuits->rows[0][0].toLongLong(), 50000000016);

    const Outcome<ReferenceData::Rows> destinations = reference.viewerRows(QStringLiteral("Destinacion"));
    ASSERT_TRUE(destinations.ok()) << str(destinations.message());
    QStringList codes;
    for (const QVariantList& row : destinations->rows)
        codes << row[0].toString();
    // The viewer keeps the trailing blanks of "TR  ", the same form the look-ups at 465 require.
    EXPECT_TRUE(codes.contains(QStringLiteral("TR  ")));
}

// Each kind of read must fail the same way: a text starting with the fixed message and naming the
// file, a nonzero number, and the file's path as origin. This holds both when the file is missing
// and when it holds junk.
TEST(ReferenceDataFailures, MissingOrUnreadableDatabaseGivesAClearError) {
    TempProgramFolder folder;
    const QString file = folder.file(QStringLiteral("SI010000.MDB"));
    ASSERT_TRUE(QFile::remove(file));
    struct Case {
        const char* what;
        std::function<std::optional<Failure>(const ReferenceData&)> read;
    };
    const Case cases[] = {
        {"list", [](const ReferenceData& r) { return failureOf(r.voucherTypes()); }},
        {"voucher", [](const ReferenceData& r) { return failureOf(r.BuscoComprobante("01")); }},
        {"province", [](const ReferenceData& r) { return failureOf(r.LetraProvincia("03")); }},
        {"customs", [](const ReferenceData& r) { return failureOf(r.BuscoAduana("073")); }},
        {"cuit", [](const ReferenceData& r) { return failureOf(r.countryCuit("50000000016")); }},
        {"viewer", [](const ReferenceData& r) { return failureOf(r.viewerTables()); }},
        {"rows", [](const ReferenceData& r) { return failureOf(r.viewerRows("Aduana")); }},
    };
    const ReferenceData reference = referenceOf(folder);
    auto expectFailure = [&](const char* situation) {
        for (const Case& c : cases) {
            const std::optional<Failure> failure = c.read(reference);
            ASSERT_TRUE(failure) << situation << ", " << c.what;
            EXPECT_TRUE(failure->text.startsWith(QStringLiteral("No se pueden leer las tablas del sistema")))
                << str(failure->text);
            EXPECT_TRUE(failure->text.contains(QStringLiteral("SI010000.MDB"))) << str(failure->text);
            EXPECT_NE(failure->number, 0);
            EXPECT_EQ(failure->origin, reference.path()) << situation << ", " << c.what;
        }
    };
    expectFailure("missing");
    // Reading a missing file must not leave an empty database behind in its place.
    EXPECT_FALSE(QFile::exists(file));  // reading never creates it

    QFile garbage(file);
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    // 8192 bytes of 'x' make a file that exists but is not a database.
    garbage.write(QByteArray(8192, 'x'));
    garbage.close();
    expectFailure("not a database");

    // A failed read can never count as a found voucher type.
    const Outcome<ReferenceData::Voucher> found = reference.BuscoComprobante("01");
    EXPECT_FALSE(found.ok() && found->found);  // a failure never reads as a found code
}

TEST(ReferenceDataFailures, WrongPasswordIsAnErrorNotAnEmptyList) {
    TempProgramFolder folder;
    // Provinces are read with the password "otra" instead of the folder's own, and the read must
    // fail rather than give an empty list.
    const Outcome<QStringList> list = ReferenceData(folder.path(), QStringLiteral("otra")).provinces();
    EXPECT_TRUE(list.failed());
}

TEST(ReferenceDataHold, KeepOpenServesReadsUntilReleased) {
    TempProgramFolder folder;
    ReferenceData reference = referenceOf(folder);
    // After keepOpen, reads go through the held connection, so removing the file does not stop
    // them; after release the next look-up must open the file again and fails.
    ASSERT_TRUE(reference.keepOpen().ok());
    // The held connection still reads after the file is gone from the folder.
    ASSERT_TRUE(QFile::remove(folder.file(QStringLiteral("SI010000.MDB"))));
    const Outcome<bool> aduana = reference.BuscoAduana(QStringLiteral("073"));
    EXPECT_TRUE(aduana.ok() && aduana.value());
    const Outcome<QStringList> provinces = reference.provinces();
    ASSERT_TRUE(provinces.ok()) << str(provinces.message());
    EXPECT_EQ(provinces->size(), 24);
    reference.release();
    EXPECT_FALSE(reference.BuscoAduana(QStringLiteral("073")).ok());
}

// Readers share the connection last opened; a file put in its place is opened again, not read through the
// connection to the file it replaced.
TEST(ReferenceDataHold, AReplacedFileIsReadAnew) {
    TempProgramFolder folder;
    TempProgramFolder other;
    // The other folder's copy loses the province row with the lowest rowid, leaving 23 of the 24.
    alter(other, {QStringLiteral("DELETE FROM Tbl_Provincias WHERE rowid = (SELECT min(rowid) FROM "
                                 "Tbl_Provincias)")});
    const QString file = folder.file(QStringLiteral("SI010000.MDB"));
    // A new ReferenceData reads 24 provinces from the original file; after the copy at 764, a
    // fresh reader gets 23.
    EXPECT_EQ(referenceOf(folder).provinces().value().size(), 24);
    ASSERT_TRUE(QFile::remove(file));
    ASSERT_TRUE(QFile::copy(other.file(QStringLiteral("SI010000.MDB")), file));
    EXPECT_EQ(referenceOf(folder).provinces().value().size(), 23);
}
