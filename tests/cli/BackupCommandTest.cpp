/*
 * Tests the backup and restore commands and the Backup API under them, between two program folders
 * of one taxpayer. The first holds an application with one voucher, the second an empty database
 * to restore into, and the tool's answers from the applications and operations commands act as the
 * measure of equality. The tests check that a copy restored elsewhere answers like the original,
 * that an unreadable copy is refused before anything changes, that a restore stopped between its
 * steps leaves either the old or the new database, that a held database is refused, and that files
 * made in the same second take numbered names instead of overwriting.
 */
#include "cli/ExitStatus.h"
#include "storage/ApplicationDatabase.h"
#include "storage/Backup.h"
#include "storage/Database.h"
#include "support/ActiveApplication.h"
#include "support/CliRun.h"
#include "support/Succeeded.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The same taxpayer in the three forms the tests need: text for the --cuit flag, a numeric first
// key column, and the expediente and resolution joined by ':' as the operations command takes
// them.
const QString kTaxpayer = QStringLiteral("20123456786");
const QVariantList kKey = {20123456786.0, QStringLiteral("S0100001232020"), QStringLiteral("00122020")};
const QString kApp = QStringLiteral("S0100001232020:00122020");

QByteArray contentsOf(const QString& path) {
    QFile file(path);
    // A file that cannot be opened reads as empty, so comparisons stay meaningful when a file is
    // missing.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// The taxpayer's application with one voucher in `folder`, and another program folder of the same taxpayer
// with an empty database to restore into; the tool opens both databases itself.
class BackupCommandTest : public ::testing::Test, protected ActiveApplication {
  protected:
    void SetUp() override {
        ASSERT_TRUE(create(
            {.taxpayer = {.cuit = kTaxpayer}, .inHost = true, .header = {.FechaPresentacion = "20240315"}}));
        // The restore target belongs to the same taxpayer.
        ASSERT_TRUE(second.create({.taxpayer = {.cuit = kTaxpayer}, .inHost = true, .registered = false}));
        second.db.reset();
        // The emitter name carries quotes, a semicolon and accented letters, which the restored
        // database must return unchanged for the answers to match.
        const QStringList statements = {
            "INSERT INTO Rubro7Cab (CUIT, NroExpediente, RgMEP, TipoComprobante, FechaComprobante, "
            "PuntoVenta, "
            "NroComprobante, CuitEmisor, DenoEmisor, ImpNetototal) VALUES (?1, ?2, ?3, '01', '10032020', "
            "'0001', '00000009', 30712345671, 'EMISOR \"EL ÑANDÚ\"; SA', 300)",
            "INSERT INTO Rubro7Det (CUIT, NroExpediente, RgMEP, TipoComprobante, PuntoVenta, NroComprobante, "
            "CuitEmisor, Item, ImporteNeto, TasaSinBene, TasaConBene, Descripcion) VALUES (?1, ?2, ?3, '01', "
            "'0001', '00000009', 30712345671, '0001', 300, 10, 25, 'TORNO')"};
        for (const QString& statement : statements)
            ASSERT_TRUE(db->run(statement, kKey)) << db->lastError().toStdString();
        db.reset();
    }

    static CliRun tool(const TempProgramFolder& in, const QStringList& arguments, bool withCuit = true) {
        QStringList all{QStringLiteral("--folder"), in.path()};
        // Backup and restore run without --cuit, as they work on the whole folder's database.
        if (withCuit)
            all << QStringLiteral("--cuit") << kTaxpayer;
        return runCli(all + arguments, in.path());
    }

    // What the tool answers about the folder's data.
    static QString answers(const TempProgramFolder& in) {
        // The listing plus the application's vouchers, so a difference in either headers or
        // operations shows up.
        return tool(in, {QStringLiteral("applications")}).out +
               tool(in, {QStringLiteral("operations"), kApp}).out;
    }

    QString backup() {
        const CliRun run =
            tool(folder, {QStringLiteral("backup"), QStringLiteral("--to"), copies.path()}, false);
        EXPECT_EQ(run.status, ExitStatus::Done) << run.err.toStdString();
        EXPECT_TRUE(run.err.isEmpty());
        // The command prints the path of the copy it wrote.
        return run.out.trimmed();
    }

    ActiveApplication second;
    // A reference into second, which must stay declared before it.
    const TempProgramFolder& other = second.folder;
    QTemporaryDir copies;
};

}  // namespace

TEST_F(BackupCommandTest, ACopyRestoredElsewhereAnswersExactlyAsTheOriginal) {
    const QString before = answers(folder);
    ASSERT_TRUE(before.contains(QStringLiteral("TORNO")));
    const QString copy = backup();
    // The copy name has the program's prefix, an eight-digit date, a six-digit time and the .bak
    // extension.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("/Ley48217G-\\d{8}-\\d{6}\\.bak$")).match(copy).hasMatch())
        << copy.toStdString();
    // The copies folder holds only the new file.
    EXPECT_EQ(QDir(copies.path()).entryList(QDir::Files), QStringList{QFileInfo(copy).fileName()});
    // The copy does not begin with the plain SQLite header.
    EXPECT_FALSE(contentsOf(copy).startsWith("SQLite format 3"));

    // Without --yes the copy is only checked and described.
    const QByteArray untouched = contentsOf(ApplicationDatabase::pathIn(other.path()));
    const CliRun described = tool(other, {QStringLiteral("restore"), copy}, false);
    EXPECT_EQ(described.status, ExitStatus::Done) << described.err.toStdString();
    // The description starts with the copy's taxpayer and its application, sequence 00.
    EXPECT_TRUE(described.out.startsWith(kTaxpayer + QStringLiteral("\tS0100001232020\t00122020\t00\t")))
        << described.out.toStdString();
    EXPECT_EQ(contentsOf(ApplicationDatabase::pathIn(other.path())), untouched);

    const CliRun restored = tool(other, {QStringLiteral("restore"), copy, QStringLiteral("--yes")}, false);
    EXPECT_EQ(restored.status, ExitStatus::Done) << restored.err.toStdString();
    EXPECT_TRUE(restored.err.isEmpty());
    EXPECT_EQ(answers(other), before);
    const QStringList kept = QDir(QFileInfo(ApplicationDatabase::pathIn(other.path())).path())
                                 .entryList({QStringLiteral("Ley48217G-antes-de-restaurar-*.MDB")});
    ASSERT_EQ(kept.size(), 1);
}

TEST_F(BackupCommandTest, ACopyThatCannotBeReadIsRefusedAndTheDatabaseStaysAsItWas) {
    const QString good = backup();
    struct Case {
        const char* name;
        // Writes the broken copy at the path given.
        std::function<void(const QString& path)> make;
        const char* says;
    };
    // The good copy with one statement run on it.
    auto changed = [&](const QString& statement) {
        // Each damaged copy starts from the good one, opened with the source folder's password,
        // with one statement applied.
        return [&, statement](const QString& path) {
            QFile::copy(good, path);
            auto db =
                Database::open(path, folder.settings().databasePassword, Database::Mode::ReadWrite, nullptr);
            ASSERT_TRUE(db && db->exec(statement));
        };
    };
    const Case cases[] = {
        {"truncated", [&](const QString& path) { writeFile(path, contentsOf(good).left(3000)); },
         "no es una base de datos"},
        {"cut in half",
         [&](const QString& path) { writeFile(path, contentsOf(good).left(contentsOf(good).size() / 2)); },
         "dañad"},
        {"foreign", [](const QString& path) { writeFile(path, QByteArray(8192, 'x')); },
         "no es una base de datos"},
        {"another password",
         [&](const QString& path) {
             QString error;
             // A valid database, but with a password the target folder does not use.
             auto db = Database::open(path, QStringLiteral("otra"), Database::Mode::Create, &error);
             ASSERT_TRUE(db && db->exec(QStringLiteral("CREATE TABLE t (v)"))) << error.toStdString();
         },
         "contraseña"},
        {"an earlier schema", changed(QStringLiteral("DROP VIEW ConsultaRubro7")), "ConsultaRubro7"},
        {"a newer program's", changed(QStringLiteral("UPDATE verDB_EXE SET version = '9900000'")),
         "más nueva"},
    };
    const QString database = ApplicationDatabase::pathIn(other.path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = copies.filePath(QString::fromLatin1(c.name) + QStringLiteral(".bak"));
        c.make(path);
        const QByteArray before = contentsOf(database);
        // Both the described run and the --yes run must refuse before touching anything.
        for (const QStringList& arguments :
             {QStringList{QStringLiteral("restore"), path},
              QStringList{QStringLiteral("restore"), path, QStringLiteral("--yes")}}) {
            const CliRun run = tool(other, arguments, false);
            EXPECT_EQ(run.status, ExitStatus::Refused);
            EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.says))) << run.err.toStdString();
            EXPECT_TRUE(run.out.isEmpty());
        }
        // The database's bytes are compared, not just its answers.
        EXPECT_EQ(contentsOf(database), before);
        // No kept copy and no staging file may be left behind by a refused restore.
        EXPECT_EQ(QDir(QFileInfo(database).path())
                      .entryList({QStringLiteral("*restaurar*"), QStringLiteral("*.restaurando*")}),
                  QStringList());
    }
}

// Stopped after any of its steps, a restore leaves the database's name holding the old database or the new
// one, and nothing of its own behind until it finishes.
TEST_F(BackupCommandTest, ARestoreStoppedBetweenItsStepsLeavesTheOldDatabaseOrTheNew) {
    const QString copy = backup();
    const QString database = ApplicationDatabase::pathIn(other.path());
    const QString password = other.settings().databasePassword;
    const QString empty = answers(other);
    // steps runs from 1 to 4, so only the last pass runs all four steps.
    for (int steps = 1; steps <= 4; ++steps) {
        SCOPED_TRACE(steps);
        {
            Backup::Restore restore(other.path(), password, copy, QStringLiteral("0100000"));
            // Each pass uses its own second.
            const QDateTime now(QDate(2024, 6, 15), QTime(10, 0, steps));
            const std::function<Outcome<>()> step[] = {
                [&] { return restore.prepare(); }, [&] { return restore.stage(); },
                [&] { return restore.keepCurrent(now); }, [&] { return restore.putInPlace(); }};
            for (int i = 0; i < steps; ++i)
                ASSERT_TRUE(succeeded(step[i]()));
        }
        // Until putInPlace has run, the target still answers as empty; after it, it answers as the
        // source folder.
        EXPECT_EQ(answers(other), steps < 4 ? empty : answers(folder));
        // Checked after the Restore is destroyed: its staging file is gone whatever step it
        // stopped at.
        EXPECT_FALSE(QFile::exists(database + QStringLiteral(".restaurando")));
    }
}

TEST_F(BackupCommandTest, RefusesWhileAnotherProgramHoldsTheDatabase) {
    const QString copy = backup();
    auto holder = other.openDatabase();
    // BEGIN IMMEDIATE takes SQLite's write lock, and holder keeps it until the test ends.
    ASSERT_TRUE(holder && holder->exec(QStringLiteral("BEGIN IMMEDIATE")));
    const QByteArray before = contentsOf(ApplicationDatabase::pathIn(other.path()));
    const CliRun run = tool(other, {QStringLiteral("restore"), copy, QStringLiteral("--yes")}, false);
    EXPECT_EQ(run.status, ExitStatus::Refused);
    EXPECT_TRUE(run.err.contains(QStringLiteral("en uso"))) << run.err.toStdString();
    EXPECT_EQ(contentsOf(ApplicationDatabase::pathIn(other.path())), before);
}

// A script that backs up and restores several times in one second gets the next free name each time, and
// never replaces a file, even one the program did not make.
TEST_F(BackupCommandTest, CopiesAndKeptDatabasesOfOneSecondTakeTheNextFreeName) {
    const QDateTime now(QDate(2024, 6, 15), QTime(10, 0, 0));
    const QString password = folder.settings().databasePassword;
    // A file the program did not make already has the name a copy made at this second would take.
    writeFile(copies.filePath(QStringLiteral("Ley48217G-20240615-100000.bak")), "ajeno");
    QStringList written;
    for (int i = 0; i < 2; ++i) {
        const Outcome<QString> copy = Backup::write(folder.path(), password, copies.path(), now);
        ASSERT_TRUE(succeeded(copy));
        written << QFileInfo(copy.value()).fileName();
    }
    // The occupied name is skipped, so the two copies get "-2" and "-3".
    EXPECT_EQ(written, (QStringList{QStringLiteral("Ley48217G-20240615-100000-2.bak"),
                                    QStringLiteral("Ley48217G-20240615-100000-3.bak")}));
    EXPECT_EQ(contentsOf(copies.filePath(QStringLiteral("Ley48217G-20240615-100000.bak"))), "ajeno");
    EXPECT_EQ(QDir(copies.path()).entryList(QDir::Files).size(), 3);

    const QString database = ApplicationDatabase::pathIn(other.path());
    QList<QByteArray> replaced;
    QStringList kept;
    // Each restore replaces what the previous one put in place; the first replaces the empty
    // database.
    for (const QString& copy : written) {
        replaced << contentsOf(database);
        Backup::Restore restore(other.path(), password, copies.filePath(copy), QStringLiteral("0100000"));
        ASSERT_TRUE(succeeded(restore.run(now)));
        kept << QFileInfo(restore.keptPath()).fileName();
    }
    // The kept databases follow the same rule in their own folder: the plain name first, then
    // "-2".
    EXPECT_EQ(kept, (QStringList{QStringLiteral("Ley48217G-antes-de-restaurar-20240615-100000.MDB"),
                                 QStringLiteral("Ley48217G-antes-de-restaurar-20240615-100000-2.MDB")}));
    for (int i = 0; i < kept.size(); ++i)
        EXPECT_EQ(contentsOf(QFileInfo(database).dir().filePath(kept[i])), replaced[i]) << i;
}
