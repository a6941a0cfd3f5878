#pragma once

#include "platform/Messages.h"

#include <QQueue>
#include <QStringList>

class QTextStream;

// The batch tool's messages: every box's text but a notice goes to standard error, without the help desk.
// Questions are answered from the answers a command queues from its flags; without one, No (or Cancel).
class PrintingMessages : public Messages {
  public:
    explicit PrintingMessages(QTextStream& err);

    void queueAnswer(Answer answer) { m_answers.enqueue(answer); }
    // The texts printed so far, in order.
    const QStringList& printed() const { return m_printed; }

  protected:
    Answer present(const Box& box) override;

  private:
    QTextStream& m_err;
    QQueue<Answer> m_answers;
    QStringList m_printed;
};
