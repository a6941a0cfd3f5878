/*
 * Keeps one process-wide set of links in a function-local static, which setLinks replaces whole.
 */
#include "shell/ui/ScreenLinks.h"

namespace {
ScreenLinks::Links& current() {
    static ScreenLinks::Links links;
    return links;
}
}  // namespace

const ScreenLinks::Links& ScreenLinks::links() {
    return current();
}

void ScreenLinks::setLinks(Links replacement) {
    current() = std::move(replacement);
}
