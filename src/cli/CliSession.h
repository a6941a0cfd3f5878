#pragma once

#include "application/ApplicationKeyText.h"
#include "cli/PrintingMessages.h"
#include "platform/Settings.h"
#include "startup/ContextoTrabajo.h"
#include "storage/ApplicationKey.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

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

    // The application a command names by its APP argument: its text and the taxpayer's key, or the exit
    // status that ends the command, the reason printed.
    struct NamedApplication {
        std::optional<ApplicationKeyText> text;
        ApplicationKey key;
        int status = 0;

        explicit operator bool() const { return text.has_value(); }
        const ApplicationKeyText* operator->() const { return &*text; }
    };
    // What the command does with the application before it runs: only open the application database, or
    // also make the application the active one, as the register's selection does.
    enum class Use { Open, Select };
    NamedApplication application(const QString& argument, Use use = Use::Select);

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
