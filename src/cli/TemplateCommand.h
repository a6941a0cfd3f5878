#pragma once

#include "cli/CliCommand.h"

// template --kind K --xlsx FILE: the empty workbook a user fills to import operations of kind 7, 71 or 72.
class TemplateCommand : public CliCommand {
  public:
    QString name() const override { return QStringLiteral("template"); }
    QString synopsis() const override { return QStringLiteral("--kind K --xlsx FILE"); }
    void addOptions(QCommandLineParser& parser) const override;
    int run(CliSession& session, const QCommandLineParser& arguments) override;
};
