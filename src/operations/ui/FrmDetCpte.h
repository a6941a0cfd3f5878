#pragma once

#include "operations/ui/OperationItemScreen.h"

// The items of purchase vouchers: the shared item screen under its own name.
class FrmDetCpte : public OperationItemScreen {
    Q_OBJECT
  public:
    using OperationItemScreen::OperationItemScreen;
};
