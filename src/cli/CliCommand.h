#pragma once

#include <QString>

class CliSession;
class QCommandLineParser;

// One command of the batch tool. A new command is a subclass registered in StandardCommands.cpp.
class CliCommand {
  public:
    // What the frame prepares before run(): nothing, the application database (created when missing), or in
    // addition the taxpayer of --cuit read from the host (which --cuit then must give).
    enum class Needs { Nothing, ApplicationDatabase, Taxpayer };

    virtual ~CliCommand() = default;

    virtual QString name() const = 0;
    // The arguments after the name, for the usage text: "KIND", "APP --kind K FILE".
    virtual QString synopsis() const = 0;
    virtual Needs needs() const { return Needs::Nothing; }
    // The command's own options, added to the parser that reads the arguments after its name.
    virtual void addOptions(QCommandLineParser&) const {}
    // Runs with the parsed arguments (positionalArguments() excludes the name); returns an ExitStatus.
    virtual int run(CliSession& session, const QCommandLineParser& arguments) = 0;
};
