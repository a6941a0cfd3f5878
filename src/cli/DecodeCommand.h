#pragma once

#include "cli/CliCommand.h"

// decode FILE: a filing file unscrambled, each record as text, one per line (support staff read filing files
// so).
class DecodeCommand : public CliCommand {
  public:
    QString name() const override { return QStringLiteral("decode"); }
    QString synopsis() const override { return QStringLiteral("FILE"); }
    int run(CliSession& session, const QCommandLineParser& arguments) override;
};
