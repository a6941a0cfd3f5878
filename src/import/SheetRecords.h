#pragma once

#include "import/ImportKind.h"
#include "import/RecordSource.h"
#include "import/SheetGrid.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class RecordDesign;

// A workbook (.xlsx, .ods) or CSV file of one kind made into the records of its fixed-width design: the
// columns are found by their captions in the sheet's first row, each later row becomes one record with its
// cells converted field by field, and empty rows are left out. What a file is comes from its content, not its
// name: a zip archive is a workbook, and a text file whose first line holds one of the kind's captions is
// CSV.
namespace SheetRecords {

// True for a workbook (or a password-protected one) and a CSV file of the kind; false for a fixed-width file.
bool isSheet(const QString& path, ImportKind kind);

// The grid of the file's sheet (`sheetName`, or the first), or why it cannot be read.
SheetRead load(const QString& path, const QString& sheetName = {});

// Where each field's column is: for field i (in field-number order) the column's index, or -1 when the sheet
// has no column of that caption.
QList<int> columnsOf(const SheetGrid& grid, ImportKind kind);

struct Made {
    std::optional<RecordSource> source;
    QString refusal;  // the reason nothing can be read, when there is no source
};

// The records of the file's rows placed as `design` cuts them; a missing column is a finding of the caption
// row and then no row is read. A file that cannot be read, a sheet without captions or one without rows under
// them is refused.
Made make(const QString& path, const QString& sheetName, ImportKind kind, const RecordDesign& design);
Made fromGrid(const SheetGrid& grid, ImportKind kind, const RecordDesign& design);

// The first rows as they map to the kind's fields, for a look before importing.
struct Preview {
    QStringList captions;     // the kind's field names
    QList<QStringList> rows;  // each shown row's field texts, after conversion
    QList<qint64> numbers;    // the sheet row of each
    QStringList findings;     // missing columns and the shown rows' conversion findings
    QString refusal;
};
Preview preview(const QString& path, const QString& sheetName, ImportKind kind, int rowCount);

}  // namespace SheetRecords
