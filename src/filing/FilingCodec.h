#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <utility>

// The filing file's bytes: records are built as text and become single bytes of Windows-1252 only here, at
// the file boundary, one byte per UTF-16 unit so that no field moves. Each line is scrambled byte by byte.
namespace FilingCodec {

// What a character that Windows-1252 cannot hold becomes.
inline constexpr char Sustituto = '?';

// The two fixed one-byte masks of the scrambling, agreed with the receiving side: the byte at an odd position
// (counted from 1) is combined by exclusive-or with the first, the byte at an even position with the second.
// Both are below 0x20 and a record never holds a byte below 0x20, so a scrambled record never holds a
// carriage return or a line feed and the file still reads as lines.
inline constexpr unsigned char MascaraImpar = 0x17;
inline constexpr unsigned char MascaraPar = 0x0B;

// One byte per UTF-16 unit: the Windows-1252 code of the character; a control character (below 0x20, or
// 0x7F) becomes a blank, so that a record stays on its line; any other character becomes Sustituto.
QByteArray toWindows1252(const QString& text);
// Each byte as its Windows-1252 character (the five unassigned codes as the control character of that code).
QString fromWindows1252(QByteArrayView bytes);

// The scrambled record, of the same length. Applied twice it gives the record back.
QByteArray EnmascaroRegistro(QByteArray registro);
inline QByteArray DesenmascaroRegistro(QByteArray linea) {
    return EnmascaroRegistro(std::move(linea));
}

}  // namespace FilingCodec
