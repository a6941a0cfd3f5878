#pragma once

#include <QString>

// Which Rubro7Det rows belong to an operation header: a dispatch ("66") by type, number and issuer CUIT (its
// items' PuntoVenta holds their item numbers); a service deposit ("67") by type and number; any other voucher
// by type, point of sale, number and issuer CUIT. The filing file and the generation dialog's empty-operation
// check match items this one way.
struct ItemMatch {
    // The rule as a join condition between Rubro7Cab (headerAlias) and Rubro7Det (itemAlias) rows, the
    // items taken from the header's own application, so that one query matches every header at once.
    static QString join(const QString& headerAlias, const QString& itemAlias);
};
