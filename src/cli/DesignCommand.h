#pragma once

#include "cli/CliCommand.h"

// design KIND: the import record design of kind 7, 71 or 72, one line per field.
class DesignCommand : public CliCommand {
  public:
    QString name() const override { return QStringLiteral("design"); }
    QString synopsis() const override { return QStringLiteral("KIND"); }
    Needs needs() const override { return Needs::ApplicationDatabase; }
    int run(CliSession& session, const QCommandLineParser& arguments) override;
};
