#pragma once

#include "storage/HostWriter.h"

#include <QString>

// A taxpayer registration as typed, on the host tool's command line or in the launcher's form, and the checks
// both make before anything is written.
struct TaxpayerEntry {
    enum class Field { None, Cuit, Name, ClosingMonth };

    QString cuit;  // kept as typed (dashed or plain): the host passes it so on the command line
    QString name;
    QString closingMonth;  // empty: December
    bool withDomicile = true;
    QString street;
    QString number;
    QString locality;
    QString postalCode;
    QString province;
    bool withActivity = true;

    struct Checked {
        HostWriter::Taxpayer taxpayer;
        QString problem;  // empty when the entry can be written
        Field field = Field::None;
        bool ok() const { return problem.isEmpty(); }
    };
    Checked check() const;
};
