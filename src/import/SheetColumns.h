#pragma once

#include "import/ImportKind.h"

#include <QList>
#include <QString>

// The columns a workbook or CSV file of one kind holds, one for each field of the kind's record design: its
// caption (the design's field name), how a cell of it becomes the field's text, the field's width, the rule a
// user reads in the template and an example value.
struct SheetField {
    enum class Type {
        Code,    // a whole number written with the field's width, zeros to the left (or a code typed as text)
        Date,    // ddmmyyyy
        Amount,  // currency with two decimals, written as cents
        Rate,    // a percentage with two decimals, written as hundredths
        Text,    // a name, a description or a letter code, as typed
    };
    int orden = 0;
    QString caption;
    Type type = Type::Text;
    int width = 0;
    QString rule;
    QString example;
};

namespace SheetColumns {

// The kind's fields in field-number order.
const QList<SheetField>& of(ImportKind kind);
// A caption as compared: without case, accents or blanks.
QString comparable(const QString& caption);

}  // namespace SheetColumns
