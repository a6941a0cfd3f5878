#pragma once

#include "platform/Outcome.h"
#include "reports/ReportRequest.h"

#include <QList>
#include <QStringList>
#include <QVariantList>

class Database;

// The rows a report lists: the columns of its data source and their values, selected and sorted as asked.
struct ReportRows {
    QStringList columns;
    QList<QVariantList> rows;

    // Reads the view or table `source`. Its name and the column names of the selection and the sort must be
    // names the database knows; the selection values are bound. Failures, numbered with the engine's codes:
    // 20537 missing source, 20509 unknown sort column, 20515 unknown selection column, 20533 a failing read,
    // 20545 stopped by `progress`.
    static Outcome<ReportRows> read(Database& db, const QString& source,
                                    const QList<ReportCondition>& selection,
                                    const QList<ReportSortField>& sort,
                                    const std::function<bool()>& progress = {});
};
