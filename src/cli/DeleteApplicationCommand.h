#pragma once

#include "cli/CliCommand.h"

// --cuit C delete-application APP: the register's deletion of an application with its data.
class DeleteApplicationCommand : public CliCommand {
  public:
    QString name() const override { return QStringLiteral("delete-application"); }
    QString synopsis() const override { return QStringLiteral("APP"); }
    Needs needs() const override { return Needs::Taxpayer; }
    int run(CliSession& session, const QCommandLineParser& arguments) override;
};
