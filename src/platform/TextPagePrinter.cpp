/*
 * Prints text on a grid of character cells measured once, in begin, from the fixed-pitch font at
 * its starting size. The calls go in order: construct, begin, then print, rule and newPage, then
 * end; the destructor ends painting if end was not called. Later changes of size or weight change
 * only the drawn glyphs, not the grid.
 */
#include "platform/TextPagePrinter.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>

namespace {

// Room the printer keeps around the printable area.
constexpr double MarginMillimetres = 10.0;
constexpr double MillimetresPerInch = 25.4;

QFont fixedPitchFont(double pointSize) {
    QFont font;
    font.setFamilies({QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"),
                      QStringLiteral("DejaVu Sans Mono")});
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPointSizeF(pointSize);
    return font;
}

}  // namespace

TextPagePrinter::TextPagePrinter(QPagedPaintDevice& device, double pointSize,
                                 QPageLayout::Orientation orientation)
    : m_device(device),
      m_orientation(orientation),
      m_gridFont(fixedPitchFont(pointSize)),
      m_font(m_gridFont) {}

// Closes the painter if end was never called, so the device is not left half-written.
TextPagePrinter::~TextPagePrinter() {
    if (m_painter.isActive())
        m_painter.end();
}

Outcome<> TextPagePrinter::begin() {
    // The paper has no margins of its own and the margin is drawn here, so that a printer painting on the
    // whole sheet and a PDF file give the same page.
    m_device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), m_orientation, QMarginsF()));
    if (!m_painter.begin(&m_device))
        return Failure{0, QStringLiteral("la impresión"),
                       QStringLiteral("No se puede comenzar la impresión.")};
    const QFontMetricsF metrics(m_gridFont, &m_device);
    // In a fixed-pitch font the width of '0' is the advance of every character.
    m_columnWidth = metrics.horizontalAdvance(QLatin1Char('0'));
    m_lineHeight = metrics.lineSpacing();
    m_ascent = metrics.ascent();
    // The margin goes from millimetres to device units: at 1200 dpi it is 10 / 25.4 × 1200 ≈ 472
    // units.
    m_margin = QPointF(MarginMillimetres / MillimetresPerInch * m_device.logicalDpiX(),
                       MarginMillimetres / MillimetresPerInch * m_device.logicalDpiY());
    m_painter.setFont(m_font);
    // A pen of width 0 is cosmetic and draws lines one device pixel wide at any resolution.
    m_painter.setPen(QPen(Qt::black, 0));
    m_page = 1;
    return {};
}

int TextPagePrinter::columns() const {
    // At 72 dpi an A4 page is about 595 units wide, or 538 inside the margins. A 12-point cell of
    // 7.2 units then gives 74 columns. Before begin, the width is 0 and so is the result.
    return m_columnWidth > 0 ? int((m_device.width() - 2 * m_margin.x()) / m_columnWidth) : 0;
}

int TextPagePrinter::lines() const {
    return m_lineHeight > 0 ? int((m_device.height() - 2 * m_margin.y()) / m_lineHeight) : 0;
}

void TextPagePrinter::setBold(bool bold) {
    m_font.setBold(bold);
    m_painter.setFont(m_font);
}

void TextPagePrinter::setPointSize(double pointSize) {
    m_font.setPointSizeF(pointSize);
    m_painter.setFont(m_font);
}

void TextPagePrinter::print(int line, int column, const QString& text) {
    m_painter.drawText(m_margin + QPointF(column * m_columnWidth, line * m_lineHeight + m_ascent), text);
}

void TextPagePrinter::rule(double line) {
    const double y = m_margin.y() + line * m_lineHeight;
    m_painter.drawLine(QPointF(m_margin.x(), y), QPointF(m_device.width() - m_margin.x(), y));
}

bool TextPagePrinter::newPage() {
    // The page number advances only when the device accepts the new page.
    if (!m_device.newPage())
        return false;
    ++m_page;
    return true;
}

bool TextPagePrinter::end() {
    return m_painter.end();
}
