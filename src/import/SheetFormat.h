#pragma once

#include <QByteArrayView>
#include <QString>

// What a file chosen for an import holds, told from its first bytes rather than its name.
enum class SheetFormat {
    Workbook,   // a zip archive: an Office Open XML workbook or an OpenDocument spreadsheet
    Protected,  // a compound document: a password-protected workbook or an old binary one
    Text,       // text: a CSV file or a fixed-width one
};

namespace SheetFormats {

// The format from the file's first bytes; Text for a file that cannot be read (the import says why later).
SheetFormat of(const QString& path);
SheetFormat ofHead(QByteArrayView head);

}  // namespace SheetFormats
