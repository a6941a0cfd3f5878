#pragma once

#include "cli/CliCommand.h"

// --cuit C add-application ...: the register's accept, with every check and sequence rule. --yes answers
// Yes to its question about operations dated after an earlier filing date; without it the answer is No.
class AddApplicationCommand : public CliCommand {
  public:
    QString name() const override { return QStringLiteral("add-application"); }
    QString synopsis() const override {
        return QStringLiteral(
            "--fuel X --promoted X --investment X --resolution NUMBER/YEAR "
            "--file-number S01-NNNNNNN-YYYY --sequence N --filing-date DD/MM/YYYY [--sme] "
            "[--exporter] [--yes]");
    }
    Needs needs() const override { return Needs::Taxpayer; }
    void addOptions(QCommandLineParser& parser) const override;
    int run(CliSession& session, const QCommandLineParser& arguments) override;
};
