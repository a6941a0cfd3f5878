/*
 * Shows a splash dialog with the program name, description, version and a drawn logo, then hands
 * over to the main window. The constructor places the labels and starts a 100 ms timer. Each
 * tick() adds CounterStep to the counter and, from the second tick on, slides the loading label to
 * the left in twip steps. The tick that reaches CounterEnd is the thirtieth: it stops the timer,
 * accepts the dialog and then calls abroMenu. Because reject() does nothing, Escape cannot close
 * the dialog early.
 */
#include "startup/ui/frmPresentacion.h"

#include "startup/ProgramVersion.h"

#include <QLabel>
#include <QPainter>
#include <QTimer>

#include <utility>

namespace {

constexpr int Width = 500;
constexpr int Height = 300;

// There is no layout, so each label sits at absolute pixel coordinates inside the fixed 500 x 300
// window.
QLabel* label(QWidget* parent, const char* name, const QString& text, const QRect& geometry) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(geometry);
    return l;
}

QLabel* title(QWidget* parent, const char* name, const QPoint& at, const QColor& colour) {
    QLabel* l = label(parent, name, QStringLiteral("Ley 48.217"), QRect(at, QSize(360, 60)));
    QFont font(QStringLiteral("Arial"), 36);
    font.setBold(true);
    font.setItalic(true);
    l->setFont(font);
    QPalette palette = l->palette();
    palette.setColor(QPalette::WindowText, colour);
    l->setPalette(palette);
    return l;
}

// Draws the 72 x 72 logo at run time, so no image file is needed.
QPixmap logo() {
    QPixmap picture(72, 72);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(0, 128, 128));
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(picture.rect(), 12, 12);
    painter.setPen(Qt::white);
    painter.setFont(QFont(QStringLiteral("Arial"), 14, QFont::Bold));
    painter.drawText(picture.rect(), Qt::AlignCenter, QStringLiteral("ORVA"));
    return picture;
}

}  // namespace

frmPresentacion::frmPresentacion(std::function<void()> abroMenu, QWidget* parent)
    : QDialog(parent, Qt::SplashScreen | Qt::FramelessWindowHint), m_abroMenu(std::move(abroMenu)) {
    setObjectName(QStringLiteral("frmPresentacion"));
    setFixedSize(Width, Height);
    setModal(true);

    // The name twice: a dark copy offset as the shadow of a light one.
    title(this, "lblSombra", QPoint(44, 34), Qt::darkGray);
    title(this, "lblTitulo", QPoint(40, 30), Qt::lightGray);
    label(this, "lblDescripcion", QStringLiteral("Presentación de comprobantes vinculados al proyecto"),
          QRect(40, 110, 420, 24));
    label(this, "lblVersion", ProgramVersion::text(), QRect(40, 140, 200, 24));
    QLabel* picture = label(this, "imgLogo", QString(), QRect(400, 20, 72, 72));
    picture->setPixmap(logo());
    label(this, "lblBeta", QStringLiteral("*** VERSION BETA ***"), QRect(40, 180, 240, 24))->hide();
    // Created at x 0, then moved at once by placeLabel to 4680 / 15 = 312 px.
    m_cargando =
        label(this, "lblCargando", QStringLiteral("Cargando contribuyente ..."), QRect(0, 250, 200, 24));
    placeLabel();

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("tmrPresentacion"));
    m_timer->setInterval(100);
    connect(m_timer, &QTimer::timeout, this, &frmPresentacion::tick);
    m_timer->start();
}

void frmPresentacion::tick() {
    if (m_counter >= CounterEnd)
        return;
    m_counter += CounterStep;
    if (m_counter >= CounterEnd) {
        m_timer->stop();
        m_cargando->setText(QStringLiteral("Migrando información"));
        accept();
        // abroMenu runs only after accept() and is skipped when it is empty.
        if (m_abroMenu)
            m_abroMenu();
        return;
    }
    // The left edge goes 4680, 4580 ... 2480, 2380: 23 moves on ticks 2 to 24. After that the
    // label stays put until the close on tick 30.
    if (m_counter > CounterStep && m_labelLeftTwips > LabelStopTwips) {
        m_labelLeftTwips -= LabelStepTwips;
        placeLabel();
    }
}

void frmPresentacion::placeLabel() {
    // Integer division rounds down, so 2380 twips puts the label at 158 px. Only x changes.
    m_cargando->move(m_labelLeftTwips / TwipsPerPixel, m_cargando->y());
}
