#pragma once

#include "platform/Outcome.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QSizeF>
#include <QString>

#include <functional>
#include <memory>

class QPagedPaintDevice;
class QPainter;
class QPaintDevice;
class QTextDocument;

// A report laid out in A4 pages: a page header and footer drawn on every page around the body. Pages are
// painted in layout units (1/96 inch, origin at the paper's top-left corner), so the preview, the printer and
// the PDF file share one drawing. Two kinds draw the body: a rich-text document for small reports
// (RichTextReport) and a table drawn row by row for listings (ListingReport); callers see only this class.
class RenderedReport {
  public:
    static constexpr double LayoutDpi = 96.0;
    // Rich text of the header or footer of one page, given its number (from 1) and the page count.
    using PageSection = std::function<QString(int page, int pages)>;
    // Told after each page is printed (from 1); returning false stops the printout.
    using PageProgress = std::function<bool(int page, int pages)>;

    virtual ~RenderedReport();
    RenderedReport(const RenderedReport&) = delete;
    RenderedReport& operator=(const RenderedReport&) = delete;

    virtual int pageCount() const = 0;
    QPageLayout pageLayout() const;
    // The paper in layout units.
    QSizeF pageSize() const { return m_page; }

    // Paints page `index` (from 0); the painter's unit is the layout unit.
    void paintPage(QPainter& painter, int index) const;
    // Paints every page onto the device (a printer or a PDF writer), one device page each. The device gets
    // this report's paper and orientation without margins. A failure when painting cannot start or finish
    // (without text when the device gives none), a refusal when `progress` stops it.
    Outcome<> print(QPagedPaintDevice& device, const PageProgress& progress = {}) const;

    // Plain text of the body, for checks and logs: a listing gives one line per table row, cells separated by
    // tabs.
    virtual QString bodyText() const = 0;
    // The rich text of the first page's header; empty without one.
    QString headerText() const { return m_header ? m_header(1, pageCount()) : QString(); }

  protected:
    RenderedReport(QPageLayout::Orientation orientation, const QMarginsF& marginsMillimetres,
                   PageSection header, PageSection footer);
    // The body's width and the height each page leaves it between header and footer.
    double bodyWidth() const;
    double bodyHeight() const { return m_bodyHeight; }
    // Paints the body of page `index`; the painter's origin is the body's top-left corner.
    virtual void paintBody(QPainter& painter, int index) const = 0;

  private:
    std::unique_ptr<QTextDocument> sectionDocument(const PageSection& section, int page, int pages) const;

    QPageLayout::Orientation m_orientation;
    QSizeF m_page;
    QMarginsF m_margins;  // layout units
    PageSection m_header;
    PageSection m_footer;
    double m_headerHeight = 0;
    double m_footerHeight = 0;
    double m_bodyHeight = 0;
};

// A small report whose body is one rich-text document that Qt's text layout splits into pages.
class RichTextReport : public RenderedReport {
  public:
    // The body's rich text is laid out once, at the page size the header and footer leave it.
    RichTextReport(QPageLayout::Orientation orientation, const QMarginsF& marginsMillimetres,
                   const QString& body, PageSection header, PageSection footer);
    ~RichTextReport() override;

    int pageCount() const override;
    QString bodyText() const override;

  protected:
    void paintBody(QPainter& painter, int index) const override;

  private:
    std::unique_ptr<QTextDocument> m_body;
};

// The QTextDocument of one section laid out at the report's layout resolution, whatever screen there is, in
// pages of `pageSize` (a width alone: one page as long as the text). The size is set before the text goes in,
// so that the text is laid out once.
std::unique_ptr<QTextDocument> reportDocument(const QString& richText, const QSizeF& pageSize);
// Draws a laid-out document in black, clipped to `clip` (in the document's coordinates).
void drawReportDocument(QPainter& painter, QTextDocument& document, const QRectF& clip);
// The device every report measures its text against, so that pages break the same way on every machine.
QPaintDevice* reportLayoutDevice();
