#pragma once

#include "platform/Messages.h"

#include <QList>
#include <QQueue>

#include <functional>

// Records every box and answers questions from a script (the box's default answer when the script is empty).
class RecordingMessages : public Messages {
  public:
    QList<Box> boxes;
    QQueue<Answer> answers;
    // Called as each box is shown, to look at the screen while the box is open.
    std::function<void(const Box&)> whileShown;

    QString lastText() const { return boxes.isEmpty() ? QString() : boxes.last().text; }
    QString lastCaption() const { return boxes.isEmpty() ? QString() : boxes.last().caption; }
    // The text of the last box without the help-desk sentence that MuestroError adds.
    QString lastMessage() const;

  protected:
    Answer present(const Box& box) override;
};
