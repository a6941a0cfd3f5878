#pragma once

#include "operations/OperationDeletion.h"

#include <QString>

// One stored operation header (a Rubro7Cab row of the active application), as stored.
struct OperationHeader {
    QString TipoComprobante;
    QString FechaComprobante;  // ddmmyyyy
    QString PuntoVenta;
    QString NroComprobante;
    double CuitEmisor = 0;
    QString DenoEmisor;
    double ImpNetototal = 0;

    // What identifies the operation and its items inside the application.
    OperationDeletion::Identity identity() const {
        return OperationDeletion::Identity::ofHeader(CuitEmisor, TipoComprobante, PuntoVenta, NroComprobante);
    }
};
