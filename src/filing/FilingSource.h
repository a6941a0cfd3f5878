#pragma once

#include "filing/FilingRows.h"
#include "platform/Outcome.h"
#include "storage/ApplicationKey.h"

#include <QList>
#include <QString>

class Database;

// Everything the filing file of one application is written from, read in writing order: the Cabecera row, the
// locations as the table yields them, the operation headers by date (year, month, day of the stored ddmmyyyy
// text), type, point of sale and number, each with its items (ItemMatch) as the table yields them.
struct FilingSource {
    ApplicationRow header;
    QList<LocationRow> locations;
    QList<FilingOperation> operations;

    qsizetype itemCount() const;

    // Reads the application's rows. A missing Cabecera row, a database error, or a text the file cannot do
    // without (street, locality, postal code, project description, voucher number, issuer name, a dispatch
    // item's tariff position) that is missing is a failure whose text says which.
    static Outcome<FilingSource> read(Database& db, const ApplicationKey& key);
};
