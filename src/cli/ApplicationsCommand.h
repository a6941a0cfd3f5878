#pragma once

#include "cli/CliCommand.h"

// --cuit C applications: the taxpayer's applications in stored order, one line each.
class ApplicationsCommand : public CliCommand {
  public:
    QString name() const override { return QStringLiteral("applications"); }
    QString synopsis() const override { return QString(); }
    Needs needs() const override { return Needs::Taxpayer; }
    int run(CliSession& session, const QCommandLineParser& arguments) override;
};
