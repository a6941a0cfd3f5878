#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

struct ReportRows;

// One record-selection condition: the column of the report's data source equals the value (bound, never
// pasted into the statement).
struct ReportCondition {
    QString column;
    QVariant value;
};

// One sort field of the report's data source.
struct ReportSortField {
    QString column;
    bool ascending = true;
};

// Everything the report engine needs for one run.
struct ReportRequest {
    QString templateFolder;  // the program folder
    QString templateName;    // e.g. "listadoCptes.rpt"
    QString dataFile;        // the database the template reads
    QString password;        // of the data file
    QString title;           // title of the report window, {{titulo}} in the template
    QStringList formulas;    // texts name='value'; empty texts are left out
    QList<ReportCondition> selection;
    QList<ReportSortField> sort;
    // Rows the caller worked out, listed instead of reading the template's source (a report of figures
    // computed rather than stored).
    std::shared_ptr<const ReportRows> rows;
    // Reworks the rows read before they are listed, so that a value prints as the screens show it.
    std::function<void(ReportRows&)> shapeRows;
    QChar decimalSeparator = QLatin1Char(',');
    QChar thousandsSeparator = QLatin1Char('.');
    // Called now and then while the report is produced, so that a window can keep answering; returning false
    // stops the run (result 20545).
    std::function<bool()> progress;
};
