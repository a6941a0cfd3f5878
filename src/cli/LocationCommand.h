#pragma once

#include "cli/CliCommand.h"

// location APP --street S --door D [--floor F] [--dept D] [--sector S] [--tower T] [--block B] --province NN
// --postal-code P --locality L --phone T --description D: the location screen's accept for the application
// APP of the taxpayer; adds its location, or changes it when it has one.
class LocationCommand : public CliCommand {
  public:
    QString name() const override { return QStringLiteral("location"); }
    QString synopsis() const override;
    Needs needs() const override { return Needs::Taxpayer; }
    void addOptions(QCommandLineParser& parser) const override;
    int run(CliSession& session, const QCommandLineParser& arguments) override;
};
