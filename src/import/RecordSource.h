#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

// Records that do not come from a fixed-width file as it is: the rows of a workbook or CSV file made into the
// lines the record design cuts. The engine reads them as it reads a file, numbering each record's findings by
// the row it came from, and writes the findings met while the lines were made beside its own.
struct RecordSource {
    struct Finding {
        qint64 record = 0;  // the record it belongs to, from 1; 0 for one before any record
        qint64 number = 0;  // the number it is listed with: the row of the sheet
        QString text;
    };

    QByteArray lines;               // one record a line, Windows-1252, each ending in CR LF
    std::vector<qint64> numbers;    // the row of the sheet each record came from, in record order
    std::vector<Finding> findings;  // in record order

    // The number record `record` (from 1) is listed with.
    qint64 numberOf(qint64 record) const {
        return record >= 1 && std::size_t(record) <= numbers.size() ? numbers[std::size_t(record - 1)]
                                                                    : record;
    }
};
