#pragma once

#include <QByteArray>
#include <QString>

class QIODevice;

// Reads a text file one line at a time without holding more of it than one buffer: a line ends at a carriage
// return, a carriage return and line feed, or a line feed alone (files written on other systems); the end is
// not part of the line. An empty line is a line of length 0; the end of the file after a line end adds none.
// Lines are decoded from Windows-1252, one character per byte, so fields keep their positions.
class LineReader {
  public:
    explicit LineReader(QIODevice& device);

    // The next line; false at the end of the file or on a read failure (failed() then says so).
    bool next(QString* line);
    bool failed() const { return m_failed; }
    QString error() const { return m_error; }
    // The bytes of the last line read, without its end.
    qsizetype lastLength() const { return m_lastLength; }

  private:
    bool fill();

    QIODevice& m_device;
    QByteArray m_buffer;
    qsizetype m_position = 0;
    bool m_atEnd = false;
    bool m_failed = false;
    QString m_error;
    qsizetype m_lastLength = 0;
};
