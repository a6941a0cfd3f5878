#pragma once

#include "platform/Outcome.h"

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <optional>

class ListingReport;
class RenderedReport;
struct QueriedTable;

// A listing as a table of typed values, the one shape the spreadsheet and the CSV file are written from.
struct ExportSheet {
    // Numbers are written as numbers with their decimals, dates as dates, texts as texts without the
    // trailing blanks of their stored width (CUITs and codes keep their leading zeros).
    enum class Type { Text, Number, Date };
    struct Column {
        QString caption;
        Type type = Type::Text;
        int decimals = 0;
        bool total = false;  // the listing sums this column in its totals row
    };

    QString title;            // names the sheet
    QStringList headerLines;  // what the listing prints above its table, one line each
    QList<Column> columns;
    // One value per column: a double (null when empty) in a number column, a QDate in a date column (or the
    // stored text when it is no date, such as 00/00/0000), a QString otherwise.
    QList<QVariantList> rows;

    bool hasTotals() const;
};

enum class ExportFormat { Xlsx, Csv };

namespace ListingExport {

// Told after every few hundred rows written, with the count so far and the whole; false stops the export.
using Progress = std::function<bool(int done, int total)>;

// The table of a listing drawn row by row: its columns in the order printed, typed from the stored values
// (a date column holds dd/mm/yyyy texts), the totals of the columns its totals row sums, and the page
// header's lines without the page number. A report that is not such a listing cannot be exported: refusal.
Outcome<ExportSheet> fromReport(const RenderedReport& report, const QString& title);
ExportSheet fromListing(const ListingReport& listing, const QString& title);
// A reference table as the viewer shows it: its visible columns, codes and descriptions as text.
ExportSheet fromTable(const QueriedTable& table, const QString& title);

// The format a file name asks for by its ending (.xlsx or .csv, any case); nullopt for any other.
std::optional<ExportFormat> formatOf(const QString& path);
// The CSV separator for a decimal separator: ";" where the decimal separator is ",", "," otherwise.
QChar csvSeparator(QChar decimalPoint);
// One CSV field, quoted when it holds the separator, a quote or a line break (quotes doubled).
QString csvField(const QString& text, QChar separator);

// Writes the sheet as `format` into `path`, under a temporary name beside it renamed when complete: a failed
// or stopped export leaves no file of its own and keeps an earlier file of that name. CSV numbers use
// `decimalPoint`, without grouping. Failure: the folder is missing or cannot be written, or the disk fails;
// refusal: stopped by `progress`.
Outcome<> write(const ExportSheet& sheet, const QString& path, ExportFormat format, QChar decimalPoint,
                const Progress& progress = {});

}  // namespace ListingExport
