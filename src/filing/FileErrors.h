#pragma once

#include "platform/Outcome.h"

#include <QByteArray>
#include <QString>

class QFileDevice;

// File failures of media output in the numbers the generation dialog tells apart: 70 a write-protected medium
// (permission denied), 52 a medium or folder that is not there, 61 a full medium, 75 any other access
// failure.
namespace FileErrors {

inline constexpr int Protected = 70;
inline constexpr int Unavailable = 52;
inline constexpr int Full = 61;
inline constexpr int AccessFailure = 75;

int number(const QFileDevice& file);
QString describe(const QFileDevice& file, const QString& path);

// Why a folder could not be made, told by its parent folder; the text is the bare description.
Failure folderNotMade(const QString& folder);

// Writes the bytes as the whole content of the file (under a temporary name, renamed when complete); a
// failure names the file as its origin.
Outcome<> write(const QString& path, const QByteArray& bytes);

}  // namespace FileErrors
