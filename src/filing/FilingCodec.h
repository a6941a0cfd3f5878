#pragma once

#include <QByteArray>
#include <QStringList>

#include <utility>

// The filing file's scrambling: each line, already encoded to Windows-1252 (platform/Windows1252.h), is
// scrambled byte by byte.
namespace FilingCodec {

// The two fixed one-byte masks of the scrambling, agreed with the receiving side: the byte at an odd position
// (counted from 1) is combined by exclusive-or with the first, the byte at an even position with the second.
// Both are below 0x20 and a record never holds a byte below 0x20, so a scrambled record never holds a
// carriage return or a line feed and the file still reads as lines.
inline constexpr unsigned char OddMask = 0x17;
inline constexpr unsigned char EvenMask = 0x0B;

// The scrambled record, of the same length. Applied twice it gives the record back.
QByteArray EnmascaroRegistro(QByteArray record);
inline QByteArray unmaskRecord(QByteArray line) {
    return EnmascaroRegistro(std::move(line));
}

// The records of a filing file, unscrambled and decoded from Windows-1252, one per line: a line ends at a
// line feed, with or without a carriage return before it, and the end of the last line adds no record.
QStringList decodeFile(const QByteArray& file);

}  // namespace FilingCodec
