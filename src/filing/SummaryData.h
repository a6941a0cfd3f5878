#pragma once

#include <QString>

// The values the generation dialog hands to media output for the summary form: the items of vouchers, of
// dispatches and of services (together the file's item records), the location records, the benefit total and
// the two quota totals, and the person responsible for the filing.
struct SummaryData {
    double nCant1 = 0;
    double nCant2 = 0;
    double nCant3 = 0;
    double nIVA1 = 0;
    double nIVA2 = 0;
    double nIVA3 = 0;
    QString cCuitResp;   // "00-00000000-0" for a CUIT, otherwise the document number as typed
    QString cApynResp;   // upper-cased
    QString cCargoResp;  // the position's description
    QString cTipoDoc;    // the document type's description
    double locations = 0;
};
