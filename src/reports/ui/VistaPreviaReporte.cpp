/*
 * Shows a report's pages stacked in a scroll area at one scale. That scale fits the viewport's
 * width, up to 1.5, and scrolling moves in screen pixels. Nothing is kept between paints: each
 * paint event checks every page and paints the ones in sight straight onto the viewport.
 */
#include "reports/ui/VistaPreviaReporte.h"

#include "reports/RenderedReport.h"

#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace {
constexpr int Margin = 12;  // around and between pages, in screen pixels
}

VistaPreviaReporte::VistaPreviaReporte(QWidget* parent) : QAbstractScrollArea(parent) {
    setObjectName(QStringLiteral("Listado"));
    viewport()->setAutoFillBackground(false);
    verticalScrollBar()->setSingleStep(20);
}

void VistaPreviaReporte::setReport(std::shared_ptr<const RenderedReport> report) {
    m_report = std::move(report);
    // Back to the top, then the scroll range is worked out again for the new page count.
    verticalScrollBar()->setValue(0);
    updateScrollBars();
    viewport()->update();
}

double VistaPreviaReporte::scale() const {
    if (!m_report)
        return 1;
    const double available = std::max(100, viewport()->width() - 2 * Margin);
    return std::min(1.5, available / m_report->pageSize().width());
}

double VistaPreviaReporte::pageStep() const {
    return m_report ? m_report->pageSize().height() * scale() + Margin : 0;
}

void VistaPreviaReporte::updateScrollBars() {
    const int total = m_report ? int(Margin + m_report->pageCount() * pageStep()) : 0;
    verticalScrollBar()->setRange(0, std::max(0, total - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
}

void VistaPreviaReporte::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

void VistaPreviaReporte::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), QColor(0x80, 0x80, 0x80));
    if (!m_report)
        return;
    const double s = scale();
    const QSizeF page = m_report->pageSize() * s;
    const double left = std::max<double>(Margin, (viewport()->width() - page.width()) / 2);
    const double top = Margin - verticalScrollBar()->value();
    // Set once here, they hold for all pages.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    for (int i = 0; i < m_report->pageCount(); ++i) {
        const double y = top + i * pageStep();
        // Every page is checked, even once pages below the viewport have been reached.
        if (y > viewport()->height() || y + page.height() < 0)
            continue;
        painter.fillRect(QRectF(QPointF(left, y), page), Qt::white);
        // save and restore keep each page's translate and scale from adding up on the next page.
        painter.save();
        painter.translate(left, y);
        painter.scale(s, s);
        m_report->paintPage(painter, i);
        painter.restore();
    }
}
