#include "cli/TerminalProgress.h"

#include <QTextStream>

#include <unistd.h>
#include <algorithm>
#include <cstdio>

TerminalProgress::TerminalProgress(QTextStream& err, bool terminal, qint64 interval)
    : m_err(err), m_terminal(terminal), m_interval(interval) {}

bool TerminalProgress::standardErrorIsTerminal() {
    return isatty(fileno(stderr)) != 0;
}

void TerminalProgress::show(const QString& status, int percent) {
    if (!m_terminal)
        return;
    // The end of a reading is always shown: it is the line left on the screen.
    const bool last = percent >= 100;
    if (!last && m_sinceLast.isValid() && m_sinceLast.elapsed() < m_interval)
        return;
    m_sinceLast.start();
    const QString line = QStringLiteral("%1 (%2%)").arg(status).arg(percent);
    // Blanks cover what is left of a longer line before it.
    m_err << '\r' << line.leftJustified(m_lastWidth);
    m_lastWidth = std::max(m_lastWidth, line.size());
    m_err.flush();
}

void TerminalProgress::finish() {
    if (m_lastWidth == 0)
        return;
    m_err << '\n';
    m_err.flush();
    m_lastWidth = 0;
}
