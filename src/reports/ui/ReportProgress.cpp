#include "reports/ui/ReportProgress.h"

#include <QCoreApplication>
#include <QProgressDialog>

namespace {
constexpr int WaitMs = 400;  // a quicker run never shows the window
}

ReportProgress::ReportProgress(QWidget* parent, const QString& texto)
    : m_dialog(std::make_unique<QProgressDialog>(texto, QStringLiteral("Cancelar"), 0, 0, parent)),
      m_stage(texto) {
    m_dialog->setObjectName(QStringLiteral("ReportProgress"));
    m_dialog->setWindowTitle(parent ? parent->windowTitle() : texto);
    m_dialog->setWindowModality(Qt::WindowModal);
    m_dialog->setMinimumDuration(WaitMs);
    m_dialog->setAutoClose(false);
    m_dialog->setAutoReset(false);
    m_dialog->setValue(0);
}

ReportProgress::~ReportProgress() = default;

bool ReportProgress::step() {
    // The bar has no range yet, so it shows that work goes on; the dialog's timer, started by setValue(0),
    // shows it once the wait is long enough.
    QCoreApplication::processEvents();
    return !m_dialog->wasCanceled();
}

bool ReportProgress::page(int page, int pages) {
    return advance(page, pages, QStringLiteral("%1 Página %2 de %3.").arg(m_stage).arg(page).arg(pages));
}

bool ReportProgress::row(int row, int rows) {
    return advance(row, rows, QStringLiteral("%1 Fila %2 de %3.").arg(m_stage).arg(row).arg(rows));
}

bool ReportProgress::advance(int hecho, int total, const QString& texto) {
    if (m_dialog->maximum() != total)
        m_dialog->setRange(0, total);
    m_dialog->setLabelText(texto);
    m_dialog->setValue(hecho);
    QCoreApplication::processEvents();
    return !m_dialog->wasCanceled();
}

void ReportProgress::setStage(const QString& texto) {
    m_stage = texto;
    m_dialog->setLabelText(texto);
}

bool ReportProgress::cancelled() const {
    return m_dialog->wasCanceled();
}
