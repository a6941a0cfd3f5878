/*
 * Lays a report's pages out one below the other at one scale. That scale fits the viewport's
 * width, up to 1.5, and scrolling moves in screen pixels. Each paint draws only the pages in
 * sight. A page is rendered into a picture, and the pictures are kept newest first, at most
 * KeptPages of them. A kept picture is reused only when both its index and its pixel size match,
 * so a resize that changes the scale renders pages again. setReport empties the kept pictures and
 * scrolls back to the top.
 */
#include "reports/ui/ReportPreview.h"

#include "reports/RenderedReport.h"

#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace {
constexpr int Margin = 12;  // around and between pages, in screen pixels
}

ReportPreview::ReportPreview(QWidget* parent) : QAbstractScrollArea(parent) {
    setObjectName(QStringLiteral("Listado"));
    // paintEvent fills the whole viewport grey itself, so Qt's own fill is not needed.
    viewport()->setAutoFillBackground(false);
    verticalScrollBar()->setSingleStep(20);
}

void ReportPreview::setReport(std::shared_ptr<const RenderedReport> report) {
    m_report = std::move(report);
    // The kept pictures belong to the previous report.
    m_kept.clear();
    verticalScrollBar()->setValue(0);
    updateScrollBars();
    viewport()->update();
}

void ReportPreview::showPage(int index) {
    if (!m_report)
        return;
    // The index is clamped to the pages there are: 10 on a 3-page report scrolls to page 2. The
    // scroll bar then clamps the value to its own range.
    verticalScrollBar()->setValue(
        int(std::lround(std::clamp(index, 0, m_report->pageCount() - 1) * pageStep())));
    viewport()->update();
}

QList<int> ReportPreview::keptPages() const {
    QList<int> indices;
    for (const KeptPage& g : m_kept)
        indices << g.index;
    return indices;
}

double ReportPreview::scale() const {
    if (!m_report)
        return 1;
    // The area counts as at least 100 px wide. For example, a 576 px area on a page width of 300
    // gives 1.92, which is cut to 1.5.
    const double available = std::max(100, viewport()->width() - 2 * Margin);
    return std::min(1.5, available / m_report->pageSize().width());
}

double ReportPreview::pageStep() const {
    return m_report ? m_report->pageSize().height() * scale() + Margin : 0;
}

void ReportPreview::updateScrollBars() {
    const int total = m_report ? int(Margin + m_report->pageCount() * pageStep()) : 0;
    verticalScrollBar()->setRange(0, std::max(0, total - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
}

void ReportPreview::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

const QImage& ReportPreview::pageImage(int index, const QSize& size, double s) {
    for (qsizetype i = 0; i < m_kept.size(); ++i)
        if (m_kept.at(i).index == index && m_kept.at(i).image.size() == size) {
            m_kept.move(i, 0);
            return m_kept.first().image;
        }
    // The image holds size times the device ratio in pixels, so it is sharp on high-density
    // screens.
    const double ratio = devicePixelRatioF();
    QImage imagen(size * ratio, QImage::Format_ARGB32_Premultiplied);
    imagen.setDevicePixelRatio(ratio);
    imagen.fill(Qt::white);
    {
        QPainter painter(&imagen);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.scale(s, s);
        m_report->paintPage(painter, index);
    }
    m_kept.prepend({index, std::move(imagen)});
    while (m_kept.size() > KeptPages)
        m_kept.removeLast();
    // The reference points into m_kept, so it holds only until the next call; paintEvent draws it
    // at once.
    return m_kept.first().image;
}

void ReportPreview::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), QColor(0x80, 0x80, 0x80));
    if (!m_report)
        return;
    const double s = scale();
    // Rounded to whole pixels so it matches the kept picture's size.
    const QSize page = (m_report->pageSize() * s).toSize();
    const double left = std::max<double>(Margin, (viewport()->width() - page.width()) / 2);
    const double top = Margin - verticalScrollBar()->value();
    // Only the pages in sight: the first of them from the scroll position, not by trying every page.
    const int first = std::max(0, int(std::floor((-top) / pageStep())));
    for (int i = first; i < m_report->pageCount(); ++i) {
        const double y = top + i * pageStep();
        if (y > viewport()->height())
            break;
        if (y + page.height() < 0)
            continue;
        painter.drawImage(QPointF(left, y), pageImage(i, page, s));
    }
}
