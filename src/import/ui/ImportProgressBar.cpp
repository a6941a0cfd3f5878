/*
 * Keeps an import's percentage and paints it as a style-drawn progress bar with the number in the
 * middle; setPercent stores the value and schedules a repaint.
 */
#include "import/ui/ImportProgressBar.h"

#include <QStyleOptionProgressBar>
#include <QStylePainter>

#include <algorithm>

ImportProgressBar::ImportProgressBar(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("picBarra"));
}

void ImportProgressBar::setPercent(int percent) {
    // Values outside the bar's range are clamped, so 130 shows as 100% and -5 as 0%.
    m_percent = std::clamp(percent, 0, 100);
    update();
}

// Drawn as the platform draws its own progress bars, the percentage in the middle.
void ImportProgressBar::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionProgressBar option;
    option.initFrom(this);
    option.minimum = 0;
    option.maximum = 100;
    option.progress = m_percent;
    option.text = QStringLiteral("%1%").arg(m_percent);
    option.textVisible = true;
    option.textAlignment = Qt::AlignCenter;
    option.state |= QStyle::State_Horizontal;
    painter.drawControl(QStyle::CE_ProgressBar, option);
}
