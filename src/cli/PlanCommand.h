#pragma once

#include "cli/CliCommand.h"

// plan APP [--pdf FILE] [--xlsx FILE] [--csv FILE]: the amortization plan of the application's stored items.
// Without a file option one year a line: fiscal year, kind (7, 71, 72 or T for the total), the deductions
// with and without the benefit, their difference, the tax deferred and its running total, in cents; then
// each item left out, "left-out", its name and what it lacks. With file options the plan as the listing
// preview shows it, written into those files.
class PlanCommand : public CliCommand {
  public:
    QString name() const override { return QStringLiteral("plan"); }
    QString synopsis() const override {
        return QStringLiteral("APP [--pdf FILE] [--xlsx FILE] [--csv FILE]");
    }
    Needs needs() const override { return Needs::Taxpayer; }
    void addOptions(QCommandLineParser& parser) const override;
    int run(CliSession& session, const QCommandLineParser& arguments) override;
};
