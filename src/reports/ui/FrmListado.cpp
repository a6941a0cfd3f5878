#include "reports/ui/FrmListado.h"

#include "platform/Messages.h"
#include "reports/ListingBuilder.h"
#include "reports/ListingExport.h"
#include "reports/WorkingDatabase.h"
#include "reports/ui/ListingExportAction.h"
#include "reports/ui/PrintOutput.h"
#include "reports/ui/ReportPreview.h"
#include "reports/ui/ReportProgress.h"
#include "shell/MenuControl.h"
#include "shell/TextRules.h"
#include "shell/ui/ScreenOpener.h"
#include "shell/ui/ScreenProcedures.h"
#include "startup/ContextoTrabajo.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>

namespace {

constexpr int Spacing = 5;
constexpr int ButtonHeight = 50;
constexpr int ButtonWidth = 65;

}  // namespace

FrmListado::FrmListado(Messages& messages, ContextoTrabajo& contexto, const Settings& settings,
                       MenuControl* menu, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_messages(messages),
      m_context(contexto),
      m_settings(settings),
      m_menu(menu) {
    setObjectName(QStringLiteral("FrmListado"));
    setProperty("helpPage", QStringLiteral("FrmListado.html"));
    m_preview = new ReportPreview(this);
    m_panel = new QWidget(this);
    m_panel->setObjectName(QStringLiteral("picBotones"));
    m_print = screenButton(m_panel, QStringLiteral("BtnImprimir"), QStringLiteral("Print"),
                           QStringLiteral("Imprimir"));
    m_export = screenButton(m_panel, QStringLiteral("BtnExportar"), QStringLiteral("Exportar"),
                            QStringLiteral("Exportar"));
    m_exit =
        screenButton(m_panel, QStringLiteral("BtnSalir"), QStringLiteral("Exit"), QStringLiteral("Salir"));
    for (QPushButton* boton : {m_print, m_export, m_exit})
        boton->resize(ButtonWidth, ButtonHeight);
    connect(m_print, &QPushButton::clicked, this, [this] { Arma_Reporte(1); });
    connect(m_export, &QPushButton::clicked, this, &FrmListado::exportListing);
    connect(m_exit, &QPushButton::clicked, this, &QDialog::close);
}

void FrmListado::prepare() {
    m_ready = false;
    setWindowTitle(cTitulo);
    CargoIconos(*this);
    m_messages.MuestroAdvertencia(QStringLiteral("Se va a proceder a visualizar el reporte ") + cTitulo);
    // The window takes 90% of the screen, centred.
    if (const QScreen* pantalla = screen() ? screen() : QGuiApplication::primaryScreen()) {
        const QRect area = pantalla->availableGeometry();
        const QSize tamanio(area.width() * 9 / 10, area.height() * 9 / 10);
        setFixedSize(tamanio);
        move(area.center() - QPoint(tamanio.width() / 2, tamanio.height() / 2));
    }
    m_ready = true;
}

void FrmListado::Inicializo() {
    prepare();
    QApplication::restoreOverrideCursor();
    ScreenOpener::exec(*this);
}

void FrmListado::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    placeControls();
    if (m_ready && !m_preview->report() && !m_producing)
        Imprimir();
}

void FrmListado::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    placeControls();
}

void FrmListado::placeControls() {
    const int ancho = width();
    const int alto = height();
    m_panel->setGeometry(ancho - PanelWidth, 0, PanelWidth, alto);
    const int x = (PanelWidth - ButtonWidth) / 2;
    m_exit->move(x, alto - Spacing - m_exit->height());
    m_export->move(x, m_exit->y() - Spacing - m_export->height());
    m_print->move(x, m_export->y() - Spacing - m_print->height());
    m_preview->setGeometry(0, 0, std::max(0, ancho - PanelWidth), alto);
}

void FrmListado::showStatus(int modo) {
    if (m_menu)
        m_menu->showStatus(statusText(modo, m_context));
}

void FrmListado::Imprimir() {
    Arma_Reporte(0);
    QApplication::restoreOverrideCursor();
}

void FrmListado::Arma_Reporte(int nDestino) {
    if (m_producing)
        return;
    showStatus(1);
    const Outcome<WorkingDatabase> base = WorkingDatabase::open(m_context, m_settings);
    if (!base.ok()) {
        m_messages.MuestroError(base.message());
        return;
    }
    m_producing = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The window keeps answering while the report is produced; leaving is refused meanwhile, and the progress
    // window's Cancel stops the run.
    ReportProgress progreso(this, QStringLiteral("Armando el reporte..."));
    const ProducedReport producido =
        ListingBuilder::produce({cTitulo, cTpro, cCuit}, m_context, base->database(), m_settings,
                                [&progreso] { return progreso.step(); });
    Outcome<QString> impreso;
    bool cancelado = producido.failed() && producido.failure().number == ReportCode::Cancelled;
    if (producido.ok() && nDestino == 1) {
        progreso.setStage(QStringLiteral("Imprimiendo..."));
        impreso = PrintOutput::print(m_settings, windowTitle(),
                                     [&](QPagedPaintDevice& dispositivo) {
                                         auto pagina = [&](int numero, int paginas) {
                                             if (progreso.page(numero, paginas))
                                                 return true;
                                             // A printer drops the job while it is still open; a PDF file is
                                             // removed afterwards.
                                             if (auto* impresora = dynamic_cast<QPrinter*>(&dispositivo))
                                                 impresora->abort();
                                             return false;
                                         };
                                         const Outcome<> impresion =
                                             producido.value()->print(dispositivo, pagina);
                                         cancelado = impresion.refused();
                                         return impresion;
                                     },
                                     {true, true, this});
        cancelado = cancelado || impreso.refused();
    }
    m_producing = false;
    QApplication::restoreOverrideCursor();
    showStatus(2);

    if (cancelado)
        return;
    if (!producido.ok()) {
        errores(producido.failure().number);
        return;
    }
    if (nDestino == 0) {
        m_preview->setReport(producido.value());
        return;
    }
    if (impreso.failed())
        m_messages.MuestroError(impreso.failure().text);
    else if (!impreso->isEmpty())
        m_messages.MuestroInformacion(PrintOutput::pdfNotice(impreso.value()));
}

void FrmListado::exportListing() {
    const std::shared_ptr<const RenderedReport> reporte = m_preview->report();
    if (m_producing || !reporte)
        return;
    // Leaving waits for the export as it waits for a report being produced.
    m_producing = true;
    const QString titulo = windowTitle();
    ListingExportAction::run(this, m_messages, titulo,
                             [&] { return ListingExport::fromReport(*reporte, titulo); });
    m_producing = false;
}

void FrmListado::errores(int pError) {
    const QString texto = ReportCode::message(pError);
    if (!texto.isEmpty())
        m_messages.MuestroError(texto);
}

bool FrmListado::canLeave() {
    if (!m_producing)
        return true;
    m_messages.MuestroAdvertencia(
        QStringLiteral("No puede salir de esta pantalla hasta que no se termine de generar el reporte."));
    return false;
}

void FrmListado::closeEvent(QCloseEvent* event) {
    if (!canLeave()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void FrmListado::reject() {
    if (canLeave())
        QDialog::reject();
}
