/*
 * Tests of the encrypted application database: creating it in a program folder, its tables, views,
 * column rules and defaults, the formatted listing views, design rows copied from a reference
 * database, rebuilt views, the version row, the import errors and the indexes. Most tests call
 * createdIn, which runs ensureCreated and opens the file with AbroBase using the folder's settings
 * password. They then insert rows through insertRow and read them back through views with scalar
 * or prepared Statements. Creation must leave no temporary or journal files and must never change
 * an existing file, and a failed creation comes back as an Outcome with a message and no file.
 */
#include "storage/AbroBase.h"
#include "storage/ApplicationDatabase.h"
#include "storage/Database.h"
#include "storage/Statement.h"
#include "support/ScopedEnvironment.h"
#include "support/Succeeded.h"
#include "support/TempProgramFolder.h"
#include "support/UnwritableFolder.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

namespace {

// EXPECT rather than ASSERT, because a fatal assertion cannot sit in a function returning a value;
// on failure the result is null, which each caller stops on with ASSERT_TRUE(db).
std::unique_ptr<Database> createdIn(const TempProgramFolder& folder) {
    EXPECT_TRUE(
        succeeded(ApplicationDatabase::ensureCreated(folder.path(), folder.settings().databasePassword)));
    // The same password opens what ensureCreated wrote, at the path pathIn gives for the folder.
    auto opened = AbroBase(ApplicationDatabase::pathIn(folder.path()), folder.settings().databasePassword);
    EXPECT_TRUE(succeeded(opened));
    return opened.ok() ? std::move(opened.value()) : nullptr;
}

QByteArray bytesOf(const QString& path) {
    QFile file(path);
    // A missing or unreadable file gives an empty array, which never starts with the SQLite
    // header.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList leftovers(const TempProgramFolder& folder) {
    // These patterns match the files an unfinished write leaves behind; any of them after a test
    // means creation did not clean up.
    return QDir(folder.path())
        .entryList({QStringLiteral("*.tmp"), QStringLiteral("*-journal")}, QDir::AllEntries);
}

// Output names of a table or view, in order. Object names here are the test's own constants.
QString columnsOf(Database& db, const QString& object) {
    // LIMIT 0 returns no rows, but the statement still reports its output columns, so an empty
    // table is described too.
    Statement st = db.prepare(QStringLiteral("SELECT * FROM \"%1\" LIMIT 0").arg(object));
    QStringList names;
    for (int i = 0; i < st.columnCount(); ++i)
        names << st.columnName(i);
    return names.join(QLatin1Char(','));
}

QStringList objectsOf(Database& db, const QString& type) {
    // The type is bound to ?1. Names come back sorted, matching QMap key order because both
    // compare character codes, so upper-case names come before tmpListado and verDB_EXE.
    Statement st = db.prepare(QStringLiteral("SELECT name FROM sqlite_master WHERE type = ?1 ORDER BY name"));
    st.bind(1, type);
    QStringList names;
    while (st.next())
        names << st.text(0);
    return names;
}

bool insertRow(Database& db, const QString& table, const QVariantMap& values) {
    QStringList marks;
    // One numbered placeholder per value, from ?1 to ?n.
    for (int i = 1; i <= values.size(); ++i)
        marks << QStringLiteral("?%1").arg(i);
    // keys() and values() of a QVariantMap both follow key order, so column i lines up with
    // placeholder ?i. A refused row returns false and leaves the reason in lastError.
    return db.run(QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)")
                      .arg(table, values.keys().join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                  values.values());
}

// Rubro7 and Rubro7Tmp share these columns, and several listing views return the same list.
const QString Rubro7Columns = QStringLiteral(
    "CUIT,NroExpediente,RgMEP,TipoComprobante,FechaComprobante,PuntoVenta,NroComprobante,PosicionArancelaria,"
    "CuitEmisor,DenoEmisor,ImporteNeto,TasaSinBene,TasaConBene,CuotaSinBene,CuotaConBene,VidaUtil,AnioAmorti,"
    "BeneficioSoli,NCM,Item,Identificacion,Descripcion,ImpNetototal,Pais,ItemPA");
// "Tipo Comprobante" is one column name with a blank in it, split across the two literals.
const QString DispatchListingColumns = QStringLiteral(
    "CUIT,NroExpediente,RgMEP,Tipo "
    "Comprobante,Fecha_Comprobante,Nro_Comprobante,PosicionArancelaria,PuntoVenta,"
    "Cuit_Emisor,Denominacion_Emisor,ImpNetototal,ImporteNeto,TasaSinBene,CuotaSinBene,TasaConBene,"
    "CuotaConBene,"
    "Item,Identificacion,Descripcion,VidaUtil,AnioAmorti,BeneficioSoli");

// The CUIT is a double to suit its REAL column.
const QVariantMap ApplicationKey = {
    {"CUIT", 20123456786.0}, {"NroExpediente", "S0100000122024"}, {"RgMEP", "00122024"}};

QVariantMap withKey(QVariantMap values) {
    // Keys already in values are overwritten by the application key.
    values.insert(ApplicationKey);
    return values;
}

// Rows that every rule of their table accepts; the cases change one column.
QVariantMap validRow(const QString& table) {
    const QVariantMap operation = withKey({{"TipoComprobante", "01"},
                                           {"PuntoVenta", "0001"},
                                           {"NroComprobante", "00000001"},
                                           {"PosicionArancelaria", "8413.11.00"},
                                           {"DenoEmisor", "Proveedor SA"},
                                           {"Item", "0001"}});
    const QMap<QString, QVariantMap> rows = {
        {"Cabecera", {{"CUIT", 20123456786.0}, {"MarcaTC", "G"}, {"RgMEP", "00122024"}, {"Secuencia", "00"}}},
        {"Rubro7", operation},
        {"Rubro7Tmp", operation},
        {"Tbl_Errores", {{"NREG_ERR", 1}, {"DESC_ERR", "Falta el tipo"}}},
    };
    return rows.value(table);
}

}  // namespace

TEST(ApplicationDatabase, FreshDatabaseHasTheTablesWithTheirColumnsAndTheViews) {
    TempProgramFolder folder;
    auto db = createdIn(folder);
    ASSERT_TRUE(db);

    // Tables and views are compared by name and by output columns in order, so a renamed, added or
    // reordered column fails the test.
    const QMap<QString, QString> tables = {
        {"Cabecera",
         "CUIT,MarcaTC,RgMEP,Secuencia,NroExpediente,MarcaPyme,FechaPresentacion,NroVerificador,"
         "MarcaPromovido,"
         "MarcaExportador,TipoInversion"},
        {"DatosGeneracion",
         "CUIT,NroExpediente,RgMEP,TipoDocResponsable,CUITResponsable,ApynResponsable,CargoResponsable"},
        {"DisenioImportacion", "Tipo,Orden,Descripcion,Desde,Hasta,TipoDatos,Longitud,Formato"},
        {"Informados", "CUIT,Denominacion"},
        {"LocalizacionProyecto",
         "CUIT,NroExpediente,RgMEP,Calle,NroPuerta,Piso,DptoOf,Sector,Torre,Manzana,Provincia,CodigoPostal,"
         "Localidad,Telefono,DescripcionProyecto"},
        {"NroSolicitud", "CUIT,MarcaRegimen,RgMEP"},
        {"Rubro7", Rubro7Columns},
        {"Rubro7Tmp", Rubro7Columns},
        {"Rubro7Cab",
         "CUIT,NroExpediente,RgMEP,TipoComprobante,FechaComprobante,PuntoVenta,NroComprobante,CuitEmisor,"
         "DenoEmisor,ImpNetototal"},
        {"Rubro7Det",
         "CUIT,NroExpediente,RgMEP,TipoComprobante,PuntoVenta,NroComprobante,CuitEmisor,Item,"
         "PosicionArancelaria,"
         "ImporteNeto,TasaSinBene,TasaConBene,CuotaSinBene,CuotaConBene,VidaUtil,AnioAmorti,BeneficioSoli,"
         "NCM,"
         "Identificacion,Descripcion,Pais"},
        {"Tbl_Errores", "NREG_ERR,DESC_ERR"},
        {"tmpListado", "Linea,Detalle"},
        {"verDB_EXE", "version"},
    };
    const QMap<QString, QString> views = {
        {"ConsultaListadoCptes", Rubro7Columns},
        {"ConsultaListadoDI", Rubro7Columns},
        {"ConsultaRubro7",
         "CUIT,NroExpediente,RgMEP,Tipo Comprobante,Fecha_Comprobante,Nro_Comprobante,Cuit_Emisor,"
         "Denominacion_Emisor,ImpNetototal,TmpNCM,ImporteNeto,Pais,TasaSinBene,CuotaSinBene,TasaConBene,"
         "CuotaConBene,Item,Identificacion,Descripcion,VidaUtil,AnioAmorti,BeneficioSoli"},
        {"ConsultaRubro7DI", DispatchListingColumns},
        {"ConsultaSecretaria", Rubro7Columns},
        {"ConsultaSecretariaDI", Rubro7Columns},
        {"ListadoSecretaria", DispatchListingColumns + ",TmpNCM,Pais,ItemPA"},
    };
    EXPECT_EQ(objectsOf(*db, "table"), tables.keys());
    EXPECT_EQ(objectsOf(*db, "view"), views.keys());
    for (const auto& [name, columns] : tables.asKeyValueRange())
        EXPECT_EQ(columnsOf(*db, name), columns) << name.toStdString();
    for (const auto& [name, columns] : views.asKeyValueRange())
        EXPECT_EQ(columnsOf(*db, name), columns) << name.toStdString();

    // Declared types decide how values are stored: double, long and text.
    struct TypeCase {
        const char* table;
        const char* column;
        const char* type;
    };
    const TypeCase types[] = {
        {"Cabecera", "CUIT", "REAL"},
        {"Cabecera", "MarcaTC", "TEXT"},
        {"DisenioImportacion", "Longitud", "INTEGER"},
        {"Informados", "CUIT", "TEXT"},
    };
    // Column 1 of table_info is the column name and column 2 its declared type.
    for (const TypeCase& c : types) {
        Statement info = db->prepare(QStringLiteral("PRAGMA table_info(\"%1\")").arg(c.table));
        QString declared;
        while (info.next()) {
            if (info.text(1) == c.column)
                declared = info.text(2);
        }
        EXPECT_EQ(declared, c.type) << c.table << "." << c.column;
    }

    // Encrypted at rest.
    EXPECT_FALSE(bytesOf(ApplicationDatabase::pathIn(folder.path())).startsWith("SQLite format 3"));
    // Creation must also leave no temporary or journal file beside the database.
    EXPECT_TRUE(leftovers(folder).isEmpty()) << leftovers(folder).join(' ').toStdString();
}

TEST(ApplicationDatabase, TextColumnsRefuseTooLongAndEmptyTextsWhereTheySayNoEmpty) {
    TempProgramFolder folder;
    auto db = createdIn(folder);
    ASSERT_TRUE(db);
    struct Case {
        const char* table;
        const char* column;
        QVariant value;
        bool accepted;
    };
    // MarcaTC refuses the empty text but takes null, and "GG" shows it holds at most one
    // character. NroExpediente takes 14 characters and refuses 15. PuntoVenta may be empty in
    // Rubro7 but not in Rubro7Tmp, so the two tables share columns but not rules.
    const Case cases[] = {
        {"Cabecera", "MarcaTC", "", false},
        {"Cabecera", "MarcaTC", QVariant(), true},
        {"Cabecera", "MarcaTC", "GG", false},
        {"Cabecera", "MarcaPyme", "", true},
        {"Cabecera", "NroExpediente", "S0100000122024", true},
        {"Cabecera", "NroExpediente", "S01000001220245", false},
        {"Rubro7", "PuntoVenta", "", true},
        {"Rubro7Tmp", "PuntoVenta", "", false},
        {"Rubro7Tmp", "CuitEmisor", QVariant(), true},
        {"Tbl_Errores", "DESC_ERR", "", false},
        {"Tbl_Errores", "DESC_ERR", QString(255, 'x'), true},
    };
    for (const Case& c : cases) {
        // Starting from a valid row means only the changed column can make the insert fail.
        QVariantMap row = validRow(c.table);
        row.insert(c.column, c.value);
        EXPECT_EQ(insertRow(*db, c.table, row), c.accepted)
            << c.table << "." << c.column << " = '" << c.value.toString().toStdString() << "' "
            << db->lastError().toStdString();
    }

    // A left-out no-empty text takes its default, the empty text, and is refused like one.
    QVariantMap withoutSequence = validRow("Cabecera");
    withoutSequence.remove("Secuencia");
    EXPECT_FALSE(insertRow(*db, "Cabecera", withoutSequence));
    // The refusal names the column.
    EXPECT_TRUE(db->lastError().contains("Secuencia")) << db->lastError().toStdString();
}

TEST(ApplicationDatabase, LeftOutColumnsTakeTheirDefaults) {
    TempProgramFolder folder;
    auto db = createdIn(folder);
    ASSERT_TRUE(db);
    // The other voucher columns are left out so that their defaults show.
    ASSERT_TRUE(insertRow(*db, "Rubro7Cab",
                          withKey({{"TipoComprobante", "01"},
                                   {"PuntoVenta", "0001"},
                                   {"NroComprobante", "00000001"},
                                   {"DenoEmisor", "Proveedor SA"}})))
        << db->lastError().toStdString();
    Statement row = db->prepare("SELECT CuitEmisor, ImpNetototal, FechaComprobante FROM Rubro7Cab");
    ASSERT_TRUE(row.next());
    // CuitEmisor defaults to null, ImpNetototal to 0.0 and FechaComprobante to the empty text.
    EXPECT_TRUE(row.isNull(0));
    EXPECT_EQ(row.value(1), QVariant(0.0));
    EXPECT_EQ(row.value(2), QVariant(QString("")));
}

TEST(ApplicationDatabase, ListingViewsFormatTheirColumns) {
    TempProgramFolder folder;
    auto db = createdIn(folder);
    ASSERT_TRUE(db);
    // This voucher exercises each format: a one-digit type, an unslashed date, a long number, a
    // numeric CuitEmisor and an eight-digit NCM.
    const QVariantMap voucher = withKey({{"TipoComprobante", "1"},
                                         {"FechaComprobante", "05032024"},
                                         {"PuntoVenta", "0002"},
                                         {"NroComprobante", "000000001234567890"},
                                         {"CuitEmisor", 30712345671.0},
                                         {"DenoEmisor", "Proveedor SA"},
                                         {"NCM", "84137010"},
                                         {"Item", "0001"},
                                         {"ItemPA", "0003"}});
    ASSERT_TRUE(insertRow(*db, "Rubro7", voucher)) << db->lastError().toStdString();
    // Type 66 with a number holding letters and a ten-digit CuitEmisor.
    const QVariantMap dispatch = withKey({{"TipoComprobante", "66"},
                                          {"NroComprobante", "24001IC04000123A"},
                                          {"CuitEmisor", 1234567890.0},
                                          {"Item", "0002"}});
    ASSERT_TRUE(insertRow(*db, "Rubro7", dispatch)) << db->lastError().toStdString();
    // A third row with no CuitEmisor and no date.
    ASSERT_TRUE(insertRow(*db, "Rubro7", withKey({{"TipoComprobante", "01"}, {"Item", "0003"}})));

    struct Case {
        const char* view;
        const char* column;
        const char* item;
        QVariant expected;
    };
    // Worked values: type "1" becomes "01"; "05032024" becomes "05/03/2024"; PuntoVenta "0002"
    // joined to the last eight characters of the number gives "0002-34567890"; CuitEmisor
    // 1234567890 is padded to eleven digits as "01-23456789-0"; NCM "84137010" becomes
    // "8413.70.10". A null CuitEmisor stays null and an empty date stays empty, while the DI view
    // keeps the number as stored.
    const Case cases[] = {
        {"ConsultaRubro7", "Tipo Comprobante", "0001", "01"},
        {"ConsultaRubro7", "Fecha_Comprobante", "0001", "05/03/2024"},
        {"ConsultaRubro7", "Nro_Comprobante", "0001", "0002-34567890"},
        {"ConsultaRubro7", "Cuit_Emisor", "0001", "30-71234567-1"},
        {"ConsultaRubro7", "Denominacion_Emisor", "0001", "Proveedor SA"},
        {"ConsultaRubro7", "TmpNCM", "0001", "8413.70.10"},
        {"ConsultaRubro7", "Tipo Comprobante", "0002", "66"},
        {"ConsultaRubro7", "Cuit_Emisor", "0002", "01-23456789-0"},
        {"ConsultaRubro7", "Cuit_Emisor", "0003", QVariant()},
        {"ConsultaRubro7", "Fecha_Comprobante", "0003", ""},
        {"ConsultaRubro7DI", "Nro_Comprobante", "0001", "000000001234567890"},
        {"ConsultaRubro7DI", "Nro_Comprobante", "0002", "24001IC04000123A"},
        {"ConsultaRubro7DI", "Fecha_Comprobante", "0001", "05/03/2024"},
        {"ConsultaRubro7DI", "Cuit_Emisor", "0001", "30-71234567-1"},
        {"ListadoSecretaria", "TmpNCM", "0001", "8413.70.10"},
        {"ListadoSecretaria", "Tipo Comprobante", "0001", "01"},
        {"ListadoSecretaria", "ItemPA", "0001", "0003"},
    };
    for (const Case& c : cases) {
        // Item tells the three rows apart.
        const QVariant actual = db->scalar(
            QStringLiteral("SELECT \"%1\" FROM \"%2\" WHERE Item = ?1").arg(c.column, c.view), {c.item});
        EXPECT_EQ(actual, c.expected)
            << c.view << "." << c.column << " item " << c.item << ": " << actual.toString().toStdString();
    }
}

TEST(ApplicationDatabase, AppendViewsJoinHeadersWithTheirItems) {
    TempProgramFolder folder;
    auto db = createdIn(folder);
    ASSERT_TRUE(db);
    // The dispatch header built below differs from this one only in type and number; both carry a
    // total of 150.
    const QVariantMap voucher = withKey({{"TipoComprobante", "01"},
                                         {"PuntoVenta", "0001"},
                                         {"NroComprobante", "00000001"},
                                         {"CuitEmisor", 30712345671.0},
                                         {"DenoEmisor", "Proveedor SA"},
                                         {"ImpNetototal", 150.0}});
    QVariantMap dispatch = voucher;
    dispatch.insert({{"TipoComprobante", "66"}, {"NroComprobante", "24001IC04000123A"}});
    ASSERT_TRUE(insertRow(*db, "Rubro7Cab", voucher)) << db->lastError().toStdString();
    ASSERT_TRUE(insertRow(*db, "Rubro7Cab", dispatch)) << db->lastError().toStdString();
    const QVariantMap itemKeys = {{"Item", "0001"}, {"ImporteNeto", 100.0}};
    for (const QVariantMap& header : {voucher, dispatch}) {
        QVariantMap item = withKey(itemKeys);
        // Each item copies its header's type, point of sale, number and CuitEmisor, the fields the
        // views join on.
        for (const char* key : {"TipoComprobante", "PuntoVenta", "NroComprobante", "CuitEmisor"})
            item.insert(key, header.value(key));
        ASSERT_TRUE(insertRow(*db, "Rubro7Det", item)) << db->lastError().toStdString();
    }
    // An item of another voucher joins nothing.
    QVariantMap stray = withKey(itemKeys);
    stray.insert({{"TipoComprobante", "01"}, {"PuntoVenta", "0009"}, {"NroComprobante", "9"}});
    ASSERT_TRUE(insertRow(*db, "Rubro7Det", stray)) << db->lastError().toStdString();

    // Each header joins its one item and the stray item adds no row, so the count is 2. The total
    // comes from the header, ItemPA shows the item's "0001", and ConsultaSecretariaDI holds only
    // the type 66 row.
    EXPECT_EQ(db->scalar("SELECT count(*) FROM ConsultaListadoCptes").toInt(), 2);
    EXPECT_EQ(db->scalar("SELECT ImpNetototal FROM ConsultaListadoCptes WHERE TipoComprobante = '01'"),
              QVariant(150.0));
    EXPECT_EQ(db->scalar("SELECT ItemPA FROM ConsultaListadoCptes WHERE TipoComprobante = '01'"),
              QVariant("0001"));
    EXPECT_EQ(db->scalar("SELECT group_concat(TipoComprobante) FROM ConsultaSecretariaDI"), QVariant("66"));
}

TEST(ApplicationDatabase, DesignRowsComeFromTheReferenceDatabaseWithVersionZero) {
    TempProgramFolder folder;
    auto db = createdIn(folder);
    ASSERT_TRUE(db);
    // The reference database sits in the program folder and opens with the same password.
    auto opened =
        AbroBase(folder.file(ApplicationDatabase::ReferenceFileName), folder.settings().databasePassword);
    ASSERT_TRUE(succeeded(opened));
    const std::unique_ptr<Database>& reference = opened.value();
    auto rowsOf = [](Database& from) {
        Statement st = from.prepare(
            "SELECT Tipo, Orden, Descripcion, Desde, Hasta, TipoDatos, Longitud, Formato "
            "FROM DisenioImportacion ORDER BY rowid");
        QList<QVariantList> rows;
        while (st.next()) {
            QVariantList row;
            for (int i = 0; i < st.columnCount(); ++i)
                row << st.value(i);
            rows << row;
        }
        return rows;
    };
    // An empty reference would make the comparison prove nothing, hence the check; the copy must
    // hold the same rows in the same rowid order.
    const QList<QVariantList> expected = rowsOf(*reference);
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(rowsOf(*db), expected);
    // group_concat gives "0" only when verDB_EXE holds a single row with version 0.
    EXPECT_EQ(db->scalar("SELECT group_concat(version) FROM verDB_EXE"), QVariant("0"));
}

TEST(ApplicationDatabase, WithoutTheReferenceDatabaseTheOtherStepsStillRun) {
    TempProgramFolder folder;
    // Without the reference file the design table is still created, only empty.
    ASSERT_TRUE(QFile::remove(folder.file(ApplicationDatabase::ReferenceFileName)));
    auto db = createdIn(folder);
    ASSERT_TRUE(db);
    EXPECT_TRUE(db->tableExists("DisenioImportacion"));
    EXPECT_EQ(db->scalar("SELECT count(*) FROM DisenioImportacion").toInt(), 0);
    EXPECT_EQ(db->scalar("SELECT group_concat(version) FROM verDB_EXE"), QVariant("0"));
    EXPECT_TRUE(db->viewExists("ConsultaRubro7"));
}

TEST(ApplicationDatabase, AnExistingFileIsNeverTouched) {
    TempProgramFolder folder;
    const QString path = ApplicationDatabase::pathIn(folder.path());
    {
        auto db = createdIn(folder);
        ASSERT_TRUE(db);
        // The edit changes the file's bytes, so an overwrite by the second creation would show.
        ASSERT_TRUE(db->run("UPDATE DisenioImportacion SET Descripcion = ?1 WHERE Orden = 1", {"Editado"}));
    }
    const QByteArray before = bytesOf(path);
    EXPECT_TRUE(
        succeeded(ApplicationDatabase::ensureCreated(folder.path(), folder.settings().databasePassword)));
    // ensureCreated reports success and leaves every byte as it was.
    EXPECT_EQ(bytesOf(path), before);

    ASSERT_TRUE(QFile::remove(path));
    QFile foreign(path);
    ASSERT_TRUE(foreign.open(QIODevice::WriteOnly));
    foreign.write("no es una base de datos");
    foreign.close();
    // Even a file that is not a database counts as existing: creation succeeds and leaves it as
    // is, with no temporary file beside it.
    EXPECT_TRUE(
        succeeded(ApplicationDatabase::ensureCreated(folder.path(), folder.settings().databasePassword)));
    EXPECT_EQ(bytesOf(path), QByteArray("no es una base de datos"));
    EXPECT_TRUE(leftovers(folder).isEmpty());
}

namespace {

// Creation fails with a message naming the cause, and leaves neither the database nor a temporary file.
void expectNoDatabase(const TempProgramFolder& folder, const Settings& settings, const char* why,
                      std::unique_ptr<UnwritableFolder> lock = {}) {
    // The lock comes in as an argument so it is held while creation is tried and released before
    // the folder is checked.
    const Outcome<> created = ApplicationDatabase::ensureCreated(folder.path(), settings.databasePassword);
    EXPECT_TRUE(created.failed());
    EXPECT_TRUE(created.message().contains(QString::fromUtf8(why))) << created.message().toStdString();
    // Releasing the lock first lets the checks look at the folder with its usual permissions.
    lock.reset();
    EXPECT_FALSE(QFile::exists(ApplicationDatabase::pathIn(folder.path())));
    EXPECT_TRUE(leftovers(folder).isEmpty());
}

}  // namespace

TEST(ApplicationDatabase, WithoutAPasswordThereIsAMessageAndNoFile) {
    TempProgramFolder folder;
    Settings settings = folder.settings();
    // With an empty password, creation fails with a message naming the password and writes
    // nothing.
    settings.databasePassword.clear();
    expectNoDatabase(folder, settings, "contraseña");
}

TEST(ApplicationDatabase, InAnUnwritableFolderThereIsAMessageAndNoFile) {
    TempProgramFolder folder;
    auto lock = std::make_unique<UnwritableFolder>(folder.path());
    // Where the folder stays writable despite the lock, the test is skipped rather than passed.
    if (!lock->effective())
        GTEST_SKIP() << "this file system lets the folder be written anyway";
    // Nor can the user's data folder, which a read-only program folder writes in instead, be made.
    const ScopedEnvironment dataHome("XDG_DATA_HOME",
                                     QFile::encodeName(folder.file(QStringLiteral("datos"))));
    expectNoDatabase(folder, folder.settings(), "permita escribir", std::move(lock));
}

TEST(ApplicationDatabase, ReconstruyoConsultasRebuildsTheListingViews) {
    TempProgramFolder folder;
    const QString path = ApplicationDatabase::pathIn(folder.path());
    {
        auto db = createdIn(folder);
        ASSERT_TRUE(db);
        // Both views are dropped and one comes back with a wrong column set, so the rebuild must
        // add a missing view and replace a stale one.
        ASSERT_TRUE(db->exec("DROP VIEW ConsultaRubro7"));
        ASSERT_TRUE(db->exec("DROP VIEW ConsultaRubro7DI"));
        ASSERT_TRUE(db->exec("CREATE VIEW ConsultaRubro7DI AS SELECT 1 AS Viejo"));
    }
    // The database is closed at the end of the block above and opened again here before the
    // rebuild.
    auto opened = AbroBase(path, folder.settings().databasePassword);
    ASSERT_TRUE(succeeded(opened));
    const std::unique_ptr<Database>& db = opened.value();
    EXPECT_TRUE(ApplicationDatabase::ReconstruyoConsultas(*db));
    EXPECT_TRUE(columnsOf(*db, "ConsultaRubro7").contains("TmpNCM"));
    EXPECT_EQ(columnsOf(*db, "ConsultaRubro7DI"), DispatchListingColumns);
}

TEST(ApplicationDatabase, VersionRowAndImportErrors) {
    TempProgramFolder folder;
    auto db = createdIn(folder);
    ASSERT_TRUE(db);
    // Two digits each for the first two numbers and three for the last: 1, 0 and 16 give "01",
    // "00" and "016".
    EXPECT_EQ(ApplicationDatabase::versionText(1, 0, 16), "0100016");
    ASSERT_TRUE(
        succeeded(ApplicationDatabase::writeVersion(*db, ApplicationDatabase::versionText(1, 0, 16))));
    EXPECT_EQ(db->scalar("SELECT group_concat(version) FROM verDB_EXE"), QVariant("0100016"));
    // Even without a row to update there is exactly one afterwards.
    ASSERT_TRUE(db->exec("DELETE FROM verDB_EXE"));
    // With the table emptied, writeVersion inserts the row; 1, 2 and 3 give "0102003".
    ASSERT_TRUE(succeeded(ApplicationDatabase::writeVersion(*db, ApplicationDatabase::versionText(1, 2, 3))));
    EXPECT_EQ(db->scalar("SELECT group_concat(version) FROM verDB_EXE"), QVariant("0102003"));

    ASSERT_TRUE(insertRow(*db, "Tbl_Errores", validRow("Tbl_Errores")));
    // emptyImportErrors removes every row of Tbl_Errores.
    ASSERT_TRUE(succeeded(ApplicationDatabase::emptyImportErrors(*db)));
    EXPECT_EQ(db->scalar("SELECT count(*) FROM Tbl_Errores").toInt(), 0);
}

// A database made before the indexes gets them when it is opened, as often as it is opened.
TEST(ApplicationDatabase, IndexesComeWithANewDatabaseAndWithOpeningAnOlderOne) {
    TempProgramFolder folder;
    auto db = createdIn(folder);
    ASSERT_TRUE(db);
    // A copy of the names is sorted to compare with the name-ordered objectsOf.
    const QStringList indexes = {
        "Cabecera_application",  "DatosGeneracion_application", "LocalizacionProyecto_application",
        "Rubro7Cab_application", "Rubro7Cab_operation",         "Rubro7Det_operation",
        "Rubro7_application"};
    QStringList sorted = indexes;
    sorted.sort();
    EXPECT_EQ(objectsOf(*db, QStringLiteral("index")), sorted);

    for (const QString& index : indexes)
        ASSERT_TRUE(db->exec(QStringLiteral("DROP INDEX \"%1\"").arg(index)));
    ASSERT_EQ(objectsOf(*db, QStringLiteral("index")), QStringList());
    // Two runs show that ensureIndexes restores dropped indexes and then neither fails on nor
    // duplicates the ones already there.
    for (int opening = 0; opening < 2; ++opening) {
        EXPECT_TRUE(succeeded(ApplicationDatabase::ensureIndexes(*db)));
        EXPECT_EQ(objectsOf(*db, QStringLiteral("index")), sorted);
    }
}
