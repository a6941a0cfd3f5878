/*
 * Tests OperationDeletion against the register's operation tables, where Rubro7Cab holds one
 * header row per operation and Rubro7Det holds its items. SetUp stores five operations: four under
 * key() and one under another application of the same taxpayer. Because of that last row, every
 * expectation also proves that the other application is untouched. Each test deletes, either by
 * the identity of one operation or by date, and then compares what left() renders from both
 * tables.
 */
#include "RegisterTestSupport.h"

#include "operations/OperationDeletion.h"
#include "storage/Transaction.h"

namespace {

using Identity = OperationDeletion::Identity;

class OperationDeletionTest : public RegisterFixture {
  protected:
    // Two vouchers that differ only in the point of sale, a dispatch whose item keeps other data in the
    // point of sale, a deposit, and the same voucher in another application.
    void SetUp() override {
        RegisterFixture::SetUp();
        storeOperation(QStringLiteral("01"), QStringLiteral("01032021"), QStringLiteral("0001"),
                       QStringLiteral("00000001"), 20111111112.0);
        storeOperation(QStringLiteral("01"), QStringLiteral("02032021"), QStringLiteral("0002"),
                       QStringLiteral("00000001"), 20111111112.0);
        storeOperation(QStringLiteral("66"), QStringLiteral("03032021"), QStringLiteral("0000"),
                       QStringLiteral("21073IC04000123X"), 50000000016.0, key(), QStringLiteral("0007"));
        storeOperation(QStringLiteral("67"), QStringLiteral("04032021"), QStringLiteral("0000"),
                       QStringLiteral("00000000000000000055"), kTaxpayer, key(), QStringLiteral("0003"));
        storeOperation(QStringLiteral("01"), QStringLiteral("01032021"), QStringLiteral("0001"),
                       QStringLiteral("00000001"), 20111111112.0, other);
    }
    // Renders each remaining row as expediente:type:point-of-sale. Ordering by rowid keeps the
    // order in which SetUp stored the rows, so the expected lists follow the storeOperation calls.
    QStringList left(const QString& table) {
        return column(
            QStringLiteral("SELECT NroExpediente || ':' || TipoComprobante || ':' || PuntoVenta FROM ") +
            table + QStringLiteral(" ORDER BY rowid"));
    }

    // Same taxpayer and same voucher fields as the first operation of SetUp. Only the application
    // key differs, so a deletion scoped to key() must not reach it.
    const ApplicationKey other{kTaxpayer, QStringLiteral("S0100009992021"), QStringLiteral("00012021")};
};

}  // namespace

TEST_F(OperationDeletionTest, DeletesOneOperationWithItsItemsByTheIdentityOfItsKind) {
    struct Case {
        const char* name;
        Identity identity;
        QStringList headersLeft;
        QStringList itemsLeft;
    };
    // a prefixes the rows of key(), and b is the full row of the other application, which every
    // case must keep.
    const QString a = key().NroExpediente + QLatin1Char(':');
    const QString b = other.NroExpediente + QStringLiteral(":01:0001");
    // Each case removes one operation: the 0002 voucher, the 66 dispatch matched by its number,
    // and the 67 deposit. Headers show the header's point of sale and items show the item's own,
    // for example 66:0000 in Rubro7Cab but 66:0007 in Rubro7Det.
    const Case cases[] = {
        {"voucher",
         Identity::voucher(20111111112.0, QStringLiteral("01"), QStringLiteral("0002"),
                           QStringLiteral("00000001")),
         {a + "01:0001", a + "66:0000", a + "67:0000", b},
         {a + "01:0001", a + "66:0007", a + "67:0003", b}},
        {"dispatch",
         Identity::dispatch(50000000016.0, QStringLiteral("21073IC04000123X")),
         {a + "01:0001", a + "01:0002", a + "67:0000", b},
         {a + "01:0001", a + "01:0002", a + "67:0003", b}},
        {"deposit",
         Identity::deposit(kTaxpayer, QStringLiteral("00000000000000000055")),
         {a + "01:0001", a + "01:0002", a + "66:0000", b},
         {a + "01:0001", a + "01:0002", a + "66:0007", b}},
    };
    for (const Case& c : cases) {
        Transaction transaction(*db);
        const Outcome<int> deleted = OperationDeletion(*db, key()).deleteOperation(c.identity);
        ASSERT_TRUE(deleted.ok()) << c.name << deleted.message().toStdString();
        // Exactly one row matches. The voucher identity tells the two 01 vouchers apart by point
        // of sale 0002, and the identical voucher of the other application lies outside key().
        EXPECT_EQ(deleted.value(), 1) << c.name;
        EXPECT_EQ(left(QStringLiteral("Rubro7Cab")), c.headersLeft) << c.name;
        EXPECT_EQ(left(QStringLiteral("Rubro7Det")), c.itemsLeft) << c.name;
        // Not committed: the next case starts from the same rows.
    }
}

TEST_F(OperationDeletionTest, DeletesTheOperationsDatedAfterADay) {
    OperationDeletion deletion(*db, key());
    // The dates are stored as ddmmyyyy and compared as yyyymmdd. After 20210302 leaves the
    // dispatch of 03/03 and the deposit of 04/03, which makes 2. Nothing is dated after 20210304,
    // so a row on the given day itself is not counted. The other application's 01/03 voucher never
    // counts.
    EXPECT_EQ(deletion.countOperationsAfter(QStringLiteral("20210302")).value(), 2);
    EXPECT_EQ(deletion.countOperationsAfter(QStringLiteral("20210304")).value(), 0);

    const Outcome<int> deleted = deletion.deleteOperationsAfter(QStringLiteral("20210302"));
    ASSERT_TRUE(deleted.ok()) << deleted.message().toStdString();
    EXPECT_EQ(deleted.value(), 2);
    const QString a = key().NroExpediente + QLatin1Char(':');
    const QString b = other.NroExpediente + QStringLiteral(":01:0001");
    // Both 01 vouchers of key() and the other application's voucher stay, in both tables.
    EXPECT_EQ(left(QStringLiteral("Rubro7Cab")), (QStringList{a + "01:0001", a + "01:0002", b}));
    EXPECT_EQ(left(QStringLiteral("Rubro7Det")), (QStringList{a + "01:0001", a + "01:0002", b}));
}
