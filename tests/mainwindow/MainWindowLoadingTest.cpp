/*
 * Checks that a main window session's Cargo opens the program's database into the working context,
 * records the executable version, empties the findings table and keeps holding the file. It also
 * checks that when the file is held by another open file, held by another loaded session, missing,
 * or refused by the password, Cargo returns false, shows exactly two boxes and leaves the file,
 * its contents and its locks as they were. The helpers read through a separate connection, insert
 * a finding for Cargo to empty, and take flock locks through their own descriptor to see who holds
 * the file.
 */
#include "mainwindow/MainWindowSession.h"
#include "mainwindow/MainWindowVersion.h"
#include "platform/Settings.h"
#include "startup/ContextoTrabajo.h"
#include "storage/ApplicationDatabase.h"
#include "storage/Database.h"
#include "storage/Statement.h"
#include "support/ActiveApplication.h"
#include "support/RecordingMessages.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <functional>
#include <memory>

namespace {

// An unreadable or missing file gives an empty array, so in the missing-file case the contents
// before and after both compare as empty.
QByteArray contentsOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Each call opens its own connection and reads the first column of every row as text. A database
// that won't open gives a one-item marker list, never an empty one, so an isEmpty check cannot
// pass just because the file was unreachable.
QStringList column(const TempProgramFolder& folder, const QString& sql) {
    const std::unique_ptr<Database> db = folder.openDatabase();
    QStringList values;
    if (!db)
        return {QStringLiteral("no se abre")};
    Statement rows = db->prepare(sql);
    while (rows.next())
        values << rows.text(0);
    return values;
}

// These ASSERTs return only from this helper, not from the calling test; the row gives Cargo a
// finding to delete.
void addFinding(const TempProgramFolder& folder, const QString& text) {
    const std::unique_ptr<Database> db = folder.openDatabase();
    ASSERT_TRUE(db);
    ASSERT_TRUE(
        db->run(QStringLiteral("INSERT INTO Tbl_Errores (NREG_ERR, DESC_ERR) VALUES (1, ?1)"), {text}));
}

// Another process's open file with a flock on it (a separate open file, so the lock conflicts even inside
// this process).
class FileHolder {
  public:
    // LOCK_NB makes flock fail at once on a conflicting lock instead of blocking. A failed open,
    // as on a missing file, leaves m_fd at -1 and m_locked false.
    FileHolder(const QString& path, int operation) {
        m_fd = ::open(QFile::encodeName(path).constData(), O_RDWR);
        m_locked = m_fd >= 0 && ::flock(m_fd, operation | LOCK_NB) == 0;
    }
    // Closing the only descriptor of this open file releases its flock, so the lock lasts exactly
    // as long as the holder.
    ~FileHolder() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    bool locked() const { return m_locked; }

  private:
    int m_fd = -1;
    bool m_locked = false;
};

// The temporary holder takes an exclusive lock and drops it at once; this succeeds only when no
// other open file holds any flock on the path. A missing file also gives false, so callers check
// first that the file exists.
bool nobodyHolds(const QString& path) {
    return FileHolder(path, LOCK_EX).locked();
}

// A program folder with its database and the taxpayer in the working context, no application yet; the
// session under test opens the database itself.
struct Program : ActiveApplication {
    RecordingMessages messages;

    // create leaves the database open; closing it makes the session under test the one that opens
    // it.
    Program() {
        EXPECT_TRUE(create({.registered = false}));
        closeDatabase();
    }
    QString database() const { return ApplicationDatabase::pathIn(folder.path()); }
};

}  // namespace

TEST(MainWindowLoading, RecordsTheVersionEmptiesTheFindingsAndKeepsTheConnection) {
    Program program;
    addFinding(program.folder, QStringLiteral("un error de la importación anterior"));
    // The session works on program.context itself, so the connection Cargo opens is what
    // program.context.BaseAplicacion holds afterwards.
    MainWindowSession session(program.context, program.folder.settings(), program.messages);

    ASSERT_TRUE(session.Cargo());

    EXPECT_TRUE(program.messages.boxes.isEmpty());
    EXPECT_TRUE(session.isOpen());
    ASSERT_TRUE(program.context.BaseAplicacion);
    EXPECT_EQ(program.context.BaseAplicacion->path(), program.database());
    // Version 1.0: "01", "00" and the revision as three digits, in exactly one row.
    EXPECT_EQ(MainWindowVersion::majorVersion(), 1);
    EXPECT_EQ(MainWindowVersion::minorVersion(), 0);
    // The revision is zero-padded to three digits, so a revision of 7 would give 0100007.
    const QString expected = QStringLiteral("0100") +
                             QStringLiteral("%1").arg(MainWindowVersion::revision(), 3, 10, QLatin1Char('0'));
    EXPECT_EQ(column(program.folder, QStringLiteral("SELECT version FROM verDB_EXE")), QStringList{expected});
    EXPECT_TRUE(column(program.folder, QStringLiteral("SELECT DESC_ERR FROM Tbl_Errores")).isEmpty());
    // While the program runs, another process's exclusive check fails.
    EXPECT_FALSE(nobodyHolds(program.database()));
}

TEST(MainWindowLoading, ADatabaseInUseMissingOrUnreadableShowsBothBoxesAndTouchesNothing) {
    struct Case {
        const char* name;
        // Prepares the obstacle; what it returns lives until the check is over.
        std::function<std::shared_ptr<void>(Program&)> obstacle;
        Settings settings;
    };
    // The settings of a fresh temporary folder are the usual ones; the password case differs only
    // in databasePassword.
    const Settings usual = TempProgramFolder().settings();
    Settings wrongPassword = usual;
    wrongPassword.databasePassword = QStringLiteral("otra");
    const Case cases[] = {
        {"another process holds the file shared",
         [](Program& p) { return std::make_shared<FileHolder>(p.database(), LOCK_SH); }, usual},
        {"another process holds the file exclusively",
         [](Program& p) { return std::make_shared<FileHolder>(p.database(), LOCK_EX); }, usual},
        {"another copy of the program is running",
         [](Program& p) {
             // A second session on the same context and messages; its Cargo must succeed so that
             // the session under test meets a database already held by a running copy. Returning
             // it keeps that session and its hold on the file alive until the checks end.
             auto other = std::make_shared<MainWindowSession>(p.context, p.folder.settings(), p.messages);
             EXPECT_TRUE(other->Cargo());
             return other;
         },
         usual},
        {"the file is missing",
         [](Program& p) {
             // Removing the file is the whole obstacle, so nothing has to outlive the lambda and
             // an empty pointer is returned.
             EXPECT_TRUE(QFile::remove(p.database()));
             return std::shared_ptr<void>();
         },
         usual},
        {"the password does not open it", [](Program&) { return std::shared_ptr<void>(); }, wrongPassword},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Program program;
        addFinding(program.folder, QStringLiteral("queda como estaba"));
        // The copy is taken before the obstacle is prepared, so a connection the other session
        // writes into program.context stays out of the context under test.
        ContextoTrabajo context = program.context;
        {
            // The obstacle lives until this block's closing brace; after that, the lock check must
            // find the file free.
            const std::shared_ptr<void> obstacle = c.obstacle(program);
            // Existence and contents are recorded after the obstacle is in place, so the missing
            // case expects the file to stay missing.
            const bool existed = QFile::exists(program.database());
            const QByteArray before = contentsOf(program.database());
            // Boxes from the other session's load are dropped, so only this Cargo's boxes are
            // counted.
            program.messages.boxes.clear();
            MainWindowSession session(context, c.settings, program.messages);

            EXPECT_FALSE(session.Cargo());

            EXPECT_FALSE(session.isOpen());
            EXPECT_EQ(context.BaseAplicacion, nullptr);
            // A failed load neither creates the database file nor changes a byte of it.
            EXPECT_EQ(QFile::exists(program.database()), existed);
            EXPECT_EQ(contentsOf(program.database()), before);
            ASSERT_EQ(program.messages.boxes.size(), 2);
            // The first box reports the particular error; the second is the fixed critical notice
            // shared by every case.
            const Messages::Box& error = program.messages.boxes[0];
            EXPECT_EQ(error.caption, Messages::programTitle());
            EXPECT_EQ(error.buttons, Messages::Buttons::Ok);
            // The error's description, a blank and its number.
            EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\S.* \\d+$")).match(error.text).hasMatch())
                << error.text.toStdString();
            const Messages::Box& critical = program.messages.boxes[1];
            EXPECT_EQ(critical.caption, QStringLiteral("Error crítico."));
            EXPECT_EQ(critical.icon, Messages::Icon::Critical);
            EXPECT_EQ(critical.text,
                      QStringLiteral("El sistema no puede abrir la base de datos. Verifique si el sistema ya "
                                     "está abierto u otro proceso tiene bloqueada la base de datos."));
        }
        // The failed check left no lock of its own behind.
        if (QFile::exists(program.database())) {
            // Checked only when the file exists, because nobodyHolds also fails on a missing file.
            EXPECT_TRUE(nobodyHolds(program.database()));
        }
        EXPECT_FALSE(QFile::exists(program.folder.file(QStringLiteral("pp.cmp"))));
    }
}

TEST(MainWindowLoading, TheFileInUseIsNamedWithTheSystemErrorNumber) {
    Program program;
    // A shared flock alone must stop the load. The first box names the database path and ends with
    // EWOULDBLOCK, the errno value for an operation that would block.
    FileHolder holder(program.database(), LOCK_SH);
    ASSERT_TRUE(holder.locked());
    MainWindowSession session(program.context, program.folder.settings(), program.messages);
    EXPECT_FALSE(session.Cargo());
    ASSERT_FALSE(program.messages.boxes.isEmpty());
    EXPECT_EQ(program.messages.boxes[0].text, QStringLiteral("El archivo %1 está en uso por otro proceso. %2")
                                                  .arg(program.database())
                                                  .arg(EWOULDBLOCK));
}
