#pragma once

#include "operations/ui/OperationItemScreen.h"

// The items of import dispatches (voucher type "66"): the shared item screen under its own name.
class FrmDespaDet : public OperationItemScreen {
    Q_OBJECT
  public:
    using OperationItemScreen::OperationItemScreen;
};
