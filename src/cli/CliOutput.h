#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

// How the batch tool prints values: numbers in their shortest exact form with a point, texts on one line.
namespace CliOutput {
QString number(double value);
// A stored value: integers and reals as numbers, null as empty, text with tabs and line breaks as blanks.
QString field(const QVariant& value);
// Fields joined by tabs.
QString line(const QStringList& fields);
}  // namespace CliOutput
