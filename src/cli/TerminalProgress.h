#pragma once

#include <QElapsedTimer>
#include <QString>

class QTextStream;

// Progress of a long command (import, generation, a listing's pages) on the batch tool's standard error, for
// a person watching a terminal: one line rewritten in place at most a few times a second, and ended when the
// run is over. Where standard error is not a terminal (a log, a pipe) nothing is printed, so that only the
// command's own output remains.
class TerminalProgress {
  public:
    // A terminal redrawn more often than every `interval` milliseconds only flickers.
    TerminalProgress(QTextStream& err, bool terminal, qint64 interval = 200);

    // Whether the process's standard error is a terminal.
    static bool standardErrorIsTerminal();

    // "status (NN%)"; the end (100%) is always shown.
    void show(const QString& status, int percent);
    // Ends the line, once something was shown.
    void finish();

  private:
    QTextStream& m_err;
    bool m_terminal;
    qint64 m_interval;
    QElapsedTimer m_sinceLast;
    qsizetype m_lastWidth = 0;
};
