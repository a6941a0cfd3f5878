#pragma once

#include <QString>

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
