#pragma once

#include "reports/ReportEngine.h"

#include <QString>

class CliSession;
class QCommandLineParser;

// The files a command writes a listing into: --pdf, --xlsx and --csv, one or more of them.
struct ListingFiles {
    QString pdf;
    QString xlsx;
    QString csv;

    bool any() const { return !pdf.isEmpty() || !xlsx.isEmpty() || !csv.isEmpty(); }

    // The three options, each taking a FILE.
    static void addOptions(QCommandLineParser& parser);
    static ListingFiles of(const QCommandLineParser& arguments);

    // Writes the produced listing: the workbook and the CSV file through the export service, the PDF file
    // through the report engine, with a progress line on a terminal. The exit status; a failure is printed.
    int write(CliSession& session, const ProducedReport& produced, const QString& title) const;
};
