/*
 * Checks the host databases from two sides: the host tool runs as a child process over a temporary
 * program folder, and HostReader, HostWriter and the startup sequence then read what it wrote. A
 * taxpayer added by the tool must start up by its exact CUIT text and be replaced in place, and
 * wrong usage must exit with 2 and write nothing. The reader tests cover listed and unlisted
 * CUITs, a missing system database, file names in another letter case and a missing password. They
 * also cover a taxpayer database that is garbage or lacks its tables, which must fail rather than
 * read as empty.
 */
#include "platform/HostDatabases.h"
#include "startup/ContextoTrabajo.h"
#include "startup/SingleInstance.h"
#include "startup/StartupSequence.h"
#include "storage/Database.h"
#include "storage/HostReader.h"
#include "storage/HostWriter.h"
#include "support/RecordingMessages.h"
#include "support/Succeeded.h"
#include "support/TempProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Whether a read succeeded, with its failure when it did not.
template <typename T>
Outcome<> status(const Outcome<T>& answer) {
    // A success carries no value on, so a read of any type becomes a plain Done.
    if (answer.ok())
        return Done{};
    // The template keyword is needed because answer's type depends on T; passOn keeps the failure
    // while changing the value type to Done.
    return answer.template passOn<Done>();
}

// Runs the host tool with the temporary program folder's settings.
int hostTool(const TempProgramFolder& folder, const QStringList& arguments, QString* errorText = nullptr) {
    QProcess tool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The tool is pointed at the test's temporary folder through this variable, so it uses that
    // folder's settings.
    environment.insert(QStringLiteral("LEY48217G_FOLDER"), folder.path());
    // Without a command the tool opens its launcher window on a desktop; a test never has one.
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    tool.setProcessEnvironment(environment);
    tool.start(QStringLiteral(LEY_BUILD_DIR "/src/ley48217g-host"), arguments);
    // Sixty seconds, in milliseconds; a tool still running by then yields -1, the same as a crash,
    // which no expected exit code matches.
    if (!tool.waitForFinished(60000))
        return -1;
    // Standard error is read only after the process has ended, so the text holds everything the
    // tool wrote.
    if (errorText)
        *errorText = QString::fromUtf8(tool.readAllStandardError());
    // A crash reports an exit code that means nothing, so only a normal exit passes its code on.
    return tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
}

// What one run of the startup sequence left behind: whether it started, the context it filled and
// the messages it showed.
struct StartedTaxpayer {
    bool started = false;
    ContextoTrabajo context;
    RecordingMessages messages;
};

void startWith(const TempProgramFolder& folder, const QString& commandLine, StartedTaxpayer* result) {
    // Both instance and startup are locals, so each call ends its SingleInstance before a later
    // call makes another over the same folder.
    SingleInstance instance(folder.path());
    StartupSequence startup(result->context, result->messages,
                            [](const QString&, const QString&) { return Outcome<>(); });
    // The command line carries the CUIT text that start-up looks up among the host's taxpayers.
    result->started = startup.run({folder.path(), QString(), commandLine, QLocale::c()}, instance);
}

TEST(HostTool, AddsATaxpayerThatStartUpReadsAndReplacesItUnderTheSameCuitText) {
    TempProgramFolder folder;
    const QString host = folder.hostFolder();
    QString stderrText;
    ASSERT_EQ(
        hostTool(folder,
                 {QStringLiteral("--folder"), host, QStringLiteral("add-taxpayer"),
                  QStringLiteral("30-50000000-3"), QStringLiteral("--name"), QStringLiteral("REFINERÍA SA"),
                  QStringLiteral("--closing-month"), QStringLiteral("6"), QStringLiteral("--street"),
                  QStringLiteral("Av. Roca"), QStringLiteral("--number"), QStringLiteral("1500"),
                  QStringLiteral("--locality"), QStringLiteral("Neuquén"), QStringLiteral("--postal-code"),
                  QStringLiteral("8300"), QStringLiteral("--province"), QStringLiteral("15")},
                 &stderrText),
        0)
        << stderrText.toStdString();
    // The taxpayer database is created inside the folder given by --folder.
    EXPECT_TRUE(QFile::exists(QDir(host).filePath(QStringLiteral("orva.mdb"))));

    StartedTaxpayer first;
    startWith(folder, QStringLiteral("30-50000000-3"), &first);
    ASSERT_TRUE(first.started) << first.messages.lastText().toStdString();
    EXPECT_EQ(first.context.ApynInformante, QStringLiteral("REFINERÍA SA"));
    // Closing month 6 comes back as the two-digit text 06.
    EXPECT_EQ(first.context.MesCierre, QStringLiteral("06"));
    // Street, number, locality, postal code and province are joined with the spacing start-up
    // gives them, so padding follows "Av. Roca 1500" before the locality.
    EXPECT_EQ(first.context.DomicilioFiscal, QStringLiteral("Av. Roca 1500        Neuquén  8300 15"));

    // The plain text is another key.
    StartedTaxpayer plain;
    // The CUIT is matched as text, so 30500000003 without dashes finds nothing and start-up
    // refuses.
    startWith(folder, QStringLiteral("30500000003"), &plain);
    EXPECT_FALSE(plain.started);

    // Replacing: a new name, and no domicile any more.
    ASSERT_EQ(hostTool(folder, {QStringLiteral("--folder"), host, QStringLiteral("add-taxpayer"),
                                QStringLiteral("30-50000000-3"), QStringLiteral("--name"),
                                QStringLiteral("REFINERÍA NUEVA SA"), QStringLiteral("--no-domicile")}),
              0);
    const HostReader reader(host, folder.settings().databasePassword);
    const auto found = reader.findTaxpayer(QStringLiteral("30-50000000-3"));
    ASSERT_TRUE(succeeded(found));
    ASSERT_TRUE(found.value());
    const HostReader::Taxpayer& taxpayer = *found.value();
    EXPECT_EQ(taxpayer.descrip, QStringLiteral("REFINERÍA NUEVA SA"));
    // Replacing keeps the number the first start-up read, so the row is updated rather than added
    // anew.
    EXPECT_EQ(taxpayer.ncontrib, first.context.NroContrib);
    const auto domicile = reader.findDomicile(taxpayer.ncontrib);
    ASSERT_TRUE(succeeded(domicile));
    // --no-domicile leaves no domicile row for that number, and the read still succeeds.
    EXPECT_FALSE(domicile.value());
    const Outcome<bool> activity = reader.hasActivity(taxpayer.ncontrib);
    ASSERT_TRUE(succeeded(activity));
    // No --no-activity was given, so the activity row stays.
    EXPECT_TRUE(activity.value());
    auto db = Database::open(HostDatabases::taxpayerPath(host), folder.settings().databasePassword,
                             Database::Mode::ReadOnly, nullptr);
    ASSERT_TRUE(db);
    // One row in each table shows the replacement left no second copy.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM contribs")).toInt(), 1);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM actContrib")).toInt(), 1);
}

TEST(HostTool, RefusesWrongUsage) {
    TempProgramFolder folder;
    const QString host = folder.hostFolder();
    // No arguments, an unknown command, add-taxpayer without --name, month 13, an option
    // add-taxpayer lacks, a non-numeric CUIT and a country CUIT without its description; the empty
    // case relies on the display variables removed in hostTool.
    const QList<QStringList> cases = {
        {},
        {QStringLiteral("--folder"), host, QStringLiteral("remove-taxpayer"), QStringLiteral("1")},
        {QStringLiteral("--folder"), host, QStringLiteral("add-taxpayer"), QStringLiteral("20111111112")},
        {QStringLiteral("--folder"), host, QStringLiteral("add-taxpayer"), QStringLiteral("20111111112"),
         QStringLiteral("--name"), QStringLiteral("X"), QStringLiteral("--closing-month"),
         QStringLiteral("13")},
        {QStringLiteral("--folder"), host, QStringLiteral("add-taxpayer"), QStringLiteral("20111111112"),
         QStringLiteral("--name"), QStringLiteral("X"), QStringLiteral("--floor"), QStringLiteral("3")},
        {QStringLiteral("--folder"), host, QStringLiteral("add-cuit-exception"), QStringLiteral("20A")},
        {QStringLiteral("--folder"), host, QStringLiteral("add-country-cuit"), QStringLiteral("50000000016")},
    };
    // Each case must be refused with exit code 2.
    for (const QStringList& arguments : cases)
        EXPECT_EQ(hostTool(folder, arguments), 2) << arguments.join(QLatin1Char(' ')).toStdString();
    // Refusals happen before anything is written, so no taxpayer database appears.
    EXPECT_FALSE(QFile::exists(QDir(host).filePath(QStringLiteral("orva.mdb"))));
}

TEST(HostReader, TellsListedCuitsFromUnlistedOnesAndAMissingSystemDatabase) {
    TempProgramFolder folder;
    const QString host = folder.hostFolder();
    const HostReader reader(host, folder.settings().databasePassword);
    // Nothing has written the system database yet, so the check fails and names the expected file
    // instead of answering false.
    const Outcome<bool> missing = reader.isCuitListed(20000000002);
    ASSERT_TRUE(missing.failed());
    EXPECT_TRUE(missing.failure().text.contains(HostDatabases::systemPath(host)))
        << missing.message().toStdString();

    // Given with dashes here but looked up below by number: 20-00000000-2 must be found as
    // 20000000002.
    ASSERT_EQ(hostTool(folder, {QStringLiteral("--folder"), host, QStringLiteral("add-cuit-exception"),
                                QStringLiteral("20-00000000-2")}),
              0);
    ASSERT_EQ(hostTool(folder, {QStringLiteral("--folder"), host, QStringLiteral("add-country-cuit"),
                                QStringLiteral("50000000016"), QStringLiteral("URUGUAY - PERSONA JURIDICA")}),
              0);
    // The exception and the country CUIT are both listed; 20000000003, one away from the
    // exception, is not.
    const struct {
        qint64 number;
        bool listed;
    } cases[] = {{20000000002, true}, {50000000016, true}, {20000000003, false}};
    for (const auto& c : cases) {
        const Outcome<bool> listed = reader.isCuitListed(c.number);
        ASSERT_TRUE(succeeded(listed)) << c.number;
        EXPECT_EQ(listed.value(), c.listed) << c.number;
    }
}

TEST(HostReader, ComparesTheCuitAsBoundTextAndFindsFilesInAnyLetterCase) {
    TempProgramFolder folder;
    const QString host = folder.hostFolder();
    ASSERT_TRUE(folder.addToHost({.cuit = QStringLiteral("20111111112"), .name = QStringLiteral("UNO")}));
    // Only the letter case of the file name changes; the reader must still find the database.
    ASSERT_TRUE(QFile::rename(QDir(host).filePath(QStringLiteral("orva.mdb")),
                              QDir(host).filePath(QStringLiteral("ORVA.MDB"))));

    const HostReader reader(host, folder.settings().databasePassword);
    // Only the exact text matches: a trailing space, or quotes that would widen the condition if
    // pasted into the query, find no taxpayer and still succeed.
    const struct {
        const char* cuit;
        bool found;
    } cases[] = {{"20111111112", true}, {"20111111112' OR '1'='1", false}, {"20111111112 ", false}};
    for (const auto& c : cases) {
        const auto found = reader.findTaxpayer(QString::fromLatin1(c.cuit));
        ASSERT_TRUE(succeeded(found)) << c.cuit;
        EXPECT_EQ(found.value().has_value(), c.found) << c.cuit;
    }
}

TEST(HostReader, IsUnavailableWithoutThePassword) {
    TempProgramFolder folder;
    ASSERT_TRUE(folder.addToHost({.cuit = QStringLiteral("20111111112"), .name = QStringLiteral("UNO")}));
    // With no password the database cannot be opened, so the read fails.
    const HostReader reader(folder.hostFolder(), QString());
    EXPECT_TRUE(reader.findTaxpayer(QStringLiteral("20111111112")).failed());
    // The writer fails too and must not leave a system database file behind.
    EXPECT_TRUE(HostWriter(folder.hostFolder(), QString()).addCuitException(20000000002).failed());
    EXPECT_FALSE(QFile::exists(HostDatabases::systemPath(folder.hostFolder())));
}

// A taxpayer database that cannot be read, or a query that fails, is a failure with the engine's words, never
// a taxpayer that is not there; only a taxpayer database not created yet lists nobody.
TEST(HostReader, AnUnreadableTaxpayerDatabaseIsAFailureNotAnAbsence) {
    const struct {
        const char* what;
        std::function<Outcome<>(const HostReader&)> read;
    } reads[] = {
        {"taxpayer",
         [](const HostReader& r) { return status(r.findTaxpayer(QStringLiteral("20111111112"))); }},
        {"domicile", [](const HostReader& r) { return status(r.findDomicile(1)); }},
        {"activity", [](const HostReader& r) { return status(r.hasActivity(1)); }},
        {"listing", [](const HostReader& r) { return status(r.listTaxpayers()); }},
    };

    TempProgramFolder folder;
    const QString file = HostDatabases::taxpayerPath(folder.hostFolder());
    const HostReader reader(folder.hostFolder(), folder.settings().databasePassword);
    // Before the taxpayer database exists, listing succeeds with nobody.
    const Outcome<QList<HostReader::Registered>> nobody = reader.listTaxpayers();
    ASSERT_TRUE(succeeded(nobody));
    EXPECT_TRUE(nobody.value().isEmpty());

    QFile garbage(file);
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    // 8192 bytes of x are no database the engine can open.
    garbage.write(QByteArray(8192, 'x'));
    garbage.close();
    for (const auto& read : reads) {
        const Outcome<> answer = read.read(reader);
        ASSERT_TRUE(answer.failed()) << read.what;
        // Each failure names the file, so a message points at what could not be read.
        EXPECT_TRUE(answer.failure().text.contains(file)) << answer.message().toStdString();
    }

    ASSERT_TRUE(QFile::remove(file));
    // A real database is made again so that only its tables go missing.
    ASSERT_TRUE(folder.addToHost({.cuit = QStringLiteral("20111111112"), .name = QStringLiteral("UNO")}));
    {
        // The block ends db before the reads below, so the reader opens the file on its own.
        auto db = folder.openDatabase(file);
        ASSERT_TRUE(db);
        ASSERT_TRUE(db->exec(QStringLiteral("DROP TABLE contribs")));
        ASSERT_TRUE(db->exec(QStringLiteral("DROP TABLE domicilio")));
        ASSERT_TRUE(db->exec(QStringLiteral("DROP TABLE actContrib")));
    }
    // Each read now fails on its missing table, with the engine's text not empty.
    for (const auto& read : reads) {
        const Outcome<> answer = read.read(reader);
        ASSERT_TRUE(answer.failed()) << read.what;
        EXPECT_FALSE(answer.failure().text.isEmpty()) << read.what;
    }
}

}  // namespace
