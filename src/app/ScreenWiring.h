#pragma once

#include "shell/ui/ScreenLinks.h"

class MenuControl;

// Which screen opens which on the desktop: the links the screens call (ScreenLinks), each to the screen or
// printout of its own folder.
namespace ScreenWiring {

// `menu` shows the import's progress in its status line; without it the import shows none.
ScreenLinks::Links desktop(MenuControl* menu = nullptr);

}  // namespace ScreenWiring
