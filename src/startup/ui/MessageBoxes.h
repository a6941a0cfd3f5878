#pragma once

#include "shell/Messages.h"

// Messages shown as desktop message boxes, for start-up until the shell's own boxes take over.
class MessageBoxes : public Messages {
  protected:
    Answer present(const Box& box) override;
};
