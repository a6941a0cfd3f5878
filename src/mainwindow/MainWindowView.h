#pragma once

#include <QString>

// What the main window's loading, closing and compaction flows do to the window itself: the register (its one
// child window), the closing notice and the first status panel.
class MainWindowView {
  public:
    virtual ~MainWindowView() = default;
    virtual void hideRegister() = 0;
    virtual void showRegister() = 0;
    virtual void unloadRegister() = 0;
    // FrmSalida, modally; returns when it has closed itself.
    virtual void showClosingNotice() = 0;
    virtual void showStatus(const QString& text) = 0;
};
