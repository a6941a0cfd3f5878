#pragma once

#include "cli/CliCommand.h"

// review APP: every check that generation, the location and the operation screens make, over the whole
// application, all findings at once; one finding a line (operation, field, message). Exit 1 when there is
// any, 0 when generation can go ahead.
class ReviewCommand : public CliCommand {
  public:
    QString name() const override { return QStringLiteral("review"); }
    QString synopsis() const override { return QStringLiteral("APP"); }
    Needs needs() const override { return Needs::Taxpayer; }
    int run(CliSession& session, const QCommandLineParser& arguments) override;
};
