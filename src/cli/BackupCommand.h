#pragma once

#include "cli/CliCommand.h"

// backup --to FOLDER: an encrypted, verified copy of the application database; prints the copy's path.
class BackupCommand : public CliCommand {
  public:
    QString name() const override { return QStringLiteral("backup"); }
    QString synopsis() const override { return QStringLiteral("--to FOLDER"); }
    Needs needs() const override { return Needs::ApplicationDatabase; }
    void addOptions(QCommandLineParser& parser) const override;
    int run(CliSession& session, const QCommandLineParser& arguments) override;
};

// restore FILE [--yes]: checks a copy and says what it holds; with --yes puts it in the database's place,
// the current database kept beside it.
class RestoreCommand : public CliCommand {
  public:
    QString name() const override { return QStringLiteral("restore"); }
    QString synopsis() const override { return QStringLiteral("FILE [--yes]"); }
    Needs needs() const override { return Needs::ApplicationDatabase; }
    void addOptions(QCommandLineParser& parser) const override;
    int run(CliSession& session, const QCommandLineParser& arguments) override;
};
