#pragma once

#include "cli/CliCommand.h"

// import APP --kind K FILE [--sheet NAME]: the import engine for kind 7, 71 or 72 on the taxpayer's
// application APP, all or nothing, with the record design stored in the application database. FILE is
// fixed-width text, a workbook or a CSV file, told by its content. Success prints "imported N records";
// findings print one line each, in the order written: record number, tab, text.
class ImportCommand : public CliCommand {
  public:
    QString name() const override { return QStringLiteral("import"); }
    QString synopsis() const override { return QStringLiteral("APP --kind K FILE [--sheet NAME]"); }
    Needs needs() const override { return Needs::Taxpayer; }
    void addOptions(QCommandLineParser& parser) const override;
    int run(CliSession& session, const QCommandLineParser& arguments) override;
};
