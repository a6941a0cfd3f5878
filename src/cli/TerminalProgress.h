#pragma once

#include <QString>

// A progress line on standard error, redrawn in place, drawn only when standard error is a terminal: what a
// script reads from a pipe or a file stays exactly what the commands print.
class TerminalProgress {
  public:
    explicit TerminalProgress(QString what);
    // Clears the line, so that what follows starts on a clean one.
    ~TerminalProgress();
    TerminalProgress(const TerminalProgress&) = delete;
    TerminalProgress& operator=(const TerminalProgress&) = delete;

    // "what: NN% (done of total)", redrawn when the percentage changes.
    void show(qint64 done, qint64 total);

  private:
    QString m_what;
    bool m_terminal = false;
    int m_shown = -1;
};
