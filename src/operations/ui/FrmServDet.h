#pragma once

#include "operations/ui/OperationItemScreen.h"

// The items of service-import deposits (voucher type "67"): the shared item screen under its own name.
class FrmServDet : public OperationItemScreen {
    Q_OBJECT
  public:
    using OperationItemScreen::OperationItemScreen;
};
