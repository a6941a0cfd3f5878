/*
 * Lays reports out on A4 pages in fixed 96-per-inch units and paints them. The constructor
 * converts the millimetre margins and the A4 size to those units. It measures the header and
 * footer once, which fixes the body's height on every page. paintPage places the header, the body
 * and the footer on one page, and subclasses paint only the body. print scales that drawing to a
 * paged device's resolution and paints each page the user chose. Every text document is measured
 * against one shared image, so page breaks do not depend on the screen.
 */
#include "reports/RenderedReport.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPageRanges>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextDocument>

#include <algorithm>

namespace {

constexpr double PointsPerInch = 72.0;
constexpr double MillimetresPerInch = 25.4;
// Space between the header and the body, and between the body and the footer.
constexpr double SectionGap = 8.0;
// A body never gets less than this height, however large the header and footer.
constexpr double MinimumBodyHeight = 96.0;

// Example: 25.4 mm is one inch, so 10 mm gives 10 / 25.4 × 96 ≈ 37.8 layout units.
double fromMillimetres(double mm) {
    return mm / MillimetresPerInch * RenderedReport::LayoutDpi;
}

}  // namespace

// A 1×1 image created on first use and kept for the rest of the run. Its dots per metre carry the
// layout resolution: 96 / 25.4 × 1000 ≈ 3779.5, which rounds to 3780.
QPaintDevice* reportLayoutDevice() {
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        const int dotsPerMetre = qRound(RenderedReport::LayoutDpi / MillimetresPerInch * 1000.0);
        image.setDotsPerMeterX(dotsPerMetre);
        image.setDotsPerMeterY(dotsPerMetre);
        return image;
    }();
    return &device;
}

std::unique_ptr<QTextDocument> reportDocument(const QString& richText, const QSizeF& pageSize) {
    auto document = std::make_unique<QTextDocument>();
    document->documentLayout()->setPaintDevice(reportLayoutDevice());
    document->setDocumentMargin(0);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(8);
    document->setDefaultFont(font);
    // A positive height splits the text into pages of that size. A zero height sets only the
    // width, which gives one page as long as the text; header and footer sections use this.
    if (pageSize.height() > 0)
        document->setPageSize(pageSize);
    else
        document->setTextWidth(pageSize.width());
    document->setHtml(richText);
    return document;
}

void drawReportDocument(QPainter& painter, QTextDocument& document, const QRectF& clip) {
    QAbstractTextDocumentLayout::PaintContext context;
    // Paper is white: the text is black whatever the desktop's colours.
    context.palette.setColor(QPalette::Text, Qt::black);
    // The context's clip lets the layout skip blocks outside the rectangle, and the painter's clip
    // cuts any line that crosses its edge.
    context.clip = clip;
    painter.save();
    painter.setClipRect(clip, Qt::IntersectClip);
    document.documentLayout()->draw(&painter, context);
    painter.restore();
}

RenderedReport::RenderedReport(QPageLayout::Orientation orientation, const QMarginsF& marginsMillimetres,
                               PageSection header, PageSection footer)
    : m_orientation(orientation),
      m_margins(fromMillimetres(marginsMillimetres.left()), fromMillimetres(marginsMillimetres.top()),
                fromMillimetres(marginsMillimetres.right()), fromMillimetres(marginsMillimetres.bottom())),
      m_header(std::move(header)),
      m_footer(std::move(footer)) {
    // A4 in points (1/72 inch) times 96/72 gives layout units, about 794 × 1123 in portrait.
    // Landscape swaps the two sides.
    const QSizeF points = QPageSize(QPageSize::A4).size(QPageSize::Point);
    const double scale = LayoutDpi / PointsPerInch;
    m_page = orientation == QPageLayout::Landscape ? QSizeF(points.height() * scale, points.width() * scale)
                                                   : QSizeF(points.width() * scale, points.height() * scale);
    // Measured with the widest page numbers a report is expected to reach.
    if (m_header)
        m_headerHeight = sectionDocument(m_header, 9999, 9999)->size().height() + SectionGap;
    if (m_footer)
        m_footerHeight = sectionDocument(m_footer, 9999, 9999)->size().height() + SectionGap;
    // The body takes what the margins, header and footer leave, but never less than the minimum.
    // Example: a 1123-unit page with margins of 38 at top and bottom, a 40-unit header and a
    // 30-unit footer leaves 1123 − 76 − 70 = 977.
    m_bodyHeight = std::max(MinimumBodyHeight, m_page.height() - m_margins.top() - m_margins.bottom() -
                                                   m_headerHeight - m_footerHeight);
}

RenderedReport::~RenderedReport() = default;

double RenderedReport::bodyWidth() const {
    return m_page.width() - m_margins.left() - m_margins.right();
}

QPageLayout RenderedReport::pageLayout() const {
    // The device gets no margins because paintPage offsets by the report's own margins, measured
    // from the paper's corner.
    return QPageLayout(QPageSize(QPageSize::A4), m_orientation, QMarginsF(0, 0, 0, 0));
}

std::unique_ptr<QTextDocument> RenderedReport::sectionDocument(const PageSection& section, int page,
                                                               int pages) const {
    // Sections are laid out at the body's width with no height: one page as tall as their text.
    return reportDocument(section(page, pages), QSizeF(bodyWidth(), 0));
}

void RenderedReport::paintPage(QPainter& painter, int index) const {
    // Each page renders its header and footer again with its own number and the page count.
    const int pages = pageCount();
    const double width = bodyWidth();
    painter.save();
    painter.translate(m_margins.left(), m_margins.top());
    if (m_header) {
        auto header = sectionDocument(m_header, index + 1, pages);
        drawReportDocument(painter, *header, QRectF(0, 0, width, m_headerHeight));
    }
    painter.save();
    painter.translate(0, m_headerHeight);
    // Clipping the body to its height keeps a line or row that overflows the page from running
    // into the footer.
    painter.setClipRect(QRectF(0, 0, width, m_bodyHeight), Qt::IntersectClip);
    paintBody(painter, index);
    painter.restore();
    if (m_footer) {
        auto footer = sectionDocument(m_footer, index + 1, pages);
        // The footer starts after the header, the body's full height and the gap, however much of
        // the body was actually used.
        painter.translate(0, m_headerHeight + m_bodyHeight + SectionGap);
        drawReportDocument(painter, *footer, QRectF(0, 0, width, m_footerHeight));
    }
    painter.restore();
}

Outcome<> RenderedReport::print(QPagedPaintDevice& device, const PageProgress& progress) const {
    const QString origin = QStringLiteral("la impresión");
    // The layout is set before begin, so the device opens on A4 in the report's orientation.
    device.setPageLayout(pageLayout());
    QPainter painter;
    if (!painter.begin(&device))
        return Failure{0, origin, QStringLiteral("No se puede comenzar la impresión.")};
    // Pages are drawn in 96-dpi units. Scaling by the device's dpi over 96 maps them onto it; for
    // example, a 600-dpi device gets a factor of 6.25.
    const double scaleX = device.logicalDpiX() / LayoutDpi;
    const double scaleY = device.logicalDpiY() / LayoutDpi;
    const int pages = pageCount();
    // The pages the user asked for in the print dialog; none named means every page.
    const QPageRanges chosen = device.pageRanges();
    bool first = true;
    for (int page = 0; page < pages; ++page) {
        // Page ranges count from 1, while the loop counts from 0.
        if (!chosen.isEmpty() && !chosen.contains(page + 1))
            continue;
        // begin already opens the first page, so only later pages call newPage. If that fails, the
        // painter is ended before returning.
        if (!first && !device.newPage()) {
            painter.end();
            return Failure{0, origin, QStringLiteral("No se puede comenzar la página %1.").arg(page + 1)};
        }
        first = false;
        painter.save();
        painter.scale(scaleX, scaleY);
        paintPage(painter, page);
        painter.restore();
        // Progress is asked after each painted page. A false answer ends painting and returns a
        // refusal, not a failure.
        if (progress && !progress(page + 1, pages)) {
            painter.end();
            return Refusal{QStringLiteral("La impresión fue cancelada."), {}};
        }
    }
    // The device says nothing of why it could not finish: the caller names what it was writing.
    if (!painter.end())
        return Failure{0, origin, QString()};
    return {};
}

RichTextReport::RichTextReport(QPageLayout::Orientation orientation, const QMarginsF& marginsMillimetres,
                               const QString& body, PageSection header, PageSection footer)
    : RenderedReport(orientation, marginsMillimetres, std::move(header), std::move(footer)),
      m_body(reportDocument(body, QSizeF(bodyWidth(), bodyHeight()))) {}

RichTextReport::~RichTextReport() = default;

int RichTextReport::pageCount() const {
    // A document with no text still gives one page.
    return std::max(1, m_body->pageCount());
}

void RichTextReport::paintBody(QPainter& painter, int index) const {
    // The body document is one long strip of pages, each bodyHeight tall. Moving it up by index
    // pages and clipping to that page's band shows only this page. Example: with a body height of
    // 977, index 1 shows y from 977 to 1954 at the body's top.
    painter.translate(0, -index * bodyHeight());
    drawReportDocument(painter, *m_body, QRectF(0, index * bodyHeight(), bodyWidth(), bodyHeight()));
}

QString RichTextReport::bodyText() const {
    return m_body->toPlainText();
}
