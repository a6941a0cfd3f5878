#pragma once

#include "import/SheetGrid.h"

#include <QByteArray>
#include <QString>

// Reads a CSV file into a grid of text cells. The caption row tells the separator: ";" when it holds one
// outside quotes, "," otherwise; numbers then use "," or "." for decimals. Fields may be quoted ("" for a
// quote inside). UTF-8 with or without a byte-order mark; a file that is not valid UTF-8 is Windows-1252.
namespace CsvReader {

QString decode(const QByteArray& content);
SheetRead read(const QByteArray& content);
// The fields of the text's first line, split as read() splits them.
QStringList captions(const QString& text);

}  // namespace CsvReader
