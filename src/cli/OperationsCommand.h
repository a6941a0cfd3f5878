#pragma once

#include "cli/CliCommand.h"

// operations APP [--kind K]: the stored operations of an application, headers in stored order, each followed
// by its items. K is the import kind: 7 vouchers, 71 dispatches, 72 service deposits.
class OperationsCommand : public CliCommand {
  public:
    QString name() const override { return QStringLiteral("operations"); }
    QString synopsis() const override { return QStringLiteral("APP [--kind K]"); }
    Needs needs() const override { return Needs::Taxpayer; }
    void addOptions(QCommandLineParser& parser) const override;
    int run(CliSession& session, const QCommandLineParser& arguments) override;
};
