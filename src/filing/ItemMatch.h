#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>

// Which Rubro7Det rows belong to an operation header: a dispatch ("66") by type, number and issuer CUIT (its
// items' PuntoVenta holds their item numbers); a service deposit ("67") by type and number; any other voucher
// by type, point of sale, number and issuer CUIT. The filing file and the generation dialog's empty-operation
// check match items this one way. Add ApplicationKey::condition() for the application.
struct ItemMatch {
    QString condition;    // over Rubro7Det's columns, with numbered parameters
    QVariantList values;  // bound from firstParameter on, in order

    // The condition for one header's values.
    static ItemMatch of(const QVariant& tipoComprobante, const QVariant& puntoVenta,
                        const QVariant& nroComprobante, const QVariant& cuitEmisor, int firstParameter,
                        const QString& alias = {});

    // The same rule as a join condition between Rubro7Cab (headerAlias) and Rubro7Det (itemAlias) rows, the
    // items taken from the header's own application, so that one query matches every header at once.
    static QString join(const QString& headerAlias, const QString& itemAlias);
};
