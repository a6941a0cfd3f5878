/*
 * Routes each modal opening through a replaceable hook kept in a function-local static; with no
 * hook set, the dialog runs its own event loop.
 */
#include "shell/ui/ScreenOpener.h"

#include <QDialog>

namespace {
std::function<int(QDialog&)>& hook() {
    static std::function<int(QDialog&)> current;
    return current;
}
}  // namespace

int ScreenOpener::exec(QDialog& dialog) {
    return hook() ? hook()(dialog) : dialog.exec();
}

void ScreenOpener::setHook(std::function<int(QDialog&)> replacement) {
    hook() = std::move(replacement);
}
