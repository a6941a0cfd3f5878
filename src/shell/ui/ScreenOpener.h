#pragma once

#include <functional>

class QDialog;

// Every modal screen is opened through here, so that tests can see what would be opened and answer for it
// instead of entering a nested event loop.
namespace ScreenOpener {
int exec(QDialog& dialog);
// While set, exec() calls the hook instead of QDialog::exec(); an empty function restores normal opening.
void setHook(std::function<int(QDialog&)> hook);
}  // namespace ScreenOpener
