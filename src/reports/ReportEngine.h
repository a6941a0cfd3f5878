#pragma once

#include "platform/Outcome.h"
#include "reports/RenderedReport.h"
#include "reports/ReportCode.h"
#include "reports/ReportRequest.h"

#include <memory>

class QPagedPaintDevice;

// A produced report, or the failure whose number is the engine's code that says why there is none.
using ProducedReport = Outcome<std::shared_ptr<const RenderedReport>>;

// Our report engine: template file of the program folder + formulas + rows of the data file -> pages.
namespace ReportEngine {

// Loads the template, checks the formulas against the names it accepts, reads its rows with the selection and
// sort, and lays out the pages. Failures: 20504 missing template, 20525 unreadable or invalid template, 20515
// a formula text that is not name='value', 20510 a formula name the template does not accept, 20533 a data
// file that is missing, 20531 one that the password does not open, 20537 a missing table or view, 20509 an
// unknown sort column, 20545 stopped by the request's progress callback. Listings whose template says
// {{!layout rows}} are drawn row by row; other reports are laid out as one rich-text document.
ProducedReport produce(const ReportRequest& request);

// Writes the pages into a PDF file, page by page, telling `progress` after each (20530 when the file cannot
// be written, 20545 when `progress` stops it; either way no file is left under that name).
Outcome<> writePdf(const RenderedReport& report, const QString& path, const QString& title,
                   const RenderedReport::PageProgress& progress = {});

}  // namespace ReportEngine
