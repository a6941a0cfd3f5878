#pragma once

#include "mainwindow/MainWindowDatabaseLock.h"
#include "platform/Settings.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class Database;
class MainWindowView;
class Messages;
struct ContextoTrabajo;

// The main window's hold on the application database for the run: the loading steps that open it, the
// closing sequence and the compaction that end the run. The window only shows; every step is here.
class MainWindowSession {
  public:
    enum class CompactionOutcome {
        Declined,   // the user did not answer Yes, or the findings could not be emptied: nothing else changed
        Compacted,  // compacted; the program must end now, without the closing notice
        Failed,     // the database stayed as it was; the connection is closed and the program must end
    };

    MainWindowSession(ContextoTrabajo& context, Settings settings, Messages& messages);
    ~MainWindowSession();
    MainWindowSession(const MainWindowSession&) = delete;
    MainWindowSession& operator=(const MainWindowSession&) = delete;

    // Loading: the exclusive-use check of the database file, the one connection of the run (stored in
    // BaseAplicacion), the version row and the emptied findings table. On any failure: the error box, the
    // "Error crítico." box, nothing left open, and false (the program must end).
    bool Cargo();

    // The closing sequence: unload the register, the closing notice, empty the findings table, close the
    // connection.
    void close(MainWindowView& view);

    // "Reducir el tamaño de la base de datos".
    CompactionOutcome compact(MainWindowView& view);

    // "Copia de seguridad…": a verified copy of the database in `folder`; says where it went or why not.
    bool backUp(const QString& folder);

    enum class RestoreOutcome {
        Declined,     // the copy was refused or the user did not answer Yes: nothing changed
        Restored,     // the copy is in place and open; the register must be loaded again
        NotRestored,  // the database stayed as it was and is open again; the register must be loaded again
        MustEnd,      // the database could not be opened again: the program must end
    };
    // "Restaurar copia…": checks the copy, asks naming its applications, and puts it in the database's place
    // with the register unloaded and the active application forgotten.
    RestoreOutcome restore(MainWindowView& view, const QString& file);

    bool isOpen() const { return m_db != nullptr; }
    const Settings& settings() const { return m_settings; }

    static QString compactQuestion();
    static QString restoreQuestion(const QList<QStringList>& applications);
    static QString criticalText();

  private:
    bool cannotOpen(const QString& description, int number);
    bool emptyFindings();
    void closeConnection();
    void closeDatabase();  // the connection, then the lock
    void forgetActiveApplication();

    ContextoTrabajo& m_context;
    Settings m_settings;
    Messages& m_messages;
    MainWindowDatabaseLock m_lock;
    std::unique_ptr<Database> m_db;
};
