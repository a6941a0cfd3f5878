/*
 * Tests of the desktop start-up sequence: given a command line, it fills the working context with
 * the taxpayer found in the host database, or stops with one message box and a Stop reason.
 * Startup bundles a temporary program folder, a context, a message recorder, a single-instance
 * lock and a database creator that only notes when it ran; start runs the sequence and keeps its
 * Stop. The boxesBeforeCreation checks pin down the order of steps: the database is created after
 * the password and single-instance checks and before an empty command line is refused.
 */
#include "startup/ContextoTrabajo.h"
#include "startup/SingleInstance.h"
#include "startup/StartupSequence.h"
#include "support/RecordingMessages.h"
#include "support/TempProgramFolder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

using Stop = StartupSequence::Stop;

// Dashed and Plain are the same number written two ways, and the host can hold a row under each.
const QString Dashed = QStringLiteral("20-11111111-2");
const QString Plain = QStringLiteral("20111111112");
// The text for an unknown taxpayer is this prefix with the looked-up text right after its trailing
// blank.
const QString NotLocated = QStringLiteral("Imposible localizar los datos del contribuyente ");

// A fresh program folder inside a host folder, and one desktop start-up in it. The application database
// creator only records when it ran.
struct Startup {
    // Members are initialised in declaration order, so folder must come before instance, which is
    // built from its path.
    TempProgramFolder folder;
    ContextoTrabajo context;
    RecordingMessages messages;
    SingleInstance instance{folder.path()};
    // Stays -1 unless the creator runs; otherwise it holds how many boxes had been shown by then.
    qsizetype boxesBeforeCreation = -1;
    // The lambda captures this, so a Startup must stay where it was made; a copy's creator would
    // still write into the original.
    StartupSequence::DatabaseCreator creator = [this](const QString&, const QString&) {
        boxesBeforeCreation = messages.boxes.size();
        return Outcome<>();
    };
    Stop stop = Stop::None;

    void addTaxpayer(const QString& cuit, const QString& name, bool domicile = true, bool activity = true) {
        // Closing month 3 and these three address parts come back as MesCierre "03" and the joined
        // domicile; the two flags leave out the domicile or the activity row.
        ASSERT_TRUE(folder.addToHost({.cuit = cuit,
                                      .name = name,
                                      .closingMonth = 3,
                                      .withDomicile = domicile,
                                      .street = QStringLiteral("Mitre"),
                                      .number = QStringLiteral("123"),
                                      .locality = QStringLiteral("Rosario"),
                                      .withActivity = activity}));
    }

    bool start(const QString& commandLine) {
        StartupSequence startup(context, messages, creator);
        // The temporary folder is passed with a trailing blank and comes back as "/tmp/"; the
        // Argentine locale gives comma decimals and period thousands.
        const bool started = startup.run({folder.path(), QStringLiteral("/tmp "), commandLine,
                                          QLocale(QLocale::Spanish, QLocale::Argentina)},
                                         instance);
        stop = startup.stop();
        return started;
    }

    void writeSettings(const QByteArray& text) {
        // The settings file sits in the program folder, and truncating replaces any earlier
        // contents.
        QFile ini(folder.file(QStringLiteral("Ley48217G.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write(text);
    }
};

TEST(StartupSequence, FillsTheTaxpayerPartOfTheContext) {
    Startup s;
    s.addTaxpayer(Dashed, QStringLiteral("ACEITERA DEL SUR SA"));
    ASSERT_TRUE(s.start(Dashed)) << s.messages.lastText().toStdString();
    EXPECT_TRUE(s.messages.boxes.isEmpty());
    // Folders in the context end with a slash, and the host folder is written as the program
    // folder followed by "../".
    const QString program = QDir::cleanPath(s.folder.path()) + QLatin1Char('/');
    EXPECT_EQ(s.context.CarpetaAplicacion, program);
    EXPECT_EQ(s.context.CarpetaTemporal, QStringLiteral("/tmp/"));
    EXPECT_EQ(s.context.CarpetaHost, program + QStringLiteral("../"));
    EXPECT_EQ(s.context.CuitInformante, 20111111112.0);
    EXPECT_EQ(s.context.ApynInformante, QStringLiteral("ACEITERA DEL SUR SA"));
    EXPECT_EQ(s.context.NroContrib, 1);
    EXPECT_EQ(s.context.MesCierre, QStringLiteral("03"));
    EXPECT_EQ(s.context.DomicilioFiscal, QStringLiteral("Mitre 123        Rosario   "));
    EXPECT_EQ(s.context.helpFile, program + QStringLiteral("LEY48217Gan.Hlp"));
    EXPECT_EQ(s.context.SeparadorDecimal, QLatin1Char(','));
    EXPECT_EQ(s.context.SeparadorMiles, QLatin1Char('.'));
    // The creator ran before any box was shown, and the single-instance lock stays held after a
    // successful start.
    EXPECT_EQ(s.boxesBeforeCreation, 0);
    EXPECT_TRUE(s.instance.isHeld());
}

TEST(StartupSequence, LooksTheTaxpayerUpUnderTheCommandLineAsTyped) {
    Startup s;
    s.addTaxpayer(Dashed, QStringLiteral("GUARDADO CON GUIONES"));
    s.addTaxpayer(Plain, QStringLiteral("GUARDADO SIN GUIONES"));
    // The lookup uses the command line as typed, so each form finds its own row while
    // CuitInformante is the same number; NroContrib tells which row matched.
    for (const auto& [commandLine, name] : {std::pair{Dashed, QStringLiteral("GUARDADO CON GUIONES")},
                                            std::pair{Plain, QStringLiteral("GUARDADO SIN GUIONES")}}) {
        // The context is reset between runs, and the instance object already held by the first run
        // lets the second run go on.
        s.context = ContextoTrabajo();
        ASSERT_TRUE(s.start(commandLine)) << s.messages.lastText().toStdString();
        EXPECT_EQ(s.context.ApynInformante, name);
        EXPECT_EQ(s.context.CuitInformante, 20111111112.0);
        EXPECT_EQ(s.context.NroContrib, commandLine == Dashed ? 1 : 2);
    }
}

TEST(StartupSequence, StopsWhenTheHostLacksARowOfTheTaxpayer) {
    struct Case {
        const char* name;
        QString commandLine;
        bool domicile;
        bool activity;
        Stop stop;
        QString shown;
    };
    // Text after the CUIT makes the whole command line the lookup key, and the message shows all
    // of it. When only the domicile or activity row is missing, the message shows the dashed form
    // even for a plain command line, and the name has already been filled in.
    const Case cases[] = {
        {"not in contribs", QStringLiteral("20-22222222-3"), true, true, Stop::TaxpayerNotFound,
         NotLocated + QStringLiteral("20-22222222-3")},
        {"text after the CUIT", Dashed + QStringLiteral(" otra cosa"), true, true, Stop::TaxpayerNotFound,
         NotLocated + Dashed + QStringLiteral(" otra cosa")},
        {"no domicile", Plain, false, true, Stop::DomicileNotFound, NotLocated + Dashed},
        {"no activity", Plain, true, false, Stop::ActivityNotFound, NotLocated + Dashed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Startup s;
        s.addTaxpayer(Plain, QStringLiteral("CONTRIBUYENTE"), c.domicile, c.activity);
        s.addTaxpayer(Dashed, QStringLiteral("CONTRIBUYENTE CON GUIONES"), c.domicile, c.activity);
        EXPECT_FALSE(s.start(c.commandLine));
        EXPECT_EQ(s.stop, c.stop);
        ASSERT_EQ(s.messages.boxes.size(), 1);
        EXPECT_EQ(s.messages.lastText(), c.shown);
        // These boxes carry the program title and no icon, unlike the boxes captioned ERROR in the
        // failures below.
        EXPECT_EQ(s.messages.lastCaption(), Messages::programTitle());
        EXPECT_EQ(s.messages.boxes.last().icon, Messages::Icon::None);
        EXPECT_TRUE(s.context.ApynInformante.isEmpty() == (c.stop == Stop::TaxpayerNotFound));
    }
}

TEST(StartupSequence, StopsWithAnErrorWhenTheCuitIsNotNumericOrTheHostDatabaseCannotBeRead) {
    struct Case {
        const char* name;
        QString commandLine;
        QByteArray hostFile;  // written as orva.mdb when not null
        Stop stop;
    };
    // 8192 bytes of 'x' make a file that exists but is not a database, and it stops the start the
    // same way as no file at all.
    const Case cases[] = {
        {"not numeric", QStringLiteral("20-1111111A-2"), QByteArray(), Stop::CuitNotNumeric},
        {"no host database", Dashed, QByteArray(), Stop::HostUnavailable},
        {"not a database", Dashed, QByteArray(8192, 'x'), Stop::HostUnavailable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Startup s;
        // A null array means the host database file is not written at all.
        if (!c.hostFile.isNull()) {
            QFile host(QDir(s.folder.hostFolder()).filePath(QStringLiteral("orva.mdb")));
            ASSERT_TRUE(host.open(QIODevice::WriteOnly));
            host.write(c.hostFile);
        }
        EXPECT_FALSE(s.start(c.commandLine));
        EXPECT_EQ(s.stop, c.stop);
        ASSERT_EQ(s.messages.boxes.size(), 1);
        EXPECT_EQ(s.messages.boxes.last().caption, QStringLiteral("ERROR"));
        // Each failure text ends with the help-desk sentence, and the message names the command
        // line when it is not numeric and the host database file otherwise.
        EXPECT_TRUE(s.messages.lastText().endsWith(s.messages.helpDeskSentence()));
        if (c.stop == Stop::CuitNotNumeric)
            EXPECT_TRUE(s.messages.lastMessage().contains(c.commandLine))
                << s.messages.lastText().toStdString();
        else
            EXPECT_TRUE(s.messages.lastMessage().contains(QStringLiteral("orva.mdb")))
                << s.messages.lastText().toStdString();
    }
}

TEST(StartupSequence, CreatesTheDatabaseBeforeRefusingAnEmptyCommandLine) {
    Startup s;
    EXPECT_FALSE(s.start(QString()));
    EXPECT_EQ(s.stop, Stop::NoCommandLine);
    // The database is created before the empty command line is refused, and the context's folders
    // are left unfilled.
    EXPECT_EQ(s.boxesBeforeCreation, 0);
    ASSERT_EQ(s.messages.boxes.size(), 1);
    const Messages::Box& box = s.messages.boxes.last();
    EXPECT_EQ(box.icon, Messages::Icon::Critical);
    EXPECT_EQ(box.caption, QStringLiteral("ERROR !!!"));
    EXPECT_EQ(box.text,
              QStringLiteral("El ingreso al sistema se debe realizar por medio del módulo Tessel."));
    EXPECT_TRUE(s.context.CarpetaHost.isEmpty());
}

TEST(StartupSequence, AFirstStartWithoutCommandLineLeavesTheCreatedDatabase) {
    Startup s;
    // An empty std::function makes the sequence create the database itself.
    s.creator = {};  // the real creation
    ASSERT_FALSE(QFile::exists(s.folder.file(QStringLiteral("Ley48217G.MDB"))));
    EXPECT_FALSE(s.start(QString()));
    EXPECT_EQ(s.stop, Stop::NoCommandLine);
    EXPECT_EQ(s.messages.lastCaption(), QStringLiteral("ERROR !!!"));
    // The created database file stays even though the start-up stops.
    EXPECT_TRUE(QFile::exists(s.folder.file(QStringLiteral("Ley48217G.MDB"))));
}

TEST(StartupSequence, RefusesASecondInstanceAndLeavesTheFirstUntouched) {
    Startup s;
    s.addTaxpayer(Dashed, QStringLiteral("PRIMERA"));
    ASSERT_TRUE(s.start(Dashed));

    RecordingMessages secondMessages;
    ContextoTrabajo secondContext;
    // A second lock on the same folder, as another process would take it.
    SingleInstance second(s.folder.path());
    bool created = false;
    // The creator only sets a flag, so the test can show the sequence stops before creating
    // anything.
    StartupSequence startup(secondContext, secondMessages, [&](const QString&, const QString&) {
        created = true;
        return Outcome<>();
    });
    EXPECT_FALSE(startup.run({s.folder.path(), QString(), Dashed, QLocale::c()}, second));
    EXPECT_EQ(startup.stop(), Stop::AlreadyRunning);
    EXPECT_FALSE(created);
    ASSERT_EQ(secondMessages.boxes.size(), 1);
    EXPECT_EQ(secondMessages.boxes.last().caption, QStringLiteral("ERROR"));
    EXPECT_EQ(secondMessages.lastMessage(),
              QStringLiteral("Solicitud de Reintegro Ley 48217 - Ganancias ya está en ejecución"));
    // The refused start neither takes the lock nor releases the first one.
    EXPECT_TRUE(s.instance.isHeld());
    EXPECT_FALSE(second.isHeld());
}

TEST(StartupSequence, StopsWithoutTheDatabasePasswordOrWhenTheDatabaseCannotBeCreated) {
    {
        Startup s;
        // An empty password in the settings stops the start before the creator runs, so
        // boxesBeforeCreation stays -1, and the message names the settings file.
        s.writeSettings("[Database]\nPassword=\n");
        EXPECT_FALSE(s.start(Dashed));
        EXPECT_EQ(s.stop, Stop::MissingPassword);
        EXPECT_EQ(s.boxesBeforeCreation, -1);
        EXPECT_TRUE(s.messages.lastMessage().contains(QStringLiteral("Ley48217G.ini")));
    }
    {
        Startup s;
        s.creator = [](const QString& programFolder, const QString&) -> Outcome<> {
            // The Failure carries the program folder and a cause; the message shown names the
            // database file and keeps the cause.
            return Failure{0, programFolder, QStringLiteral("disco lleno")};
        };
        EXPECT_FALSE(s.start(Dashed));
        EXPECT_EQ(s.stop, Stop::DatabaseNotCreated);
        EXPECT_EQ(s.messages.boxes.last().caption, QStringLiteral("ERROR"));
        EXPECT_TRUE(s.messages.lastMessage().contains(QStringLiteral("Ley48217G.MDB")));
        EXPECT_TRUE(s.messages.lastMessage().contains(QStringLiteral("disco lleno")));
    }
}

TEST(StartupSequence, GivesTheMessagesTheHelpDeskOfTheSettingsFile) {
    Startup s;
    // The help-desk details are read from the settings file even when the start stops for an empty
    // command line.
    s.writeSettings("[Database]\nPassword=x\n[HelpDesk]\nEmail=ayuda@example.org\nTelephone=0800-1\n");
    EXPECT_FALSE(s.start(QString()));
    EXPECT_TRUE(s.messages.helpDeskSentence().contains(QStringLiteral("ayuda@example.org")));
    EXPECT_TRUE(s.messages.helpDeskSentence().contains(QStringLiteral("0800-1")));
}

}  // namespace
