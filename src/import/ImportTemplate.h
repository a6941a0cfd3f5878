#pragma once

#include "import/ImportKind.h"
#include "platform/Outcome.h"

#include <QString>

// The workbook a user fills to import operations of one kind: its captions are the kind's field names, each
// column has the format its values need (text for codes, so that typed zeros stay), one example row follows,
// and each caption carries its column's rule as a comment.
namespace ImportTemplate {

// The sheet's name for the kind.
QString sheetName(ImportKind kind);
// The suggested file name.
QString fileName(ImportKind kind);

Outcome<> write(ImportKind kind, const QString& path);

}  // namespace ImportTemplate
