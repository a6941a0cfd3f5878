#pragma once

#include "support/PrintQString.h"

#include <QString>
#include <QStringList>

// Records of the three kinds that every check accepts (for the application of the import tests: filing date
// 15/06/2020, investment type "A"), field by field in field-number order.
namespace ImportSamples {

inline QStringList voucher() {
    return {"01",        "10032020", "0001", "00000000000000000123", "30712345671",     "ACME SA", "1",
            "TORNO CNC", "84581100", "AR",   "000000000100000",      "000000000100000", "01000",   "02000",
            "10",        "05"};
}
inline QStringList dispatch() {
    return {"20052020",
            "08073IC05001234P",
            "84713012000B",
            "0001",
            "50000000016",
            "PROVEEDOR URUGUAYO",
            "000000000200000",
            "1",
            "CALDERA",
            "000000000200000",
            "01000",
            "02000",
            "10",
            "05"};
}
inline QStringList deposit() {
    return {"01042020",
            "00000000000000000123",
            "000000000030050",
            "1",
            "ASESORIA TECNICA",
            "000000000030050",
            "01000",
            "02000",
            "10",
            "05"};
}
inline QStringList with(QStringList fields, int orden, const QString& value) {
    fields[orden - 1] = value;
    return fields;
}

}  // namespace ImportSamples
