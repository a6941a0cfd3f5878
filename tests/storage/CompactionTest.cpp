#include "storage/AbroBase.h"
#include "storage/ApplicationDatabase.h"
#include "storage/Compaction.h"
#include "storage/Database.h"
#include "storage/Statement.h"
#include "support/EarlierPages.h"
#include "support/Succeeded.h"
#include "support/TempProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>

namespace {

QByteArray contentsOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Every schema object with its definition and every row of every table, as text.
QStringList snapshot(const TempProgramFolder& folder) {
    auto opened = AbroBase(ApplicationDatabase::pathIn(folder.path()), folder.settings().databasePassword);
    if (!opened.ok())
        return {QStringLiteral("no se abre")};
    const std::unique_ptr<Database>& db = opened.value();
    QStringList lines;
    QStringList tables;
    Statement schema = db->prepare("SELECT type, name, sql FROM sqlite_master ORDER BY name");
    while (schema.next()) {
        lines << schema.text(0) + ' ' + schema.text(1) + ": " + schema.text(2);
        if (schema.text(0) == "table")
            tables << schema.text(1);
    }
    for (const QString& table : tables) {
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

// A database with an application, operations with their items and an edited design row.
void fillIn(const TempProgramFolder& folder, int items) {
    ASSERT_TRUE(
        succeeded(ApplicationDatabase::ensureCreated(folder.path(), folder.settings().databasePassword)));
    auto opened = AbroBase(ApplicationDatabase::pathIn(folder.path()), folder.settings().databasePassword);
    ASSERT_TRUE(succeeded(opened));
    auto db = std::move(opened.value());
    const QVariantList key = {20123456786.0, "S0100000122024", "00122024"};
    ASSERT_TRUE(
        db->run("INSERT INTO Cabecera (CUIT, NroExpediente, RgMEP, MarcaTC, Secuencia) "
                "VALUES (?1, ?2, ?3, 'G', '00')",
                key));
    ASSERT_TRUE(
        db->run("INSERT INTO Rubro7Cab (CUIT, NroExpediente, RgMEP, TipoComprobante, PuntoVenta, "
                "NroComprobante, DenoEmisor, CuitEmisor, ImpNetototal) "
                "VALUES (?1, ?2, ?3, '01', '0001', '00000001', 'Proveedor SA', 30712345671, 1234.5)",
                key));
    for (int i = 1; i <= items; ++i) {
        ASSERT_TRUE(
            db->run("INSERT INTO Rubro7Det (CUIT, NroExpediente, RgMEP, TipoComprobante, PuntoVenta, "
                    "NroComprobante, CuitEmisor, Item, ImporteNeto, Descripcion) "
                    "VALUES (?1, ?2, ?3, '01', '0001', '00000001', 30712345671, ?4, ?5, ?6)",
                    key + QVariantList{QString::number(i).rightJustified(4, '0'), i * 10.25,
                                       QString(60, QChar('a' + i % 26))}))
            << db->lastError().toStdString();
    }
    ASSERT_TRUE(db->run("UPDATE DisenioImportacion SET Formato = ?1 WHERE Orden = 1", {"editado"}));
}

}  // namespace

TEST(Compaction, KeepsEveryObjectAndRowUnderTheUsualNameWithItsPassword) {
    TempProgramFolder folder;
    fillIn(folder, 40);
    {
        // Deleted rows leave free pages behind, which compaction gives back.
        auto db = AbroBase(ApplicationDatabase::pathIn(folder.path()), folder.settings().databasePassword);
        ASSERT_TRUE(succeeded(db));
        ASSERT_TRUE(db.value()->run("DELETE FROM Rubro7Det WHERE Item > '0020'"));
    }
    const QStringList before = snapshot(folder);
    // A copy left by an interrupted compaction, with its journal, is in the way.
    writeFile(folder.file(Compaction::FileName), "restos de una compactación anterior");
    writeFile(folder.file(QStringLiteral("pp.cmp-journal")), "restos");

    ASSERT_TRUE(succeeded(Compaction::compact(folder.path(), folder.settings().databasePassword)));

    EXPECT_EQ(snapshot(folder), before);
    EXPECT_FALSE(contentsOf(ApplicationDatabase::pathIn(folder.path())).startsWith("SQLite format 3"));
    EXPECT_EQ(QDir(folder.path()).entryList({"pp.cmp*"}, QDir::AllEntries | QDir::System), QStringList());
}

TEST(Compaction, GivesAFileMadeWithTheEarlierPagesTheProgramsOwn) {
    TempProgramFolder folder;
    fillIn(folder, 5);
    const QString path = ApplicationDatabase::pathIn(folder.path());
    ASSERT_TRUE(rewriteWithEarlierPages(path, folder.settings().databasePassword));
    const QStringList before = snapshot(folder);

    ASSERT_TRUE(succeeded(Compaction::compact(folder.path(), folder.settings().databasePassword)));

    EXPECT_EQ(snapshot(folder), before);
    auto db = AbroBase(path, folder.settings().databasePassword);
    ASSERT_TRUE(succeeded(db));
    EXPECT_EQ(db.value()->scalar("PRAGMA cipher_page_size").toInt(), Database::PageSize);
}

TEST(Compaction, OnFailureTheDatabaseStaysUnchangedAndInPlace) {
    struct Case {
        const char* name;
        std::function<void(const TempProgramFolder&)> prepare;
        bool copyLeft;  // something we did not make is still there
    };
    const Case cases[] = {
        {"pp.cmp is a folder that cannot be removed",
         [](const TempProgramFolder& folder) {
             QDir().mkpath(QDir(folder.file(Compaction::FileName)).filePath("dentro"));
         },
         true},
        {"a damaged data page makes the copy fail",
         [](const TempProgramFolder& folder) {
             QFile file(ApplicationDatabase::pathIn(folder.path()));
             ASSERT_TRUE(file.open(QIODevice::ReadWrite));
             ASSERT_GT(file.size(), 8192);
             file.seek(file.size() - 512);
             file.write(QByteArray(64, '\x5a'));
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempProgramFolder folder;
        fillIn(folder, 80);
        c.prepare(folder);
        const QByteArray before = contentsOf(ApplicationDatabase::pathIn(folder.path()));

        const Outcome<> compacted = Compaction::compact(folder.path(), folder.settings().databasePassword);
        EXPECT_TRUE(compacted.failed());
        EXPECT_TRUE(compacted.message().endsWith("La base de datos quedó sin cambios."))
            << compacted.message().toStdString();
        EXPECT_EQ(contentsOf(ApplicationDatabase::pathIn(folder.path())), before);
        EXPECT_EQ(QFile::exists(folder.file(Compaction::FileName)), c.copyLeft);
        EXPECT_FALSE(QFile::exists(folder.file("pp.cmp-journal")));
    }
}
