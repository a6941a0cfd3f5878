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

constexpr int Separacion = 5;
constexpr int AltoBoton = 50;
constexpr int AnchoBoton = 65;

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
    m_vista = new ReportPreview(this);
    m_panel = new QWidget(this);
    m_panel->setObjectName(QStringLiteral("picBotones"));
    m_imprimir = screenButton(m_panel, QStringLiteral("BtnImprimir"), QStringLiteral("Print"),
                              QStringLiteral("Imprimir"));
    m_exportar = screenButton(m_panel, QStringLiteral("BtnExportar"), QStringLiteral("Exportar"),
                              QStringLiteral("Exportar"));
    m_salir =
        screenButton(m_panel, QStringLiteral("BtnSalir"), QStringLiteral("Exit"), QStringLiteral("Salir"));
    for (QPushButton* boton : {m_imprimir, m_exportar, m_salir})
        boton->resize(AnchoBoton, AltoBoton);
    connect(m_imprimir, &QPushButton::clicked, this, [this] { Arma_Reporte(1); });
    connect(m_exportar, &QPushButton::clicked, this, &FrmListado::Exportar);
    connect(m_salir, &QPushButton::clicked, this, &QDialog::close);
}

void FrmListado::preparo() {
    m_listo = false;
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
    m_listo = true;
}

void FrmListado::Inicializo() {
    preparo();
    QApplication::restoreOverrideCursor();
    ScreenOpener::exec(*this);
}

void FrmListado::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ubicoControles();
    if (m_listo && !m_vista->report() && !m_produciendo)
        Imprimir();
}

void FrmListado::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    ubicoControles();
}

void FrmListado::ubicoControles() {
    const int ancho = width();
    const int alto = height();
    m_panel->setGeometry(ancho - AnchoPanel, 0, AnchoPanel, alto);
    const int x = (AnchoPanel - AnchoBoton) / 2;
    m_salir->move(x, alto - Separacion - m_salir->height());
    m_exportar->move(x, m_salir->y() - Separacion - m_exportar->height());
    m_imprimir->move(x, m_exportar->y() - Separacion - m_imprimir->height());
    m_vista->setGeometry(0, 0, std::max(0, ancho - AnchoPanel), alto);
}

void FrmListado::muestroEstado(int modo) {
    if (m_menu)
        m_menu->showStatus(MuestroEstadoTexto(modo, m_context));
}

void FrmListado::Imprimir() {
    Arma_Reporte(0);
    QApplication::restoreOverrideCursor();
}

void FrmListado::Arma_Reporte(int nDestino) {
    if (m_produciendo)
        return;
    muestroEstado(1);
    const WorkingDatabase base(m_context, m_settings);
    if (!base.get()) {
        m_messages.MuestroError(base.error());
        return;
    }
    m_produciendo = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The window keeps answering while the report is produced; leaving is refused meanwhile, and the progress
    // window's Cancel stops the run.
    ReportProgress progreso(this, QStringLiteral("Armando el reporte..."));
    const ProducedReport producido = ListingBuilder::ArmoReporte(
        {cTitulo, cTpro, cCuit}, m_context, *base.get(), m_settings, [&progreso] { return progreso.paso(); });
    PrintOutput::Result impreso;
    bool cancelado = producido.result.code == ReportCode::Cancelled;
    if (producido.result.succeeded() && nDestino == 1) {
        progreso.etapa(QStringLiteral("Imprimiendo..."));
        impreso =
            PrintOutput::imprimo(m_settings, windowTitle(),
                                 [&](QPagedPaintDevice& dispositivo, QString* falla) {
                                     auto pagina = [&](int numero, int paginas) {
                                         if (progreso.pagina(numero, paginas))
                                             return true;
                                         // A printer drops the job while it is still open; a PDF file is
                                         // removed afterwards.
                                         if (auto* impresora = dynamic_cast<QPrinter*>(&dispositivo))
                                             impresora->abort();
                                         return false;
                                     };
                                     return producido.report->print(dispositivo, falla, pagina, &cancelado);
                                 },
                                 {true, true, this});
        cancelado = cancelado || impreso.cancelado;
    }
    m_produciendo = false;
    QApplication::restoreOverrideCursor();
    muestroEstado(2);

    if (cancelado)
        return;
    if (!producido.result.succeeded()) {
        errores(producido.result.code);
        return;
    }
    if (nDestino == 0) {
        m_vista->setReport(producido.report);
        return;
    }
    if (!impreso.ok())
        m_messages.MuestroError(impreso.error);
    else if (!impreso.archivoPdf.isEmpty())
        m_messages.MuestroInformacion(PrintOutput::avisoPdf(impreso.archivoPdf));
}

void FrmListado::Exportar() {
    const std::shared_ptr<const RenderedReport> reporte = m_vista->report();
    if (m_produciendo || !reporte)
        return;
    // Leaving waits for the export as it waits for a report being produced.
    m_produciendo = true;
    const QString titulo = windowTitle();
    ListingExportAction::run(this, m_messages, titulo,
                             [&] { return ListingExport::fromReport(*reporte, titulo); });
    m_produciendo = false;
}

void FrmListado::errores(int pError) {
    const QString texto = ReportCode::message(pError);
    if (!texto.isEmpty())
        m_messages.MuestroError(texto);
}

bool FrmListado::puedoSalir() {
    if (!m_produciendo)
        return true;
    m_messages.MuestroAdvertencia(
        QStringLiteral("No puede salir de esta pantalla hasta que no se termine de generar el reporte."));
    return false;
}

void FrmListado::closeEvent(QCloseEvent* event) {
    if (!puedoSalir()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void FrmListado::reject() {
    if (puedoSalir())
        QDialog::reject();
}
