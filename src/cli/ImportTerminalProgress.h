#pragma once

#include "import/ImportEngine.h"

#include <QElapsedTimer>

class QTextStream;

// The import's progress on the batch tool's standard error, for a person watching a terminal: one line
// rewritten in place at most a few times a second, and ended when the run is over. Where standard error is
// not a terminal (a log, a pipe) nothing is printed, so that only the findings and the result remain.
class ImportTerminalProgress {
  public:
    // A terminal redrawn more often than every `interval` milliseconds only flickers.
    ImportTerminalProgress(QTextStream& err, bool terminal, qint64 interval = 200);

    // Whether the process's standard error is a terminal.
    static bool standardErrorIsTerminal();

    void show(const ImportEngine::Progress& progress);
    // Ends the line, once something was shown.
    void finish();

  private:
    QTextStream& m_err;
    bool m_terminal;
    qint64 m_interval;
    QElapsedTimer m_sinceLast;
    qsizetype m_lastWidth = 0;
};
