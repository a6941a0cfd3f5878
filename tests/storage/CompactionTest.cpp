/*
 * Checks that Compaction::compact rewrites the program's database in place without losing
 * anything. fillIn builds and closes a populated database, and snapshot renders every schema
 * object and row as text, so one list comparison before and after covers the whole content. The
 * tests cover three cases: a run that must clear leftovers from an earlier attempt, a file made
 * with the earlier pages, and failures that must leave the original bytes untouched.
 */
#include "storage/ApplicationDatabase.h"
#include "storage/Compaction.h"
#include "storage/Database.h"
#include "storage/Statement.h"
#include "support/ActiveApplication.h"
#include "support/EarlierPages.h"
#include "support/Succeeded.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>

namespace {

// An unopenable or missing file yields an empty QByteArray instead of failing, so callers can
// compare bytes whether or not the file exists.
QByteArray contentsOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// ASSERT_TRUE inside a void helper only returns from the helper, so a failed open is reported but
// the calling test keeps running.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Every schema object with its definition and every row of every table, as text.
QStringList snapshot(const TempProgramFolder& folder) {
    // When the database will not open, a single marker line is returned, so a comparison with a
    // real snapshot fails instead of crashing.
    const std::unique_ptr<Database> db = folder.openDatabase();
    if (!db)
        return {QStringLiteral("no se abre")};
    QStringList lines;
    QStringList tables;
    // Ordering by name makes the listing independent of the order in which objects were created.
    Statement schema = db->prepare("SELECT type, name, sql FROM sqlite_master ORDER BY name");
    while (schema.next()) {
        lines << schema.text(0) + ' ' + schema.text(1) + ": " + schema.text(2);
        // Only tables are queried for rows; indexes and other objects contribute just their
        // definition line.
        if (schema.text(0) == "table")
            tables << schema.text(1);
    }
    for (const QString& table : tables) {
        // Rows are listed in rowid order, so equal snapshots also require compaction to keep each
        // row's rowid.
        Statement rows = db->prepare(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(table));
        while (rows.next()) {
            QStringList values;
            for (int i = 0; i < rows.columnCount(); ++i)
                values << (rows.isNull(i) ? QStringLiteral("NULL") : rows.text(i));
            lines << table + ": " + values.join('|');
        }
    }
    return lines;
}

// A database with an application, operations with their items and an edited design row, closed as the
// program closes it before compacting.
void fillIn(ActiveApplication& application, int items) {
    ASSERT_TRUE(application.create());
    Database& db = *application.db;
    // The same three key values fill ?1 to ?3 in both inserts, so every detail row belongs to the
    // single header row.
    const QVariantList key = application.key().values();
    ASSERT_TRUE(
        db.run("INSERT INTO Rubro7Cab (CUIT, NroExpediente, RgMEP, TipoComprobante, PuntoVenta, "
               "NroComprobante, DenoEmisor, CuitEmisor, ImpNetototal) "
               "VALUES (?1, ?2, ?3, '01', '0001', '00000001', 'Proveedor SA', 30712345671, 1234.5)",
               key));
    // For i = 7 the item is "0007", the amount is 71.75 and the description is sixty copies of 'h'
    // ('a' + 7 % 26).
    for (int i = 1; i <= items; ++i) {
        ASSERT_TRUE(
            db.run("INSERT INTO Rubro7Det (CUIT, NroExpediente, RgMEP, TipoComprobante, PuntoVenta, "
                   "NroComprobante, CuitEmisor, Item, ImporteNeto, Descripcion) "
                   "VALUES (?1, ?2, ?3, '01', '0001', '00000001', 30712345671, ?4, ?5, ?6)",
                   key + QVariantList{QString::number(i).rightJustified(4, '0'), i * 10.25,
                                      QString(60, QChar('a' + i % 26))}))
            << db.lastError().toStdString();
    }
    // An edited design row puts a changed value into the snapshot, which compaction must carry
    // over.
    ASSERT_TRUE(db.run("UPDATE DisenioImportacion SET Formato = ?1 WHERE Orden = 1", {"editado"}));
    application.closeDatabase();
}

}  // namespace

TEST(Compaction, KeepsEveryObjectAndRowUnderTheUsualNameWithItsPassword) {
    ActiveApplication application;
    fillIn(application, 40);
    const TempProgramFolder& folder = application.folder;
    {
        // Deleted rows leave free pages behind, which compaction gives back.
        const std::unique_ptr<Database> db = folder.openDatabase();
        ASSERT_TRUE(db);
        // Items are zero-padded text, so comparing with '0020' removes items 0021 to 0040 and
        // keeps twenty.
        ASSERT_TRUE(db->run("DELETE FROM Rubro7Det WHERE Item > '0020'"));
    }
    // The snapshot is taken after the delete, so it describes the rows that compaction must keep.
    const QStringList before = snapshot(folder);
    // A copy left by an interrupted compaction, with its journal, is in the way.
    writeFile(folder.file(Compaction::FileName), "restos de una compactación anterior");
    writeFile(folder.file(QStringLiteral("pp.cmp-journal")), "restos");

    ASSERT_TRUE(succeeded(Compaction::compact(folder.path(), folder.settings().databasePassword)));

    // Equal snapshots mean every object, definition, row and rowid survived.
    EXPECT_EQ(snapshot(folder), before);
    // The file under the usual name must still lack the plain SQLite header, so it is stored
    // encrypted.
    EXPECT_FALSE(contentsOf(ApplicationDatabase::pathIn(folder.path())).startsWith("SQLite format 3"));
    // Listing with System as well as AllEntries makes sure no file, folder or special entry
    // starting with pp.cmp remains, including the planted leftovers.
    EXPECT_EQ(QDir(folder.path()).entryList({"pp.cmp*"}, QDir::AllEntries | QDir::System), QStringList());
}

TEST(Compaction, GivesAFileMadeWithTheEarlierPagesTheProgramsOwn) {
    ActiveApplication application;
    fillIn(application, 5);
    const TempProgramFolder& folder = application.folder;
    const QString path = ApplicationDatabase::pathIn(folder.path());
    // The snapshot comes after the rewrite, so it holds the content of the earlier-page file.
    ASSERT_TRUE(rewriteWithEarlierPages(path, folder.settings().databasePassword));
    const QStringList before = snapshot(folder);

    ASSERT_TRUE(succeeded(Compaction::compact(folder.path(), folder.settings().databasePassword)));

    EXPECT_EQ(snapshot(folder), before);
    const std::unique_ptr<Database> db = folder.openDatabase();
    ASSERT_TRUE(db);
    // After compaction the file uses the program's own page size instead of the earlier one.
    EXPECT_EQ(db->scalar("PRAGMA cipher_page_size").toInt(), Database::PageSize);
}

TEST(Compaction, OnFailureTheDatabaseStaysUnchangedAndInPlace) {
    struct Case {
        const char* name;
        std::function<void(const TempProgramFolder&)> prepare;
        // Only the first case expects a leftover.
        bool copyLeft;  // something we did not make is still there
    };
    const Case cases[] = {
        {"pp.cmp is a folder that cannot be removed",
         [](const TempProgramFolder& folder) {
             // A non-empty folder at the copy's name stands where compaction wants its copy, and
             // it stays afterwards.
             QDir().mkpath(QDir(folder.file(Compaction::FileName)).filePath("dentro"));
         },
         true},
        {"a damaged data page makes the copy fail",
         [](const TempProgramFolder& folder) {
             QFile file(ApplicationDatabase::pathIn(folder.path()));
             ASSERT_TRUE(file.open(QIODevice::ReadWrite));
             // The file must exceed 8192 bytes, so the 64 bytes written 512 bytes before its end
             // land well past the start.
             ASSERT_GT(file.size(), 8192);
             file.seek(file.size() - 512);
             file.write(QByteArray(64, '\x5a'));
         },
         false},
    };
    // Each case builds its own application and folder, so one case's damage cannot reach the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ActiveApplication application;
        fillIn(application, 80);
        const TempProgramFolder& folder = application.folder;
        c.prepare(folder);
        // The bytes are read after the damage, so a failed compaction must leave even the damaged
        // file exactly as it was.
        const QByteArray before = contentsOf(ApplicationDatabase::pathIn(folder.path()));

        const Outcome<> compacted = Compaction::compact(folder.path(), folder.settings().databasePassword);
        EXPECT_TRUE(compacted.failed());
        // Both failures must end with the same closing sentence, whatever the cause.
        EXPECT_TRUE(compacted.message().endsWith("La base de datos quedó sin cambios."))
            << compacted.message().toStdString();
        EXPECT_EQ(contentsOf(ApplicationDatabase::pathIn(folder.path())), before);
        EXPECT_EQ(QFile::exists(folder.file(Compaction::FileName)), c.copyLeft);
        // The journal is never left behind, whether or not the copy is.
        EXPECT_FALSE(QFile::exists(folder.file("pp.cmp-journal")));
    }
}
