#pragma once

#include <QMarginsF>
#include <QPageLayout>
#include <QSizeF>
#include <QString>

#include <functional>
#include <memory>

class QPagedPaintDevice;
class QPainter;
class QTextDocument;

// A report laid out in A4 pages: a page header and footer drawn on every page around the body, which Qt's
// text layout splits into pages. Pages are painted in layout units (1/96 inch, origin at the paper's top-left
// corner), so the preview, the printer and the PDF file share one drawing.
class RenderedReport {
  public:
    static constexpr double LayoutDpi = 96.0;
    // Rich text of the header or footer of one page, given its number (from 1) and the page count.
    using PageSection = std::function<QString(int page, int pages)>;

    // The body's rich text is laid out once, at the page size the header and footer leave it.
    RenderedReport(QPageLayout::Orientation orientation, const QMarginsF& marginsMillimetres,
                   const QString& body, PageSection header, PageSection footer);
    ~RenderedReport();
    RenderedReport(const RenderedReport&) = delete;
    RenderedReport& operator=(const RenderedReport&) = delete;

    int pageCount() const;
    QPageLayout pageLayout() const;
    // The paper in layout units.
    QSizeF pageSize() const { return m_page; }

    // Paints page `index` (from 0); the painter's unit is the layout unit.
    void paintPage(QPainter& painter, int index) const;
    // Paints every page onto the device (a printer or a PDF writer), one device page each. The device gets
    // this report's paper and orientation without margins. False with *error when painting cannot start.
    bool print(QPagedPaintDevice& device, QString* error, const std::function<void()>& progress = {}) const;

    // Plain text of the body, for checks and logs.
    QString bodyText() const;

  private:
    std::unique_ptr<QTextDocument> sectionDocument(const PageSection& section, int page, int pages) const;
    void drawDocument(QPainter& painter, QTextDocument& document, const QRectF& clip) const;

    QPageLayout::Orientation m_orientation;
    QSizeF m_page;
    QMarginsF m_margins;  // layout units
    std::unique_ptr<QTextDocument> m_body;
    PageSection m_header;
    PageSection m_footer;
    double m_headerHeight = 0;
    double m_footerHeight = 0;
    double m_bodyHeight = 0;
};

// The QTextDocument of one section laid out at the report's layout resolution, whatever screen there is, in
// pages of `pageSize` (a width alone: one page as long as the text). The size is set before the text goes in,
// so that the text is laid out once: a long table costs seconds each time.
std::unique_ptr<QTextDocument> reportDocument(const QString& richText, const QSizeF& pageSize);
