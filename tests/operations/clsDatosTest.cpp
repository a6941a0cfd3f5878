#include "operations/clsDatos.h"

#include "storage/Database.h"
#include "support/RecordingMessages.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

const double kTaxpayer = 20123456786;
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

    void createCache() {
        ASSERT_TRUE(
            db->exec(QStringLiteral("CREATE TABLE Informados (CUIT TEXT(11), Denominacion TEXT(60))")));
    }

    qint64 rowCount() { return db->scalar(QStringLiteral("SELECT count(*) FROM Informados")).toLongLong(); }

    clsDatos cache() { return clsDatos(*db, kTaxpayer, kTaxpayerName, messages); }

    QTemporaryDir dir;
    std::unique_ptr<Database> db;
    RecordingMessages messages;
};

}  // namespace

TEST_F(ClsDatosTest, RemembersTheLastNameTypedUpperCased) {
    createCache();
    clsDatos datos = cache();
    EXPECT_EQ(datos.getInformados(QStringLiteral("30712345671")), QString());

    datos.setInformados(QStringLiteral("30712345671"), QStringLiteral("Acme sociedad anónima"));
    EXPECT_EQ(datos.getInformados(QStringLiteral("30712345671")), QStringLiteral("ACME SOCIEDAD ANÓNIMA"));

    datos.setInformados(QStringLiteral("30712345671"), QStringLiteral("Acme S.A."));
    EXPECT_EQ(datos.getInformados(QStringLiteral("30712345671")), QStringLiteral("ACME S.A."));
    EXPECT_EQ(rowCount(), 1);

    // The CUIT is compared as text.
    EXPECT_EQ(datos.getInformados(QStringLiteral("030712345671")), QString());
    EXPECT_TRUE(messages.boxes.isEmpty());
}

TEST_F(ClsDatosTest, FixedNamesForTheTaxpayerAndTheAgencyBlankAndCountryCuits) {
    createCache();
    ASSERT_TRUE(db->run(QStringLiteral("INSERT INTO Informados VALUES (?1, ?2)"),
                        {QStringLiteral("20123456786"), QStringLiteral("OTRO NOMBRE")}));
    clsDatos datos = cache();

    EXPECT_EQ(datos.getInformados(QStringLiteral("20123456786")), kTaxpayerName.left(40));
    EXPECT_EQ(datos.getInformados(QStringLiteral("33500000002")), QStringLiteral("O.R.V.A. "));
    EXPECT_EQ(datos.getInformados(QString()), QString());
    EXPECT_EQ(datos.getInformados(QStringLiteral("   ")), QString());

    datos.setInformados(QStringLiteral("50000000016"), QStringLiteral("ALEMANIA"));
    EXPECT_EQ(rowCount(), 1);
    EXPECT_EQ(datos.getInformados(QStringLiteral("50000000016")), QString());
    EXPECT_TRUE(messages.boxes.isEmpty());
}

TEST_F(ClsDatosTest, CreatesTheMissingTableAndRetriesTheStep) {
    // An older database without the cache: reading creates it and answers empty.
    EXPECT_EQ(cache().getInformados(QStringLiteral("30712345671")), QString());
    EXPECT_TRUE(db->tableExists(QStringLiteral("Informados")));

    ASSERT_TRUE(db->exec(QStringLiteral("DROP TABLE Informados")));
    // Names up to the 40 characters of the name field are kept whole.
    const QString name40 = QStringLiteral("EMPRESA DE TRANSPORTES DEL LITORAL S.R.L");
    ASSERT_EQ(name40.size(), 40);
    cache().setInformados(QStringLiteral("30712345671"), name40);
    EXPECT_EQ(cache().getInformados(QStringLiteral("30712345671")), name40);
    EXPECT_TRUE(messages.boxes.isEmpty());
}

TEST_F(ClsDatosTest, OtherStorageErrorsAreShownWithTheirNumberAndChangeNothing) {
    // A cache table without its name column cannot be read or written.
    ASSERT_TRUE(db->exec(QStringLiteral("CREATE TABLE Informados (CUIT TEXT(11))")));
    clsDatos datos = cache();

    EXPECT_EQ(datos.getInformados(QStringLiteral("30712345671")), QString());
    ASSERT_EQ(messages.boxes.size(), 1);
    EXPECT_EQ(messages.lastCaption(), QStringLiteral("ERROR"));
    EXPECT_EQ(messages.lastMessage(), QStringLiteral("no such column: Denominacion (1)"));

    datos.setInformados(QStringLiteral("30712345671"), QStringLiteral("ACME"));
    ASSERT_EQ(messages.boxes.size(), 2);
    EXPECT_EQ(messages.lastMessage(), QStringLiteral("no such column: Denominacion (1)"));
    EXPECT_EQ(rowCount(), 0);
}

TEST_F(ClsDatosTest, AReadOnlyDatabaseReportsTheWriteFailure) {
    createCache();
    db.reset();
    QString error;
    db = Database::open(dir.filePath(QStringLiteral("app.db")), QStringLiteral("clave"),
                        Database::Mode::ReadOnly, &error);
    ASSERT_TRUE(db) << error.toStdString();

    cache().setInformados(QStringLiteral("30712345671"), QStringLiteral("ACME"));
    ASSERT_EQ(messages.boxes.size(), 1);
    EXPECT_EQ(messages.lastMessage(), QStringLiteral("attempt to write a readonly database (8)"));
    EXPECT_EQ(rowCount(), 0);
}
