/*
 * Checks the clsDatos name cache against a real database in a temporary folder. getInformados
 * answers the name remembered for a CUIT, and setInformados stores one, upper-cased, in the
 * Informados table. Each test opens a fresh database in SetUp, and cache() builds a new clsDatos
 * on every call, so what the tests see lives in the table. Some CUITs get fixed answers, a missing
 * table is created on use, and other storage errors come back as failures carrying number, origin
 * and text.
 */
#include "operations/clsDatos.h"

#include "storage/Database.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

const double kTaxpayer = 20123456786;
// getInformados answers the first 40 characters of this name for kTaxpayer, whatever the table
// holds.
const QString kTaxpayerName =
    QStringLiteral("COOPERATIVA AGRICOLA Y GANADERA DEL SUDOESTE BONAERENSE LIMITADA");  // longer than 40

class ClsDatosTest : public ::testing::Test {
  protected:
    void SetUp() override {
        QString error;
        db = Database::open(dir.filePath(QStringLiteral("app.db")), QStringLiteral("clave"),
                            Database::Mode::Create, &error);
        ASSERT_TRUE(db) << error.toStdString();
    }

    // Tests that need the table already present call this first; the create-on-use test does not.
    void createCache() {
        ASSERT_TRUE(
            db->exec(QStringLiteral("CREATE TABLE Informados (CUIT TEXT(11), Denominacion TEXT(60))")));
    }

    qint64 rowCount() { return db->scalar(QStringLiteral("SELECT count(*) FROM Informados")).toLongLong(); }

    clsDatos cache() { return clsDatos(*db, kTaxpayer, kTaxpayerName); }

    QTemporaryDir dir;
    std::unique_ptr<Database> db;
};

}  // namespace

TEST_F(ClsDatosTest, RemembersTheLastNameTypedUpperCased) {
    createCache();
    clsDatos datos = cache();
    // An unknown CUIT answers an empty name, not a failure.
    EXPECT_EQ(datos.getInformados(QStringLiteral("30712345671")).value(), QString());

    EXPECT_TRUE(
        datos.setInformados(QStringLiteral("30712345671"), QStringLiteral("Acme sociedad anónima")).ok());
    EXPECT_EQ(datos.getInformados(QStringLiteral("30712345671")).value(),
              QStringLiteral("ACME SOCIEDAD ANÓNIMA"));

    // A second name for the same CUIT replaces the first instead of adding a row.
    EXPECT_TRUE(datos.setInformados(QStringLiteral("30712345671"), QStringLiteral("Acme S.A.")).ok());
    EXPECT_EQ(datos.getInformados(QStringLiteral("30712345671")).value(), QStringLiteral("ACME S.A."));
    EXPECT_EQ(rowCount(), 1);

    // The CUIT is compared as text.
    EXPECT_EQ(datos.getInformados(QStringLiteral("030712345671")).value(), QString());
}

TEST_F(ClsDatosTest, FixedNamesForTheTaxpayerAndTheAgencyBlankAndCountryCuits) {
    createCache();
    // This row for the taxpayer's own CUIT is expected to be ignored in favour of the name given
    // to clsDatos.
    ASSERT_TRUE(db->run(QStringLiteral("INSERT INTO Informados VALUES (?1, ?2)"),
                        {QStringLiteral("20123456786"), QStringLiteral("OTRO NOMBRE")}));
    clsDatos datos = cache();

    EXPECT_EQ(datos.getInformados(QStringLiteral("20123456786")).value(), kTaxpayerName.left(40));
    // This CUIT answers a fixed name, trailing space included.
    EXPECT_EQ(datos.getInformados(QStringLiteral("33500000002")).value(), QStringLiteral("O.R.V.A. "));
    EXPECT_EQ(datos.getInformados(QString()).value(), QString());
    EXPECT_EQ(datos.getInformados(QStringLiteral("   ")).value(), QString());

    // Storing for this CUIT succeeds but writes nothing: the count stays at the one row inserted
    // above, and reading it back answers empty.
    EXPECT_TRUE(datos.setInformados(QStringLiteral("50000000016"), QStringLiteral("ALEMANIA")).ok());
    EXPECT_EQ(rowCount(), 1);
    EXPECT_EQ(datos.getInformados(QStringLiteral("50000000016")).value(), QString());
}

TEST_F(ClsDatosTest, CreatesTheMissingTableAndRetriesTheStep) {
    // An older database without the cache: reading creates it and answers empty.
    EXPECT_EQ(cache().getInformados(QStringLiteral("30712345671")).value(), QString());
    EXPECT_TRUE(db->tableExists(QStringLiteral("Informados")));

    ASSERT_TRUE(db->exec(QStringLiteral("DROP TABLE Informados")));
    // Names up to the 40 characters of the name field are kept whole.
    const QString name40 = QStringLiteral("EMPRESA DE TRANSPORTES DEL LITORAL S.R.L");
    ASSERT_EQ(name40.size(), 40);
    // Writing after the DROP recreates the table too.
    EXPECT_TRUE(cache().setInformados(QStringLiteral("30712345671"), name40).ok());
    EXPECT_EQ(cache().getInformados(QStringLiteral("30712345671")).value(), name40);
}

TEST_F(ClsDatosTest, OtherStorageErrorsAreFailuresWithTheirNumberAndChangeNothing) {
    // A cache table without its name column cannot be read or written.
    ASSERT_TRUE(db->exec(QStringLiteral("CREATE TABLE Informados (CUIT TEXT(11))")));
    clsDatos datos = cache();

    const Outcome<QString> read = datos.getInformados(QStringLiteral("30712345671"));
    ASSERT_TRUE(read.failed());
    // 1 is the SQLite error code, which the text also carries in parentheses.
    EXPECT_EQ(read.failure().number, 1);
    EXPECT_EQ(read.failure().origin, QStringLiteral("Informados"));
    EXPECT_EQ(read.failure().text, QStringLiteral("no such column: Denominacion (1)"));

    const Outcome<> stored = datos.setInformados(QStringLiteral("30712345671"), QStringLiteral("ACME"));
    ASSERT_TRUE(stored.failed());
    EXPECT_EQ(stored.failure().text, QStringLiteral("no such column: Denominacion (1)"));
    // The failed write leaves the table empty.
    EXPECT_EQ(rowCount(), 0);
}

TEST_F(ClsDatosTest, AReadOnlyDatabaseReportsTheWriteFailure) {
    createCache();
    // The writable connection is closed before the same file is reopened read-only.
    db.reset();
    QString error;
    db = Database::open(dir.filePath(QStringLiteral("app.db")), QStringLiteral("clave"),
                        Database::Mode::ReadOnly, &error);
    ASSERT_TRUE(db) << error.toStdString();

    const Outcome<> stored = cache().setInformados(QStringLiteral("30712345671"), QStringLiteral("ACME"));
    ASSERT_TRUE(stored.failed());
    // 8 is SQLite's read-only error code.
    EXPECT_EQ(stored.failure().text, QStringLiteral("attempt to write a readonly database (8)"));
    EXPECT_EQ(rowCount(), 0);
}
