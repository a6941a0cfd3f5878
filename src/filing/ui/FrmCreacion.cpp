/*
 * Progress window that writes the filing file as soon as it is shown and fills a navy bar under a
 * percentage label as the writer reports each record. The constructor builds the label over the
 * bar and gives actBarra to the writer as its progress callback. showEvent queues generate on the
 * event loop, so the window is painted before the blocking write starts. generate runs once,
 * stores the writer's outcome and accepts the dialog. While the write runs, close and reject
 * requests are ignored.
 */
#include "filing/ui/FrmCreacion.h"

#include "platform/Clock.h"
#include "shell/ui/ScreenOpener.h"
#include "shell/ui/ScreenProcedures.h"
#include "startup/ContextoTrabajo.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QTimer>

namespace {

// Sizes are given in twips and converted at 15 twips a pixel; the bar is 512 / 15 = 34 pixels high
// after integer division.
constexpr int TwipsPorPixel = 15;
constexpr int AltoBarra = 512 / TwipsPorPixel;
const QString kNavy = QStringLiteral("#000080");  // &H800000

// Format(f, "###%"): the percentage without leading zeros (nothing before the sign for zero).
QString porcentaje(int nReg, int nMaximo) {
    // nMaximo is never zero here, because actBarra rejects it first; for example 1 of 3 gives
    // 33.3, which rounds to 33 and reads "33%", while 0 of 3 reads just "%".
    const int valor = qRound(100.0 * nReg / nMaximo);
    return (valor == 0 ? QString() : QString::number(valor)) + QLatin1Char('%');
}

}  // namespace

FrmCreacion::FrmCreacion(ContextoTrabajo& context, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      m_context(context),
      m_writer(*context.BaseAplicacion, context) {
    setObjectName(QStringLiteral("FrmCreacion"));
    // 4710 by 1080 twips becomes a fixed 314 by 72 pixel window.
    setFixedSize(4710 / TwipsPorPixel, 1080 / TwipsPorPixel);
    setStyleSheet(QStringLiteral("FrmCreacion { border: 1px solid gray; }"));

    auto* texto = new QLabel(QStringLiteral("Generando archivo, por favor aguarde un momento..."), this);
    texto->setObjectName(QStringLiteral("Label1"));
    texto->setAlignment(Qt::AlignCenter);
    texto->setGeometry(0, 6, width(), 20);

    m_barra = new QFrame(this);
    m_barra->setObjectName(QStringLiteral("Shape1"));
    m_porcentaje = new QLabel(this);
    m_porcentaje->setObjectName(QStringLiteral("lblPorcentaje"));
    // The label spans the bar's full length (314 - 20 = 294 pixels); actBarra uses its width as
    // the 100% width of the bar.
    m_porcentaje->setGeometry(10, 30, width() - 20, AltoBarra);
    Cfg_Barra2();
    m_writer.setProgress([this](int nReg, int nMaximo) { actBarra(nReg, nMaximo); });
}

void FrmCreacion::Cfg_Barra2() {
    m_porcentaje->clear();
    m_porcentaje->setAlignment(Qt::AlignCenter);
    m_porcentaje->setAttribute(Qt::WA_TranslucentBackground);
    m_porcentaje->setStyleSheet(QStringLiteral("color: black; background: transparent;"));
    QFont fuente = m_porcentaje->font();
    fuente.setPointSize(10);
    m_porcentaje->setFont(fuente);
    m_barra->setFrameShape(QFrame::NoFrame);
    m_barra->setStyleSheet(QStringLiteral("background: %1;").arg(kNavy));
    // The bar starts at the label's corner with zero width, and raise keeps the percentage text
    // painted above the bar.
    m_barra->setGeometry(m_porcentaje->x(), m_porcentaje->y(), 0, AltoBarra);
    m_porcentaje->raise();
}

void FrmCreacion::actBarra(int nReg, int nMaximo) {
    // Rejecting these values keeps the divisions below from dividing by zero and keeps the bar
    // inside 0..100%.
    if (nMaximo <= 0 || nReg > nMaximo || nReg < 0) {
        QApplication::beep();
        return;
    }
    // An empty label means this is the first update since Cfg_Barra2, so the bar restarts from
    // zero width.
    if (m_porcentaje->text().isEmpty())
        m_barra->resize(0, AltoBarra);
    m_porcentaje->setText(porcentaje(nReg, nMaximo));
    // This is an integer percentage: 9 of 20 gives 45, and the text turns white. Only Cfg_Barra2,
    // run in the constructor, sets it back to black.
    if (nReg * 100 / nMaximo >= 45)
        m_porcentaje->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    // The width is proportional to the label width, so 1 of 3 on a 294 pixel label gives a 98
    // pixel bar.
    m_barra->resize(m_porcentaje->width() * nReg / nMaximo, AltoBarra);
    // The writer does not yield to the event loop: the bar and its label are painted at once.
    m_barra->repaint();
    m_porcentaje->repaint();
    if (m_lineTime)
        m_lineTime(Clock::timeOfDay());
}

void FrmCreacion::Inicializo() {
    CargoIconos(*this);
    QApplication::restoreOverrideCursor();
    ScreenOpener::exec(*this);
}

void FrmCreacion::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A zero timer lets showEvent return and the window appear before generate blocks until the
    // file is written.
    if (!m_generated)
        QTimer::singleShot(0, this, &FrmCreacion::generate);
}

void FrmCreacion::generate() {
    // m_generated keeps a second show from writing the file again.
    if (m_generated)
        return;
    m_generated = true;
    m_writing = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The item count and destined total set by the caller become the writer's request.
    m_result = m_writer.GeneroPresentacion({nCantidadR2, nDestinado});
    QApplication::restoreOverrideCursor();
    m_writing = false;
    // Sale
    accept();
}

void FrmCreacion::closeEvent(QCloseEvent* event) {
    // While m_writing is set, the window cannot be closed; reject, the Escape path, is refused the
    // same way.
    if (m_writing)
        event->ignore();
    else
        QDialog::closeEvent(event);
}

void FrmCreacion::reject() {
    if (!m_writing)
        QDialog::reject();
}
