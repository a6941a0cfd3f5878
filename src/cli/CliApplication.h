#pragma once

#include <QString>
#include <QStringList>

class CommandRegistry;
class QTextStream;

// ley48217g-cli [--folder DIR] [--cuit CUIT] COMMAND [ARGUMENTS]: reads the tool's own options, prepares
// what the command needs (as the desktop start-up would) and runs it. Returns an ExitStatus.
class CliApplication {
  public:
    CliApplication(const CommandRegistry& registry, QTextStream& out, QTextStream& err);

    // arguments: the whole argument list, the program's name first. defaultProgramFolder: the executable's
    // folder (LEY48217G_FOLDER overrides it, --folder overrides both).
    int run(const QStringList& arguments, const QString& defaultProgramFolder);

    QString usage() const;

  private:
    int usageError(const QString& text);

    const CommandRegistry& m_registry;
    QTextStream& m_out;
    QTextStream& m_err;
};
