#pragma once

#include "cli/CliCommand.h"

// check cuit TEXT | check dispatch NUMBER | check tariff POSITION: the identifier checks of the operation
// screens and imports; prints "valid" (exit 0) or "invalid" (exit 1).
class CheckCommand : public CliCommand {
  public:
    QString name() const override { return QStringLiteral("check"); }
    QString synopsis() const override {
        return QStringLiteral("cuit TEXT | dispatch NUMBER | tariff POSITION");
    }
    int run(CliSession& session, const QCommandLineParser& arguments) override;
};
