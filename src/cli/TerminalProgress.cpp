#include "cli/TerminalProgress.h"

#include <unistd.h>
#include <algorithm>
#include <cstdio>
#include <utility>

TerminalProgress::TerminalProgress(QString what)
    : m_what(std::move(what)), m_terminal(isatty(STDERR_FILENO) == 1) {}

TerminalProgress::~TerminalProgress() {
    if (m_terminal && m_shown >= 0)
        std::fputs("\r\033[K", stderr);
}

void TerminalProgress::show(qint64 done, qint64 total) {
    if (!m_terminal || total <= 0)
        return;
    const int percent = int(std::clamp<qint64>(done * 100 / total, 0, 100));
    if (percent == m_shown)
        return;
    m_shown = percent;
    const QByteArray line = QStringLiteral("\r\033[K%1: %2% (%3 de %4)")
                                .arg(m_what)
                                .arg(percent)
                                .arg(done)
                                .arg(total)
                                .toLocal8Bit();
    std::fputs(line.constData(), stderr);
    std::fflush(stderr);
}
