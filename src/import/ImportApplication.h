#pragma once

#include "storage/ApplicationKey.h"

#include <QChar>
#include <QString>

struct ContextoTrabajo;

// What an import needs of the active application: its key (the taxpayer's CUIT first), its filing date at
// the Secretariat, its investment type and the regional decimal separator of the findings' amounts.
struct ImportApplication {
    ApplicationKey key;
    QString fechaPresentacion;  // yyyymmdd
    QString tipoInversion;
    QChar separadorDecimal = QLatin1Char('.');

    static ImportApplication from(const ContextoTrabajo& contexto);

    // The taxpayer's CUIT as 11 digits.
    QString cuitInformante() const;
    // Investment type "B": free years, checked against the rate.
    bool tipoLibre() const;
};
