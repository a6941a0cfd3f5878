#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The code page of the files the program exchanges: the filing file it writes and the import files it reads.
// Text becomes single bytes only at the file boundary, one byte per UTF-16 unit so that no fixed-width field
// moves.
namespace Windows1252 {

// What a character that Windows-1252 cannot hold becomes.
inline constexpr char Substitute = '?';

// One byte per UTF-16 unit: the Windows-1252 code of the character; a control character (below 0x20, or
// 0x7F) becomes a blank, so that a record stays on its line; any other character becomes Substitute.
QByteArray encode(const QString& text);
// Each byte as its Windows-1252 character (the five unassigned codes as the control character of that code).
QString decode(QByteArrayView bytes);

}  // namespace Windows1252
