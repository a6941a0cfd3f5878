#pragma once

#include "cli/CliCommand.h"

// report APP --kind K [--pdf FILE] [--xlsx FILE] [--csv FILE]: one of the four operation listings of the
// taxpayer's application APP (kind 7 vouchers, 766 dispatches, 767 services, 777 the Secretariat's), filled
// and rendered as from the menu and written as a PDF file, an Excel workbook and CSV, one or more of them.
class ReportCommand : public CliCommand {
  public:
    QString name() const override { return QStringLiteral("report"); }
    QString synopsis() const override {
        return QStringLiteral("APP --kind K [--pdf FILE] [--xlsx FILE] [--csv FILE]");
    }
    Needs needs() const override { return Needs::Taxpayer; }
    void addOptions(QCommandLineParser& parser) const override;
    int run(CliSession& session, const QCommandLineParser& arguments) override;
};
