/*
 * Shows a fixed-size modal closing notice, with the program icon and a reminder to make backups,
 * and closes it after a fixed time. The constructor builds the widgets and starts a 100 ms timer
 * wired to tick(). Each tick adds CounterStep to the counter, and the tick that reaches CounterEnd
 * stops the timer and accepts the dialog. With 10 and 150 that is the fifteenth tick, about 1.5 s
 * after the start.
 */
#include "startup/ui/FrmSalida.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QTimer>

FrmSalida::FrmSalida(QWidget* parent)
    : QDialog(parent,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("FrmSalida"));
    setWindowTitle(QStringLiteral("Cerrando el sistema ..."));
    setModal(true);

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("imgIcono"));
    // Falls back to the standard information icon when the application has no window icon set.
    const QIcon programIcon = qApp->windowIcon().isNull()
                                  ? style()->standardIcon(QStyle::SP_MessageBoxInformation)
                                  : qApp->windowIcon();
    icon->setPixmap(programIcon.pixmap(32, 32));
    auto* text = new QLabel(
        QStringLiteral(
            "Recuerde realizar periodicamente copia de seguridad de sus datos. Aguarde mientras se "
            "cierra el sistema."),
        this);
    text->setObjectName(QStringLiteral("lblMensaje"));
    text->setWordWrap(true);
    text->setFixedWidth(320);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(icon, 0, Qt::AlignTop);
    layout->addWidget(text);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("tmrSalida"));
    m_timer->setInterval(100);
    connect(m_timer, &QTimer::timeout, this, &FrmSalida::tick);
    m_timer->start();
}

void FrmSalida::tick() {
    // Ticks that arrive after the end are ignored, so stop() and accept() run only once.
    if (m_counter >= CounterEnd)
        return;
    m_counter += CounterStep;
    if (m_counter >= CounterEnd) {
        m_timer->stop();
        accept();
    }
}
