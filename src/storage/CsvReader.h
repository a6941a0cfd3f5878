#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Standard CSV (comma separator, double-quoted values with "" inside). Values are never trimmed, so leading
// zeros and trailing blanks of codes survive.
namespace CsvReader {
QList<QStringList> parse(const QString& text);
}
