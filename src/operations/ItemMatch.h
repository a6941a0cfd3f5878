#pragma once

#include <QString>

// Which Rubro7Det rows belong to an operation header: a dispatch ("66") by type, number and issuer CUIT (its
// items' PuntoVenta holds their item numbers); a service deposit ("67") by type and number; any other voucher
// by type, point of sale, number and issuer CUIT. The filing file, the generation dialog's empty-operation
// check and the reading of all stored operations (StoredOperations) match items this one way.
//
// Each rule is its own statement, joined with UNION ALL: one join whose OR conditions chose the columns would
// hide the key from the index, and every header would walk the items of all vouchers sharing its number.
struct ItemMatch {
    // `select` once per rule, joined with UNION ALL. In each copy "{headers}" becomes the condition that
    // picks the rule's headers (alias `headerAlias`) and "{match}" the rule's equalities between that header
    // and an item (alias `itemAlias`), the items taken from the header's own application.
    static QString eachRule(const QString& select, const QString& headerAlias, const QString& itemAlias);
};
