/*
 * Keeps every box shown, runs the optional hook while each one is open, and answers from the
 * scripted queue; Ok-only boxes always get Ok.
 */
#include "support/RecordingMessages.h"

QString RecordingMessages::lastMessage() const {
    QString text = lastText();
    const QString tail = QStringLiteral("\n\n") + helpDeskSentence();
    if (text.endsWith(tail))
        text.chop(tail.size());
    return text;
}

Messages::Answer RecordingMessages::present(const Box& box) {
    boxes << box;
    if (whileShown)
        whileShown(box);
    if (box.buttons == Buttons::Ok)
        return Answer::Ok;
    return answers.isEmpty() ? box.defaultAnswer : answers.dequeue();
}
