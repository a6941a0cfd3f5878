#pragma once

#include <QString>

// What identifies an item inside its operation: the stored description (vouchers, deposits), or the
// 12-character tariff position and the item number formatted "0000" (dispatches).
struct OperationItemIdentity {
    QString descripcion;
    QString posicion;
    QString item;
};
