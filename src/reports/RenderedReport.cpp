#include "reports/RenderedReport.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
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

// Fonts are measured against this device so that pages break the same way on every machine.
QPaintDevice* layoutDevice() {
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        const int dotsPerMetre = qRound(RenderedReport::LayoutDpi / MillimetresPerInch * 1000.0);
        image.setDotsPerMeterX(dotsPerMetre);
        image.setDotsPerMeterY(dotsPerMetre);
        return image;
    }();
    return &device;
}

double fromMillimetres(double mm) {
    return mm / MillimetresPerInch * RenderedReport::LayoutDpi;
}

}  // namespace

std::unique_ptr<QTextDocument> reportDocument(const QString& richText, const QSizeF& pageSize) {
    auto document = std::make_unique<QTextDocument>();
    document->documentLayout()->setPaintDevice(layoutDevice());
    document->setDocumentMargin(0);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(8);
    document->setDefaultFont(font);
    if (pageSize.height() > 0)
        document->setPageSize(pageSize);
    else
        document->setTextWidth(pageSize.width());
    document->setHtml(richText);
    return document;
}

RenderedReport::RenderedReport(QPageLayout::Orientation orientation, const QMarginsF& marginsMillimetres,
                               const QString& body, PageSection header, PageSection footer)
    : m_orientation(orientation),
      m_margins(fromMillimetres(marginsMillimetres.left()), fromMillimetres(marginsMillimetres.top()),
                fromMillimetres(marginsMillimetres.right()), fromMillimetres(marginsMillimetres.bottom())),
      m_header(std::move(header)),
      m_footer(std::move(footer)) {
    const QSizeF points = QPageSize(QPageSize::A4).size(QPageSize::Point);
    const double scale = LayoutDpi / PointsPerInch;
    m_page = orientation == QPageLayout::Landscape ? QSizeF(points.height() * scale, points.width() * scale)
                                                   : QSizeF(points.width() * scale, points.height() * scale);
    // Measured with the widest page numbers a report is expected to reach.
    if (m_header)
        m_headerHeight = sectionDocument(m_header, 999, 999)->size().height() + SectionGap;
    if (m_footer)
        m_footerHeight = sectionDocument(m_footer, 999, 999)->size().height() + SectionGap;
    const double width = m_page.width() - m_margins.left() - m_margins.right();
    m_bodyHeight = std::max(MinimumBodyHeight, m_page.height() - m_margins.top() - m_margins.bottom() -
                                                   m_headerHeight - m_footerHeight);
    m_body = reportDocument(body, QSizeF(width, m_bodyHeight));
}

RenderedReport::~RenderedReport() = default;

int RenderedReport::pageCount() const {
    return std::max(1, m_body->pageCount());
}

QPageLayout RenderedReport::pageLayout() const {
    return QPageLayout(QPageSize(QPageSize::A4), m_orientation, QMarginsF(0, 0, 0, 0));
}

std::unique_ptr<QTextDocument> RenderedReport::sectionDocument(const PageSection& section, int page,
                                                               int pages) const {
    return reportDocument(section(page, pages),
                          QSizeF(m_page.width() - m_margins.left() - m_margins.right(), 0));
}

void RenderedReport::drawDocument(QPainter& painter, QTextDocument& document, const QRectF& clip) const {
    QAbstractTextDocumentLayout::PaintContext context;
    // Paper is white: the text is black whatever the desktop's colours.
    context.palette.setColor(QPalette::Text, Qt::black);
    context.clip = clip;
    painter.save();
    painter.setClipRect(clip, Qt::IntersectClip);
    document.documentLayout()->draw(&painter, context);
    painter.restore();
}

void RenderedReport::paintPage(QPainter& painter, int index) const {
    const int pages = pageCount();
    const double width = m_page.width() - m_margins.left() - m_margins.right();
    painter.save();
    painter.translate(m_margins.left(), m_margins.top());
    if (m_header) {
        auto header = sectionDocument(m_header, index + 1, pages);
        drawDocument(painter, *header, QRectF(0, 0, width, m_headerHeight));
    }
    painter.save();
    painter.translate(0, m_headerHeight - index * m_bodyHeight);
    drawDocument(painter, *m_body, QRectF(0, index * m_bodyHeight, width, m_bodyHeight));
    painter.restore();
    if (m_footer) {
        auto footer = sectionDocument(m_footer, index + 1, pages);
        painter.translate(0, m_headerHeight + m_bodyHeight + SectionGap);
        drawDocument(painter, *footer, QRectF(0, 0, width, m_footerHeight));
    }
    painter.restore();
}

bool RenderedReport::print(QPagedPaintDevice& device, QString* error,
                           const std::function<void()>& progress) const {
    device.setPageLayout(pageLayout());
    QPainter painter;
    if (!painter.begin(&device)) {
        if (error)
            *error = QStringLiteral("No se puede comenzar la impresión.");
        return false;
    }
    const double scaleX = device.logicalDpiX() / LayoutDpi;
    const double scaleY = device.logicalDpiY() / LayoutDpi;
    for (int page = 0; page < pageCount(); ++page) {
        if (page > 0 && !device.newPage()) {
            if (error)
                *error = QStringLiteral("No se puede comenzar la página %1.").arg(page + 1);
            painter.end();
            return false;
        }
        painter.save();
        painter.scale(scaleX, scaleY);
        paintPage(painter, page);
        painter.restore();
        if (progress)
            progress();
    }
    return painter.end();
}

QString RenderedReport::bodyText() const {
    return m_body->toPlainText();
}
