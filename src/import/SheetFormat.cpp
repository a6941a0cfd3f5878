/*
 * Tells a chosen file's format from its first eight bytes, against the two signatures the enum
 * names; anything else is Text.
 */
#include "import/SheetFormat.h"

#include <QFile>

namespace SheetFormats {

SheetFormat ofHead(QByteArrayView head) {
    if (head.startsWith(QByteArrayView("PK\x03\x04", 4)))
        return SheetFormat::Workbook;
    if (head.startsWith(QByteArrayView("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8)))
        return SheetFormat::Protected;
    return SheetFormat::Text;
}

SheetFormat of(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return SheetFormat::Text;
    // A file shorter than a signature matches neither and counts as Text.
    return ofHead(file.read(8));
}

}  // namespace SheetFormats
