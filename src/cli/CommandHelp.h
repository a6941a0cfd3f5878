#pragma once

#include <QString>
#include <QStringList>

class CliCommand;

// What `ley48217g-cli COMMAND --help` prints: the command's use, what it does, and every option it reads.
namespace CommandHelp {
// The command's help page; every option the command reads is listed with its description.
QString text(const CliCommand& command);
// The options the command reads, by name (without the dashes), in the order it adds them.
QStringList optionNames(const CliCommand& command);
// The description of one of the command's options; empty when it has none.
QString optionText(const QString& command, const QString& option);
// What the command does, in one sentence; empty for an unknown command.
QString summary(const QString& command);
}  // namespace CommandHelp
