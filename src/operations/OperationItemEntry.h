#pragma once

#include <QString>

// The entry fields of an item as typed; each kind uses its own subset. The lists hand over the chosen entry
// as shown ("1-Bien de capital nuevo", "AR-Argentina"), or an empty text when none is chosen.
struct OperationItemEntry {
    QString identificacion;
    QString descripcion;
    // Voucher: the three Mercosur-code blocks (4, 2 and 2 digits) and the country of origin.
    QString ncm1;
    QString ncm2;
    QString ncm3;
    QString pais;
    // Dispatch: the tariff position blocks (4, 2, 2 and 3 digits and the check letter) and the item number.
    QString capitulo;
    QString subpartida;
    QString mercosur;
    QString sim;
    QString letra;
    QString item;
    // Amortization figures.
    QString neto;
    QString tasaSin;
    QString tasaCon;
    QString vida;
    QString anios;
};
