// Fuzzes how a workbook's or CSV file's cells become the fields of fixed-width records: every kind of cell in
// every column of the three kinds, and whole CSV files read and mapped onto the voucher design. A field that
// converts must fit its width (a wider one would be cut silently); the record lines must be as many as the
// rows that hold something.
//
// The first byte chooses what is fuzzed: below 0x80 one cell (the next byte the kind and column, the one
// after the cell's type and the decimal separator; the rest its number's eight bytes or its text), from 0x80
// the rest is a CSV file.

#include "import/CellConversion.h"
#include "import/CsvReader.h"
#include "import/RecordDesign.h"
#include "import/SheetColumns.h"
#include "import/SheetRecords.h"

#include <QByteArray>
#include <QDate>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>

namespace {

const QList<SheetField>& fieldsOf(std::uint8_t choice) {
    static const ImportKind kinds[] = {ImportKind::Vouchers, ImportKind::Dispatches, ImportKind::Deposits};
    return SheetColumns::of(kinds[choice % 3]);
}

SheetCell cellOf(std::uint8_t type, const std::uint8_t* data, std::size_t size) {
    switch (type % 4) {
        case 0: {
            double value = 0;
            std::memcpy(&value, data, std::min(size, sizeof value));
            return SheetCell::ofNumber(value);
        }
        case 1:
            return SheetCell::ofText(QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size)));
        case 2: {
            const int day = size > 0 ? data[0] : 0;
            const int month = size > 1 ? data[1] : 0;
            const int year = size > 3 ? (data[2] << 8) | data[3] : 0;
            return SheetCell::ofDate(QDate(year, month % 16, day % 40));
        }
        default:
            return SheetCell();
    }
}

void oneCell(const std::uint8_t* data, std::size_t size) {
    if (size < 2)
        return;
    const QList<SheetField>& fields = fieldsOf(data[0]);
    const SheetField& field = fields.at((data[0] / 3) % fields.size());
    const std::uint8_t type = data[1];
    const std::optional<QChar> decimals[] = {std::nullopt, QChar(u'.'), QChar(u',')};
    const CellConversion::Context context{decimals[(type / 4) % 3], QDate(1899, 12, 30)};
    const CellConversion::Field converted =
        CellConversion::convert(cellOf(type, data + 2, size - 2), field, context);
    if (converted.finding.isEmpty() && converted.text.size() > field.width)
        __builtin_trap();
}

void wholeFile(const std::uint8_t* data, std::size_t size) {
    const SheetRead read = CsvReader::read(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (!read.grid)
        return;
    static const RecordDesign design = [] {
        QList<RecordDesign::Field> places;
        qint64 desde = 1;
        for (const SheetField& field : SheetColumns::of(ImportKind::Vouchers)) {
            places << RecordDesign::Field{field.orden, desde, field.width};
            desde += field.width;
        }
        return RecordDesign::fromFields(places);
    }();
    const SheetRecords::Made made = SheetRecords::fromGrid(*read.grid, ImportKind::Vouchers, design);
    if (!made.source)
        return;
    const qsizetype lines = made.source->lines.count("\r\n");
    if (lines != qsizetype(made.source->numbers.size()))
        __builtin_trap();
    // Every line is exactly as long as the design's record, whatever its cells held.
    if (lines > 0 && made.source->lines.size() != lines * (design.recordLength() + 2))
        __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    if (data[0] < 0x80)
        oneCell(data + 1, size - 1);
    else
        wholeFile(data + 1, size - 1);
    return 0;
}
