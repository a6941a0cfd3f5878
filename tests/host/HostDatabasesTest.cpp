#include "platform/HostDatabases.h"
#include "startup/ContextoTrabajo.h"
#include "startup/SingleInstance.h"
#include "startup/StartupSequence.h"
#include "storage/Database.h"
#include "storage/HostReader.h"
#include "storage/HostWriter.h"
#include "support/RecordingMessages.h"
#include "support/TempProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

// Runs the host tool with the temporary program folder's settings.
int hostTool(const TempProgramFolder& folder, const QStringList& arguments, QString* errorText = nullptr) {
    QProcess tool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LEY48217G_FOLDER"), folder.path());
    // Without a command the tool opens its launcher window on a desktop; a test never has one.
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    tool.setProcessEnvironment(environment);
    tool.start(QStringLiteral(LEY_BUILD_DIR "/src/ley48217g-host"), arguments);
    if (!tool.waitForFinished(60000))
        return -1;
    if (errorText)
        *errorText = QString::fromUtf8(tool.readAllStandardError());
    return tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
}

struct StartedTaxpayer {
    bool started = false;
    ContextoTrabajo context;
    RecordingMessages messages;
};

void startWith(const TempProgramFolder& folder, const QString& commandLine, StartedTaxpayer* result) {
    SingleInstance instance(folder.path());
    StartupSequence startup(result->context, result->messages,
                            [](const QString&, const QString&) { return Outcome<>(); });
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
    EXPECT_TRUE(QFile::exists(QDir(host).filePath(QStringLiteral("orva.mdb"))));

    StartedTaxpayer first;
    startWith(folder, QStringLiteral("30-50000000-3"), &first);
    ASSERT_TRUE(first.started) << first.messages.lastText().toStdString();
    EXPECT_EQ(first.context.ApynInformante, QStringLiteral("REFINERÍA SA"));
    EXPECT_EQ(first.context.MesCierre, QStringLiteral("06"));
    EXPECT_EQ(first.context.DomicilioFiscal, QStringLiteral("Av. Roca 1500        Neuquén  8300 15"));

    // The plain text is another key.
    StartedTaxpayer plain;
    startWith(folder, QStringLiteral("30500000003"), &plain);
    EXPECT_FALSE(plain.started);

    // Replacing: a new name, and no domicile any more.
    ASSERT_EQ(hostTool(folder, {QStringLiteral("--folder"), host, QStringLiteral("add-taxpayer"),
                                QStringLiteral("30-50000000-3"), QStringLiteral("--name"),
                                QStringLiteral("REFINERÍA NUEVA SA"), QStringLiteral("--no-domicile")}),
              0);
    HostReader reader(host, folder.settings());
    HostReader::Taxpayer taxpayer;
    ASSERT_EQ(reader.findTaxpayer(QStringLiteral("30-50000000-3"), &taxpayer), HostReader::Lookup::Found);
    EXPECT_EQ(taxpayer.descrip, QStringLiteral("REFINERÍA NUEVA SA"));
    EXPECT_EQ(taxpayer.ncontrib, first.context.NroContrib);
    EXPECT_EQ(reader.findDomicile(taxpayer.ncontrib, nullptr), HostReader::Lookup::NotFound);
    EXPECT_EQ(reader.findActivity(taxpayer.ncontrib), HostReader::Lookup::Found);
    auto db = Database::open(HostDatabases::taxpayerPath(host), folder.settings().databasePassword,
                             Database::Mode::ReadOnly, nullptr);
    ASSERT_TRUE(db);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM contribs")).toInt(), 1);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM actContrib")).toInt(), 1);
}

TEST(HostTool, RefusesWrongUsage) {
    TempProgramFolder folder;
    const QString host = folder.hostFolder();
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
    for (const QStringList& arguments : cases)
        EXPECT_EQ(hostTool(folder, arguments), 2) << arguments.join(QLatin1Char(' ')).toStdString();
    EXPECT_FALSE(QFile::exists(QDir(host).filePath(QStringLiteral("orva.mdb"))));
}

TEST(HostReader, TellsListedCuitsFromUnlistedOnesAndAMissingSystemDatabase) {
    TempProgramFolder folder;
    const QString host = folder.hostFolder();
    HostReader reader(host, folder.settings());
    EXPECT_EQ(reader.findCuit(20000000002), HostReader::CuitListing::NoSystemDatabase);
    EXPECT_FALSE(reader.lastError().isEmpty());

    ASSERT_EQ(hostTool(folder, {QStringLiteral("--folder"), host, QStringLiteral("add-cuit-exception"),
                                QStringLiteral("20-00000000-2")}),
              0);
    ASSERT_EQ(hostTool(folder, {QStringLiteral("--folder"), host, QStringLiteral("add-country-cuit"),
                                QStringLiteral("50000000016"), QStringLiteral("URUGUAY - PERSONA JURIDICA")}),
              0);
    EXPECT_EQ(reader.findCuit(20000000002), HostReader::CuitListing::Listed);
    EXPECT_EQ(reader.findCuit(50000000016), HostReader::CuitListing::Listed);
    EXPECT_EQ(reader.findCuit(20000000003), HostReader::CuitListing::NotListed);
}

TEST(HostReader, ComparesTheCuitAsBoundTextAndFindsFilesInAnyLetterCase) {
    TempProgramFolder folder;
    const QString host = folder.hostFolder();
    ASSERT_TRUE(folder.addToHost({.cuit = QStringLiteral("20111111112"), .name = QStringLiteral("UNO")}));
    ASSERT_TRUE(QFile::rename(QDir(host).filePath(QStringLiteral("orva.mdb")),
                              QDir(host).filePath(QStringLiteral("ORVA.MDB"))));

    HostReader reader(host, folder.settings());
    EXPECT_EQ(reader.findTaxpayer(QStringLiteral("20111111112"), nullptr), HostReader::Lookup::Found);
    EXPECT_EQ(reader.findTaxpayer(QStringLiteral("20111111112' OR '1'='1"), nullptr),
              HostReader::Lookup::NotFound);
    EXPECT_EQ(reader.findTaxpayer(QStringLiteral("20111111112 "), nullptr), HostReader::Lookup::NotFound);
}

TEST(HostReader, IsUnavailableWithoutThePassword) {
    TempProgramFolder folder;
    ASSERT_TRUE(folder.addToHost({.cuit = QStringLiteral("20111111112"), .name = QStringLiteral("UNO")}));
    Settings noPassword = folder.settings();
    noPassword.databasePassword.clear();
    HostReader reader(folder.hostFolder(), noPassword);
    EXPECT_EQ(reader.findTaxpayer(QStringLiteral("20111111112"), nullptr), HostReader::Lookup::Unavailable);
    EXPECT_TRUE(HostWriter(folder.hostFolder(), noPassword).addCuitException(20000000002).failed());
    EXPECT_FALSE(QFile::exists(HostDatabases::systemPath(folder.hostFolder())));
}

}  // namespace
