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
    m_err << text << Qt::endl;
    return Answer::Ok;
}
