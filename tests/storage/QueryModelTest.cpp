/*
 * Runs QueryModel against a throwaway database. One case fills a table, binds a value, formats one
 * column and pages through the matching rows. The other points the model at a missing table and
 * checks that the first read and a later refresh both report the engine's failure and leave the
 * model with no rows.
 */
#include "storage/Database.h"
#include "storage/QueryModel.h"
#include "storage/Transaction.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(QueryModel, FetchesPagesOnDemandInStoredOrderWithBoundValues) {
    QTemporaryDir dir;
    QString error;
    auto db = Database::open(dir.filePath(QStringLiteral("q.db")), QStringLiteral("k"),
                             Database::Mode::Create, &error);
    ASSERT_TRUE(db);
    ASSERT_TRUE(db->exec(QStringLiteral("CREATE TABLE t (k TEXT, n REAL)")));
    {
        Transaction tx(*db);
        // Of the 25 rows, those with odd i get "a", so the matches are n = 1, 3, …, 23, which is
        // twelve rows; the single transaction commits them all at once.
        for (int i = 0; i < 25; ++i)
            ASSERT_TRUE(db->run(QStringLiteral("INSERT INTO t VALUES (?1, ?2)"),
                                {i % 2 ? QStringLiteral("a") : QStringLiteral("b"), double(i)}));
        ASSERT_TRUE(tx.commit());
    }
    QueryModel model(db.get(), QStringLiteral("SELECT k, n FROM t WHERE k = ?1"), {QStringLiteral("a")},
                     {QStringLiteral("K"), QStringLiteral("N")});
    // With pages of 5, refresh shows only the first 5 of the 12 matches, and the loop below keeps
    // fetching until nothing is left.
    model.setPageSize(5);
    model.setFormatter(1, [](const QVariant& v) { return QString::number(v.toDouble(), 'f', 2); });
    ASSERT_TRUE(model.refresh().ok());
    EXPECT_EQ(model.rowCount(), 5);
    EXPECT_TRUE(model.canFetchMore({}));
    while (model.canFetchMore({}))
        model.fetchMore({});
    ASSERT_EQ(model.rowCount(), 12);
    // Row 0 holds n = 1 and row 11 holds n = 23, the order the rows were inserted in. The
    // formatter gives the two-decimal text, and rawValue bypasses it.
    EXPECT_EQ(model.data(model.index(0, 1)).toString(), QStringLiteral("1.00"));
    EXPECT_EQ(model.data(model.index(11, 1)).toString(), QStringLiteral("23.00"));
    EXPECT_EQ(model.rawValue(11, 1).toDouble(), 23.0);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("K"));
}

// A query that cannot run answers the database's failure, both when the model is made and when it reads
// again; the model is left empty.
TEST(QueryModel, AQueryThatCannotRunAnswersTheDatabasesFailure) {
    QTemporaryDir dir;
    QString error;
    std::unique_ptr<Database> db = Database::open(dir.filePath(QStringLiteral("q.db")), QStringLiteral("k"),
                                                  Database::Mode::Create, &error);
    ASSERT_TRUE(db) << error.toStdString();
    QueryModel model(db.get(), QStringLiteral("SELECT k FROM missing"), {}, {QStringLiteral("K")});
    ASSERT_TRUE(model.firstRead().failed());
    // The failure keeps the engine's own message text, and at 314 its error number.
    EXPECT_EQ(model.firstRead().failure().text, QStringLiteral("no such table: missing"));
    const Outcome<> again = model.refresh();
    ASSERT_TRUE(again.failed());
    EXPECT_EQ(again.failure().number, 1);
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_FALSE(model.canFetchMore({}));
}
