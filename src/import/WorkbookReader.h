#pragma once

#include "import/SheetGrid.h"

#include <QByteArray>
#include <QString>

// Reads one sheet of an .xlsx or .ods workbook: the first, or the one named. Every cell keeps the type the
// workbook gave it; a formula gives its cached result. A damaged workbook, one that is neither, a missing
// sheet, merged cells in the sheet or more rows than a sheet holds are refused with a message.
namespace WorkbookReader {

SheetRead read(const QByteArray& content, const QString& sheetName = {});

}  // namespace WorkbookReader
