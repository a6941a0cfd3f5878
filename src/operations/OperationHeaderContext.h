#pragma once

#include "storage/ApplicationKey.h"

#include <QChar>
#include <QString>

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
