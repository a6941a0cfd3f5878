/*
 * Exercises Database and Statement over encrypted files. The tests check that files are unreadable
 * at rest and need their password, that missing or foreign files are refused untouched, and that
 * new files get Database::PageSize while files with the earlier 1024 pages still open and accept
 * writes. They also check parameter binding, rollback unless committed, and Statement reuse and
 * move. Finally they check that BoundValues, which converts values ahead of binding, stores and
 * sorts values exactly as binding them one by one does.
 */
#include "storage/Database.h"
#include "storage/Statement.h"
#include "storage/Transaction.h"
#include "support/EarlierPages.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

namespace {

// Every test creates and reopens its files with this one password, so a different one is always
// the wrong one.
const QString kPassword = QStringLiteral("secreto");

// Failure is reported with EXPECT and a null pointer is returned, so each caller decides whether
// to stop.
std::unique_ptr<Database> create(const QString& path) {
    QString error;
    auto db = Database::open(path, kPassword, Database::Mode::Create, &error);
    EXPECT_TRUE(db) << error.toStdString();
    return db;
}

// Values bound ahead sort as the database sorts them once stored in a column that keeps them as they are.
TEST(Database, ValuesBoundAheadSortAsTheDatabaseSortsThem) {
    QTemporaryDir dir;
    auto db = create(dir.filePath(QStringLiteral("o.db")));
    ASSERT_TRUE(db);
    // The values span SQLite's storage classes (null, integer, real, text, blob), so the expected
    // order crosses them: NULL first, then numbers, then texts, then blobs. Text "30712345671"
    // therefore sorts after every number, including 30712345671.0.
    const QVariantList values = {QStringLiteral("30712345671"),
                                 30712345671.0,
                                 qint64(20123456786),
                                 QVariant(),
                                 QStringLiteral("0001"),
                                 QStringLiteral("001"),
                                 QStringLiteral(""),
                                 QStringLiteral("ñandú"),
                                 QStringLiteral("nandu"),
                                 QStringLiteral("Z"),
                                 -2.5,
                                 qint64(3),
                                 2.75,
                                 QByteArray("\x01", 1),
                                 QStringLiteral("0001 ")};
    // A column declared without a type keeps each value in the class it was bound with, so the
    // sort sees the values as given.
    ASSERT_TRUE(db->exec(QStringLiteral("CREATE TABLE t (v)")));
    // Each value gets its own BoundValues holding just that value, so compare(0, ...) compares
    // slot 0 of two of them.
    std::vector<BoundValues> bound;
    for (const QVariant& value : values) {
        ASSERT_TRUE(db->run(QStringLiteral("INSERT INTO t VALUES (?1)"), {value}));
        bound.emplace_back();
        bound.back().append(value);
    }
    QList<qint64> byDatabase;
    // Rowids start at 1 in the new table, so rowid - 1 is the value's index in values; sorting
    // ties by rowid keeps them in insertion order.
    Statement rows = db->prepare(QStringLiteral("SELECT rowid - 1 FROM t ORDER BY v, rowid"));
    while (rows.next())
        byDatabase << rows.value(0).toLongLong();
    QList<qint64> byCompare(values.size());
    // Start from the indexes 0 to n-1 in insertion order.
    std::iota(byCompare.begin(), byCompare.end(), qint64(0));
    // stable_sort keeps equal values in index order, matching ORDER BY v, rowid, so the two lists
    // agree only if compare agrees with the database.
    std::stable_sort(byCompare.begin(), byCompare.end(), [&](qint64 a, qint64 b) {
        return bound[std::size_t(a)].compare(0, bound[std::size_t(b)]) < 0;
    });
    EXPECT_EQ(byCompare, byDatabase);
}

}  // namespace

TEST(Database, IsEncryptedAtRestAndReopensOnlyWithItsPassword) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.db"));
    {
        auto db = create(path);
        ASSERT_TRUE(db->exec(QStringLiteral("CREATE TABLE t (v TEXT)")));
        ASSERT_TRUE(db->run(QStringLiteral("INSERT INTO t VALUES (?1)"), {QStringLiteral("PLAINTEXT-MARK")}));
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    file.close();
    // Neither the plain header nor the stored text may appear in the file bytes.
    EXPECT_FALSE(bytes.startsWith("SQLite format 3"));
    EXPECT_FALSE(bytes.contains("PLAINTEXT-MARK"));

    QString error;
    EXPECT_FALSE(Database::open(path, QStringLiteral("otra"), Database::Mode::ReadWrite, &error));
    // The message must name the password, so the user is told why the open failed.
    EXPECT_TRUE(error.contains(QStringLiteral("contraseña"))) << error.toStdString();
    QFile again(path);
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.readAll(), bytes);  // a wrong password changes nothing

    // The right password opens the file even read-only and returns the stored text.
    auto db = Database::open(path, kPassword, Database::Mode::ReadOnly, &error);
    ASSERT_TRUE(db) << error.toStdString();
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT v FROM t")).toString(), QStringLiteral("PLAINTEXT-MARK"));
}

TEST(Database, RefusesMissingAndForeignFilesWithoutTouchingThem) {
    QTemporaryDir dir;
    QString error;
    const QString missing = dir.filePath(QStringLiteral("missing.db"));
    EXPECT_FALSE(Database::open(missing, kPassword, Database::Mode::ReadWrite, &error));
    // A failed open of a missing file must not create it.
    EXPECT_FALSE(QFile::exists(missing));

    const QString foreign = dir.filePath(QStringLiteral("foreign.db"));
    QFile file(foreign);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The 4096 bytes of 'x' are not a database in any format; even Create mode refuses them and
    // leaves the size as it was.
    file.write(QByteArray(4096, 'x'));
    file.close();
    EXPECT_FALSE(Database::open(foreign, kPassword, Database::Mode::Create, &error));
    EXPECT_EQ(QFileInfo(foreign).size(), 4096);
}

TEST(Database, MakesFilesWithItsOwnPagesAndOpensThoseMadeWithTheEarlierOnes) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("anterior.db"));
    {
        auto db = create(path);
        // A newly created file uses the program's own page size.
        EXPECT_EQ(db->scalar(QStringLiteral("PRAGMA cipher_page_size")).toInt(), Database::PageSize);
        ASSERT_TRUE(db->exec(QStringLiteral("CREATE TABLE t (v TEXT)")));
        ASSERT_TRUE(db->run(QStringLiteral("INSERT INTO t VALUES (?1)"), {QStringLiteral("guardado")}));
    }
    ASSERT_TRUE(rewriteWithEarlierPages(path, kPassword));

    QString error;
    EXPECT_FALSE(Database::open(path, QStringLiteral("otra"), Database::Mode::ReadWrite, &error));
    // A file with the earlier pages still rejects a wrong password with the same message.
    EXPECT_TRUE(error.contains(QStringLiteral("contraseña"))) << error.toStdString();
    auto db = Database::open(path, kPassword, Database::Mode::ReadWrite, &error);
    ASSERT_TRUE(db) << error.toStdString();
    // Opening keeps the file's existing 1024 page size instead of converting it, and the insert
    // afterwards shows it stays writable.
    EXPECT_EQ(db->scalar(QStringLiteral("PRAGMA cipher_page_size")).toInt(), 1024);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT v FROM t")).toString(), QStringLiteral("guardado"));
    EXPECT_TRUE(db->run(QStringLiteral("INSERT INTO t VALUES (?1)"), {QStringLiteral("otro")}));
}

TEST(Database, BindsValuesAsGivenAndTransactionsRollBackUnlessCommitted) {
    QTemporaryDir dir;
    auto db = create(dir.filePath(QStringLiteral("b.db")));
    ASSERT_TRUE(db->exec(QStringLiteral("CREATE TABLE t (v TEXT, n REAL)")));
    // The text looks like SQL, but as a bound parameter it is stored verbatim and the table
    // survives.
    const QString hostile = QStringLiteral("x'); DROP TABLE t; --");
    ASSERT_TRUE(db->run(QStringLiteral("INSERT INTO t VALUES (?1, ?2)"), {hostile, 1.5}));
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT v FROM t WHERE n = ?1"), {1.5}).toString(), hostile);
    {
        // Leaving the scope without commit rolls the delete back, so the one row remains.
        Transaction tx(*db);
        ASSERT_TRUE(db->run(QStringLiteral("DELETE FROM t")));
    }
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM t")).toInt(), 1);
    {
        Transaction tx(*db);
        ASSERT_TRUE(db->run(QStringLiteral("DELETE FROM t")));
        // Only an explicit commit keeps the delete.
        ASSERT_TRUE(tx.commit());
    }
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM t")).toInt(), 0);

    // A statement keeps the texts bound to it: reused, bound twice and moved, it stores the texts bound last.
    Statement insert = db->prepare(QStringLiteral("INSERT INTO t VALUES (?1, ?2)"));
    // group_concat skips NULLs, so the empty field between "uno" and "ñandú" in the expected
    // result shows that QString() is stored as empty text, not NULL.
    for (const QString& text : {QStringLiteral("uno"), QString(), QStringLiteral("ñandú")}) {
        // reset is needed before each rebinding so the prepared statement can run again.
        insert.reset();
        // Binding slot 1 twice leaves only the second text, so "descartado" must never appear.
        ASSERT_TRUE(insert.bind(1, QStringLiteral("descartado")) && insert.bind(1, text) &&
                    insert.bind(2, 2.0));
        ASSERT_TRUE(insert.exec());
    }
    insert.reset();
    ASSERT_TRUE(insert.bind(1, QStringLiteral("cuatro")) && insert.bind(2, 2.0));
    // The moved-to statement carries the bindings made before the move.
    Statement moved = std::move(insert);
    ASSERT_TRUE(moved.exec());
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT group_concat(v, '|') FROM t WHERE n = 2")).toString(),
              QStringLiteral("uno||ñandú|cuatro"));
}

// Values converted ahead for binding store what binding them one by one stores: the same types and texts,
// each text where it belongs among the others.
TEST(Database, ValuesBoundAheadStoreWhatBindingThemStores) {
    QTemporaryDir dir;
    auto db = create(dir.filePath(QStringLiteral("v.db")));
    const QVariantList values = {QVariant(),
                                 7,
                                 qint64(20123456786),
                                 true,
                                 2.5,
                                 QStringLiteral("TORNO"),
                                 QStringLiteral(""),
                                 QStringLiteral("ñandú"),
                                 QStringLiteral("€ 5"),
                                 QStringLiteral("clave 𝄞"),
                                 QByteArray("\x00\x01", 2),
                                 QDate(2020, 3, 11),
                                 QStringLiteral("COMPRESOR DE AIRE"),
                                 QStringLiteral("VÁLVULA de retención")};
    QStringList columns;
    QStringList parameters;
    QStringList shown;
    // For i = 2 this adds c2, ?2 and typeof(c2) || ':' || quote(c2), so each column shows both its
    // storage class and its value.
    for (int i = 1; i <= values.size(); ++i) {
        columns << QStringLiteral("c%1").arg(i);
        parameters << QStringLiteral("?%1").arg(i);
        shown << QStringLiteral("typeof(c%1) || ':' || quote(c%1)").arg(i);
    }
    ASSERT_TRUE(db->exec(QStringLiteral("CREATE TABLE t (%1)").arg(columns.join(QStringLiteral(", ")))));
    const QString insert =
        QStringLiteral("INSERT INTO t VALUES (%1)").arg(parameters.join(QStringLiteral(", ")));
    Statement oneByOne = db->prepare(insert);
    // The first row binds every value one by one from the QVariantList.
    ASSERT_TRUE(oneByOne.bindAll(values) && oneByOne.exec());
    BoundValues ahead;
    for (const QVariant& value : values)
        ahead.append(value);
    Statement bound = db->prepare(insert);
    // The second row binds the same values converted ahead through BoundValues.
    ASSERT_TRUE(bound.bindAll(ahead) && bound.exec());

    Statement rows = db->prepare(QStringLiteral("SELECT %1 FROM t ORDER BY rowid").arg(shown.join(", ")));
    QList<QStringList> stored;
    while (rows.next()) {
        QStringList row;
        for (int i = 0; i < rows.columnCount(); ++i)
            row << rows.text(i);
        stored << row;
    }
    ASSERT_EQ(stored.size(), 2);
    // Both rows must agree in every column, both storage class and quoted value.
    EXPECT_EQ(stored.at(1), stored.at(0));
    // A null QVariant stays NULL, and 7 and a 64-bit value both store as integers.
    EXPECT_EQ(stored.at(1).mid(0, 3), (QStringList{"null:NULL", "integer:7", "integer:20123456786"}));
    // Index 7 is c8, a text with accented letters that must keep them.
    EXPECT_EQ(stored.at(1).at(7), QStringLiteral("text:'ñandú'"));
    // Index 9 is c10, whose last character lies outside the Basic Multilingual Plane and must
    // survive conversion.
    EXPECT_EQ(stored.at(1).at(9), QStringLiteral("text:'clave 𝄞'"));
    // The last two columns are texts stored unchanged.
    EXPECT_EQ(stored.at(1).mid(12), (QStringList{"text:'COMPRESOR DE AIRE'", "text:'VÁLVULA de retención'"}));
}
