#pragma once

#include "cli/CliCommand.h"

// generate APP --doc-type NN --doc-number N --name NAME --position NN --to FOLDER: the generation dialog's
// warnings and checks for the taxpayer's application APP, the filing writer and the folder route of media
// output into FOLDER, with the summary form written as a PDF file beside the filing file. Prints the filing
// file's path.
class GenerateCommand : public CliCommand {
  public:
    QString name() const override { return QStringLiteral("generate"); }
    QString synopsis() const override {
        return QStringLiteral("APP --doc-type NN --doc-number N --name NAME --position NN --to FOLDER");
    }
    Needs needs() const override { return Needs::Taxpayer; }
    void addOptions(QCommandLineParser& parser) const override;
    int run(CliSession& session, const QCommandLineParser& arguments) override;
};
