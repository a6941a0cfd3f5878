#include "reports/ui/ReportProgress.h"

#include <QCoreApplication>
#include <QProgressDialog>

namespace {
constexpr int EsperaMs = 400;  // a quicker run never shows the window
}

ReportProgress::ReportProgress(QWidget* parent, const QString& texto)
    : m_dialogo(std::make_unique<QProgressDialog>(texto, QStringLiteral("Cancelar"), 0, 0, parent)),
      m_etapa(texto) {
    m_dialogo->setObjectName(QStringLiteral("ReportProgress"));
    m_dialogo->setWindowTitle(parent ? parent->windowTitle() : texto);
    m_dialogo->setWindowModality(Qt::WindowModal);
    m_dialogo->setMinimumDuration(EsperaMs);
    m_dialogo->setAutoClose(false);
    m_dialogo->setAutoReset(false);
    m_dialogo->setValue(0);
}

ReportProgress::~ReportProgress() = default;

bool ReportProgress::paso() {
    // The bar has no range yet, so it shows that work goes on; the dialog's timer, started by setValue(0),
    // shows it once the wait is long enough.
    QCoreApplication::processEvents();
    return !m_dialogo->wasCanceled();
}

bool ReportProgress::pagina(int pagina, int paginas) {
    return avance(pagina, paginas,
                  QStringLiteral("%1 Página %2 de %3.").arg(m_etapa).arg(pagina).arg(paginas));
}

bool ReportProgress::fila(int fila, int filas) {
    return avance(fila, filas, QStringLiteral("%1 Fila %2 de %3.").arg(m_etapa).arg(fila).arg(filas));
}

bool ReportProgress::avance(int hecho, int total, const QString& texto) {
    if (m_dialogo->maximum() != total)
        m_dialogo->setRange(0, total);
    m_dialogo->setLabelText(texto);
    m_dialogo->setValue(hecho);
    QCoreApplication::processEvents();
    return !m_dialogo->wasCanceled();
}

void ReportProgress::etapa(const QString& texto) {
    m_etapa = texto;
    m_dialogo->setLabelText(texto);
}

bool ReportProgress::cancelado() const {
    return m_dialogo->wasCanceled();
}
