#include "cli/PrintingMessages.h"

#include <QTextStream>

PrintingMessages::PrintingMessages(QTextStream& err) : m_err(err) {}

Messages::Answer PrintingMessages::present(const Box& box) {
    switch (box.buttons) {
        case Buttons::Ok:
            break;
        case Buttons::YesNo:
            return m_answers.isEmpty() ? Answer::No : m_answers.dequeue();
        case Buttons::OkCancel:
        case Buttons::RetryCancel:
            return m_answers.isEmpty() ? Answer::Cancel : m_answers.dequeue();
    }
    QString text = box.text;
    const QString tail = QStringLiteral("\n\n") + helpDeskSentence();
    if (text.endsWith(tail))
        text.chop(tail.size());
    m_printed << text;
    // A screen's "done" notice: the batch tool says that with its output and exit status, and a command that
    // succeeds writes nothing on standard error.
    if (box.icon != Icon::Information)
        m_err << text << Qt::endl;
    return Answer::Ok;
}
