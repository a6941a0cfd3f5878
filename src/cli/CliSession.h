#pragma once

#include "cli/PrintingMessages.h"
#include "platform/Settings.h"
#include "startup/ContextoTrabajo.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

struct ApplicationKeyText;
class Database;
class QTextStream;

// What a command works with: its output streams, the program folder and its settings, the working context
// (folders, and the taxpayer when --cuit was given) and the application database. The process-wide working
// context starts afresh with each session; its database pointer is the session's while the session lives.
class CliSession {
  public:
    CliSession(QTextStream& out, QTextStream& err, const QString& programFolder);
    ~CliSession();

    QTextStream& out() { return m_out; }
    QTextStream& err() { return m_err; }
    PrintingMessages& messages() { return m_messages; }
    ContextoTrabajo& context() { return m_context; }
    const Settings& settings() const { return m_settings; }
    QString programFolder() const { return m_programFolder; }

    // The application database, opened on first use; nullptr (the reason printed) when it cannot be opened.
    Database* applicationDatabase();

    // Opens the application database and makes the taxpayer's application the active one, as the register's
    // selection does. Nothing when it is; otherwise the exit status, the reason printed.
    std::optional<int> selectApplication(const ApplicationKeyText& app);

    // One tab-separated output line.
    void printLine(const QStringList& fields);

    // Print the message and give the exit status.
    int usageError(const QString& text);
    int refused(const QString& text);
    int failure(const QString& text);

  private:
    QTextStream& m_out;
    QTextStream& m_err;
    QString m_programFolder;
    Settings m_settings;
    PrintingMessages m_messages;
    ContextoTrabajo& m_context;
    std::unique_ptr<Database> m_database;
};
