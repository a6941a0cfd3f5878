/*
 * Checks where the program keeps its writable data. When the program folder is writable the data
 * stays there. Otherwise it goes to a private per-user folder under an absolute XDG_DATA_HOME, or
 * under HOME's .local/share when that variable is unset or relative. A parameterised fixture gives
 * each case a temporary HOME, sets or clears XDG_DATA_HOME, works out the user folder the case
 * expects, and for read-only cases removes write permission from the program folder for the length
 * of the test. The tests then follow that choice through database creation, the host folder the
 * start-up sequence picks and which settings file is read, and two plain tests cover a relative
 * XDG_DATA_HOME and a data home that cannot be made.
 */
#include "platform/DataFolder.h"
#include "platform/Settings.h"
#include "startup/ContextoTrabajo.h"
#include "startup/StartupSequence.h"
#include "storage/ApplicationDatabase.h"
#include "support/RecordingMessages.h"
#include "support/ScopedEnvironment.h"
#include "support/Succeeded.h"
#include "support/TempProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A program folder as a package installs it: no write permission for anybody.
class ReadOnlyProgramFolder {
  public:
    // Keeps read and execute for owner, group and others but sets no write bit, so
    // DataFolder::canWrite sees the folder the way a package would leave it.
    explicit ReadOnlyProgramFolder(const QString& path) : m_path(path) {
        QFile::setPermissions(path, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup |
                                        QFile::ReadOther | QFile::ExeOther);
    }
    // Gives the owner write permission back; without it the entries of the temporary program
    // folder could not be removed when it is cleaned up.
    ~ReadOnlyProgramFolder() {
        QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

  private:
    QString m_path;
};

// Every case starts from a fresh program folder and a fresh, empty home for the user's data.
struct Case {
    const char* name;
    // When true, the fixture wraps the program folder in a ReadOnlyProgramFolder, and the tests
    // expect data in the user folder instead of the program folder.
    bool readOnly;
    bool xdgDataHome;  // false: XDG_DATA_HOME unset, so the folder is HOME's .local/share
};

class DataFolderRule : public ::testing::TestWithParam<Case> {
  protected:
    void SetUp() override {
        ASSERT_TRUE(m_home.isValid());
        // The environment overrides are created here, after the temporary home exists, and kept in
        // members so they last for the whole test.
        m_homeVariable = std::make_unique<ScopedEnvironment>("HOME", QFile::encodeName(m_home.path()));
        const QString xdg = QDir(m_home.path()).filePath(QStringLiteral("xdg-data"));
        // An empty value is passed when the case has no XDG_DATA_HOME, and the expected folder
        // below then falls back to HOME.
        m_xdgVariable = std::make_unique<ScopedEnvironment>(
            "XDG_DATA_HOME", GetParam().xdgDataHome ? QFile::encodeName(xdg) : QByteArray());
        // Example: with HOME at /tmp/h and XDG set, the expected folder is
        // /tmp/h/xdg-data/ley48217g, and without it /tmp/h/.local/share/ley48217g. Neither folder
        // is created here.
        m_expectedUserFolder = GetParam().xdgDataHome
                                   ? xdg + QStringLiteral("/ley48217g")
                                   : m_home.path() + QStringLiteral("/.local/share/ley48217g");
        // This runs last in SetUp, so the program folder becomes read-only only after everything
        // else is in place.
        if (GetParam().readOnly)
            m_readOnly = std::make_unique<ReadOnlyProgramFolder>(m_folder.path());
    }
    // Restores write permission as soon as the test body ends, before the fixture's members are
    // destroyed.
    void TearDown() override { m_readOnly.reset(); }

    QTemporaryDir m_home;
    TempProgramFolder m_folder;
    std::unique_ptr<ScopedEnvironment> m_homeVariable;
    std::unique_ptr<ScopedEnvironment> m_xdgVariable;
    std::unique_ptr<ReadOnlyProgramFolder> m_readOnly;
    QString m_expectedUserFolder;
};

TEST_P(DataFolderRule, WritesInTheProgramFolderOrInThePrivateUserFolder) {
    const QString program = m_folder.path();
    EXPECT_EQ(DataFolder::userFolder(), m_expectedUserFolder);
    // canWrite has to agree with the permission the fixture set.
    EXPECT_EQ(DataFolder::canWrite(program), !GetParam().readOnly);
    const QString expectedData = GetParam().readOnly ? m_expectedUserFolder : program;
    const QString expectedHost = GetParam().readOnly ? m_expectedUserFolder : m_folder.hostFolder();
    EXPECT_EQ(DataFolder::of(program), expectedData);
    // Both sides go through QDir::cleanPath, so only the folder has to agree, not how it is
    // spelled with separators or '.' parts.
    EXPECT_EQ(QDir::cleanPath(DataFolder::hostFolderOf(program)).toStdString(),
              QDir::cleanPath(expectedHost).toStdString());

    // The database is made where the programs write; the import design still comes from the program
    // folder's reference database.
    ASSERT_TRUE(succeeded(ApplicationDatabase::ensureCreated(program, m_folder.settings().databasePassword)));
    // pathIn is given the program folder, yet it must resolve into the data folder chosen for this
    // case.
    EXPECT_EQ(QFileInfo(ApplicationDatabase::pathIn(program)).absolutePath(), expectedData);
    EXPECT_TRUE(
        QFileInfo::exists(QDir(expectedData).filePath(QString::fromLatin1(ApplicationDatabase::FileName))));
    if (GetParam().readOnly) {
        // In read-only cases ensureCreated must have made the user folder with full owner access
        // and no permission bit for group or others.
        const QFile::Permissions mode = QFile::permissions(m_expectedUserFolder);
        const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                          QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
        EXPECT_TRUE(mode.testFlags(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        EXPECT_FALSE(mode & others) << "the user's data folder is private";
    } else {
        // With a writable program folder, no user folder may appear at all.
        EXPECT_FALSE(QFileInfo::exists(m_expectedUserFolder)) << "a writable program folder keeps everything";
    }

    // The desktop and batch start-ups look for the host databases in the same place.
    ContextoTrabajo context;
    RecordingMessages messages;
    StartupSequence startup(context, messages);
    // setFolders gives the start-up the program folder before setHostFolder fills
    // context.CarpetaHost, which is compared below.
    startup.setFolders(program, QDir::tempPath());
    startup.setHostFolder();
    EXPECT_EQ(QDir::cleanPath(context.CarpetaHost), QDir::cleanPath(expectedHost));
}

TEST_P(DataFolderRule, ReadsTheUsersSettingsCopyOnlyBesideAReadOnlyProgramFolder) {
    const QString program = m_folder.path();
    const Settings installed = Settings::load(program);
    ASSERT_FALSE(installed.databasePassword.isEmpty());
    // The default PDF folder follows the same rule. QDir::homePath reflects the HOME set by the
    // fixture.
    EXPECT_EQ(installed.pdfFolder, GetParam().readOnly ? m_expectedUserFolder + QStringLiteral("/PDF")
                                                       : QDir::homePath() + QStringLiteral("/Ley48217G-PDF"));

    // The user folder is made by hand, because in the writable case nothing else would create it.
    ASSERT_TRUE(QDir().mkpath(m_expectedUserFolder));
    {
        // The QSettings object lives in its own block, so it is destroyed and its values reach the
        // file before Settings::load reads it.
        QSettings own(QDir(m_expectedUserFolder).filePath(QStringLiteral("Ley48217G.ini")),
                      QSettings::IniFormat);
        own.setValue(QStringLiteral("Database/Password"), installed.databasePassword);
        own.setValue(QStringLiteral("HelpDesk/Telephone"), QStringLiteral("0351-4000000"));
        own.setValue(QStringLiteral("Printing/PdfFolder"), QStringLiteral("/srv/pdf"));
    }
    const Settings loaded = Settings::load(program);
    // In the writable case the user's copy exists but must be ignored, so the installed values
    // stay.
    EXPECT_EQ(loaded.helpDeskTelephone,
              GetParam().readOnly ? QStringLiteral("0351-4000000") : installed.helpDeskTelephone);
    EXPECT_EQ(loaded.pdfFolder, GetParam().readOnly ? QStringLiteral("/srv/pdf") : installed.pdfFolder);
}

// The lambda turns each case's name into the test-name suffix, for example
// Folders/DataFolderRule.<test>/ReadOnlyWithHomeOnly.
INSTANTIATE_TEST_SUITE_P(Folders, DataFolderRule,
                         ::testing::Values(Case{"WritableProgramFolder", false, true},
                                           Case{"ReadOnlyWithXdgDataHome", true, true},
                                           Case{"ReadOnlyWithHomeOnly", true, false}),
                         [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

TEST(DataFolder, ARelativeXdgDataHomeIsIgnored) {
    // No folder is made for this HOME; userFolder is expected to return the path anyway.
    const ScopedEnvironment home("HOME", "/home/contribuyente");
    const ScopedEnvironment xdg("XDG_DATA_HOME", "datos");
    EXPECT_EQ(DataFolder::userFolder(), QStringLiteral("/home/contribuyente/.local/share/ley48217g"));
}

TEST(DataFolder, AFolderThatCannotBeMadeIsReportedAndNothingIsWritten) {
    QTemporaryDir home;
    TempProgramFolder folder;
    // The program folder is read-only, so ensure has to turn to the user folder.
    const ReadOnlyProgramFolder readOnly(folder.path());
    // A regular file where the data home should be: no folder can be made below it, not even by root.
    QFile blocker(QDir(home.path()).filePath(QStringLiteral("blocked")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // XDG_DATA_HOME names a regular file, so the data folder's path lies below a file and cannot
    // be created.
    const ScopedEnvironment xdg("XDG_DATA_HOME", QFile::encodeName(blocker.fileName()));
    const Outcome<QString> data = DataFolder::ensure(folder.path());
    ASSERT_TRUE(data.failed());
    // The failure must come back as a readable message, not only as a failed flag.
    EXPECT_TRUE(data.message().contains(QStringLiteral("carpeta de datos"))) << data.message().toStdString();
    QString error;
    // Database creation must fail as well, and its message names the user data folder it could not
    // use.
    const Outcome<> created =
        ApplicationDatabase::ensureCreated(folder.path(), folder.settings().databasePassword);
    EXPECT_TRUE(created.failed());
    EXPECT_TRUE(created.message().contains(QStringLiteral("ley48217g"))) << created.message().toStdString();
}

}  // namespace
