#pragma once

#include <QString>
#include <QStringList>

// The text of each page of a PDF file, as pdftotext lays it out; empty when the file cannot be read.
QStringList pdfPages(const QString& path);
