#pragma once

#include "operations/OperationDeletion.h"
#include "storage/ApplicationKey.h"

#include <QChar>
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

// The values typed into a header screen, as the fields hold them. Each kind reads its own fields.
struct OperationHeaderEntry {
    // Purchase vouchers.
    QString tipo;        // the chosen type entry ("01-FACTURAS A") or its two-character code
    QString puntoVenta;  // point of sale
    QString numero;      // voucher number
    // Import dispatches: the blocks of the dispatch number.
    QString anio;
    QString aduana;
    QString destinacion;
    QString registro;
    QString verificador;
    // Service deposits.
    QString deposito;
    // Shared.
    QString fecha;         // "dd/mm/yyyy"; a dispatch may carry an incomplete or impossible date as typed
    QString cuit;          // 11 digits, or empty (vouchers and dispatches)
    QString denominacion;  // issuer name (vouchers and dispatches)
    QString importe;       // the total as typed, with the regional decimal separator
};

struct ContextoTrabajo;

// What the header rules need from the working context: the active application and its taxpayer, the
// filing date that bounds the operations' dates, and the regional separators of typed amounts.
struct OperationHeaderContext {
    ApplicationKey key;
    QString apynInformante;
    QString fechaPresentacion;  // yyyymmdd
    QChar decimalSeparator = QLatin1Char('.');
    QChar thousandsSeparator = QLatin1Char(',');

    double cuitInformante() const { return key.CUIT; }

    static OperationHeaderContext from(const ContextoTrabajo& contexto);
};
