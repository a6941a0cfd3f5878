#pragma once

#include "platform/Outcome.h"

#include <QByteArray>
#include <QString>

#include <optional>

class QIODevice;

// Reads a text file one line at a time without holding more of it than one buffer: a line ends at a carriage
// return, a carriage return and line feed, or a line feed alone (files written on other systems); the end is
// not part of the line. An empty line is a line of length 0; the end of the file after a line end adds none.
// Lines are decoded from Windows-1252, one character per byte, so fields keep their positions.
class LineReader {
  public:
    explicit LineReader(QIODevice& device);

    // The next line, nothing at the end of the file, or a failure (the file as origin) when it cannot be
    // read.
    Outcome<std::optional<QString>> next();
    // The bytes of the last line read, without its end.
    qsizetype lastLength() const { return m_lastLength; }

  private:
    bool fill();

    QIODevice& m_device;
    QByteArray m_buffer;
    qsizetype m_position = 0;
    bool m_atEnd = false;
    std::optional<Failure> m_failure;
    qsizetype m_lastLength = 0;
};
