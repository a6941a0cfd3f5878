#pragma once

#include <QString>

// One stored item as the list holds it, before formatting: what the screen copies into its entry fields.
struct OperationItemRow {
    QString identificacion;  // the one-character code
    QString descripcion;
    QString ncm;       // vouchers: 8 digits
    QString pais;      // vouchers: two-letter code
    QString posicion;  // dispatches: 12 characters
    QString item;      // dispatches: the item number kept in PuntoVenta
    double neto = 0;
    double tasaSin = 0;
    double cuotaSin = 0;
    double tasaCon = 0;
    double cuotaCon = 0;
    double vida = 0;
    double anios = 0;
    double beneficio = 0;
};
