#pragma once

#include "platform/Messages.h"

#include <QPointer>
#include <QWidget>

// The desktop's message boxes: a modal QMessageBox over the given parent, or over the active window.
class DesktopMessages : public Messages {
  public:
    explicit DesktopMessages(QWidget* parent = nullptr) : m_parent(parent) {}

  protected:
    Answer present(const Box& box) override;

  private:
    QPointer<QWidget> m_parent;
};
