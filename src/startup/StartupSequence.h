#pragma once

#include "platform/Outcome.h"
#include "platform/Settings.h"

#include <QLocale>
#include <QString>

#include <functional>

class Messages;
class SingleInstance;
struct ContextoTrabajo;

// The start-up from the host, step by step, filling the taxpayer part of the working context. Each step shows
// its own message when it stops the program and records why in stop(); later steps must not run then.
class StartupSequence {
  public:
    enum class Stop {
        None,
        AlreadyRunning,
        MissingPassword,
        DatabaseNotCreated,
        NoCommandLine,
        CuitNotNumeric,
        HostUnavailable,
        TaxpayerNotFound,
        DomicileNotFound,
        ActivityNotFound,
    };

    // What the desktop start-up takes from its surroundings.
    struct Environment {
        QString programFolder;    // ProgramFolder::resolve(applicationDirPath)
        QString temporaryFolder;  // the system's temporary folder
        QString commandLine;      // the whole command line, commandLineText
        QLocale locale;           // the user's regional settings
    };

    // Creates the application database when it is missing (ApplicationDatabase::ensureCreated by default).
    using DatabaseCreator = std::function<Outcome<>(const QString& programFolder, const QString& password)>;

    StartupSequence(ContextoTrabajo& context, Messages& messages, DatabaseCreator createDatabase = {});

    // The whole desktop sequence, in order; false when the program must end.
    bool run(const Environment& environment, SingleInstance& instance);
    // The batch tool's: folders and settings; the application database when asked for or when a CUIT is
    // given; with a CUIT the host look-ups. No instance lock, no empty-command-line box.
    bool runForBatch(const QString& programFolder, const QString& cuitText, bool withDatabase,
                     const QLocale& locale);

    // The steps.
    void setFolders(const QString& programFolder, const QString& temporaryFolder);
    void loadSettings();  // settings of CarpetaAplicacion; help-desk details to the messages
    bool checkSingleInstance(SingleInstance& instance);
    bool checkPassword();
    bool createDatabaseIfMissing();
    bool checkCommandLine(const QString& commandLine);
    void setHostFolder();
    bool setCuit(const QString& commandLine);
    bool LeoContribuyente(const QString& commandLine);
    bool LeoDomicilio();
    bool LeoActividad();
    void setHelpFile();
    void setSeparators(const QLocale& locale);

    // The host look-ups of a command line: CUIT, taxpayer, domicile, activity.
    bool readHostData(const QString& commandLine);

    Stop stop() const { return m_stop; }
    const Settings& settings() const { return m_settings; }

  private:
    bool stopWith(Stop why);
    bool hostUnavailable(const QString& why);
    bool notLocated(Stop why, const QString& shown);

    ContextoTrabajo& m_context;
    Messages& m_messages;
    DatabaseCreator m_createDatabase;
    Settings m_settings;
    Stop m_stop = Stop::None;
};
