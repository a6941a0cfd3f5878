/*
 * Paints the progress bar: the percentage in a blue pen centred on white, then a white rectangle
 * XOR-ed over it from the left edge, which inverts everything it covers.
 */
#include "import/ui/BarraProgreso.h"

#include <QPainter>

#include <algorithm>

BarraProgreso::BarraProgreso(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("picBarra"));
    QFont font = this->font();
    font.setBold(true);
    font.setPointSize(9);
    setFont(font);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
}

void BarraProgreso::setPercent(int percent) {
    // Clamps 130 to 100 and -5 to 0; update() only schedules the repaint.
    m_percent = std::clamp(percent, 0, 100);
    update();
}

void BarraProgreso::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(QColor(100, 100, 255));
    painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("%1%").arg(m_percent));
    // Inverting the fill turns white into black and the text colour into its complement.
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    // The fill rounds down: a 200-pixel bar at 37% fills 74 pixels.
    painter.fillRect(QRect(0, 0, width() * m_percent / 100, height()), Qt::white);
}
