/*
 * Runs a report in a dialog, with a preview on the left and a panel of three buttons on the right,
 * stacked from the bottom. prepare() sets the title and the size, then sets m_ready. The first
 * showEvent after that produces the report into the preview through Imprimir(). Imprimir produces
 * the report again and prints it, and Exportar writes the report already in the preview.
 * m_producing is the shared guard: it refuses a second run, an export, and leaving by Salir or
 * Escape while work is under way.
 */
#include "reports/ui/FrmListado.h"

#include "mainwindow/MenuControl.h"
#include "platform/Messages.h"
#include "reports/ListingBuilder.h"
#include "reports/ListingExport.h"
#include "reports/WorkingDatabase.h"
#include "reports/ui/ListingExportAction.h"
#include "reports/ui/PrintOutput.h"
#include "reports/ui/ReportPreview.h"
#include "reports/ui/ReportProgress.h"
#include "shell/TextRules.h"
#include "shell/ui/EnterKey.h"
#include "shell/ui/ScreenOpener.h"
#include "shell/ui/ScreenProcedures.h"
#include "startup/ContextoTrabajo.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHash>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>

#include <memory>

namespace {

// Pixel sizes used by placeControls for the gaps and the buttons.
constexpr int Spacing = 5;
constexpr int ButtonHeight = 50;
constexpr int ButtonWidth = 65;

}  // namespace

FrmListado::FrmListado(Messages& messages, ContextoTrabajo& context, const Settings& settings,
                       MenuControl* menu, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_messages(messages),
      m_context(context),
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
    for (QPushButton* button : {m_print, m_export, m_exit})
        button->resize(ButtonWidth, ButtonHeight);
    // Printing produces the report again with destination 1; it does not reuse the one in the
    // preview.
    connect(m_print, &QPushButton::clicked, this, [this] { Arma_Reporte(1); });
    connect(m_export, &QPushButton::clicked, this, &FrmListado::exportListing);
    connect(m_exit, &QPushButton::clicked, this, &QDialog::close);
    EnterKey::install(*this, [] { return nullptr; });
}

void FrmListado::prepare() {
    m_ready = false;
    setWindowTitle(cTitulo);
    CargoIconos(*this);
    m_messages.MuestroAdvertencia(QStringLiteral("Se va a proceder a visualizar el reporte ") + cTitulo);
    // The window takes 90% of the screen, centred.
    if (const QScreen* display = screen() ? screen() : QGuiApplication::primaryScreen()) {
        const QRect area = display->availableGeometry();
        const QSize windowSize(area.width() * 9 / 10, area.height() * 9 / 10);
        setFixedSize(windowSize);
        move(area.center() - QPoint(windowSize.width() / 2, windowSize.height() / 2));
    }
    // m_ready is set last, so a show during preparation does not start a report.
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
    // showEvent runs on every show. The report is produced only once: after prepare(), while the
    // preview is still empty and no run is under way.
    if (m_ready && !m_preview->report() && !m_producing)
        Imprimir();
}

void FrmListado::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    placeControls();
}

void FrmListado::placeControls() {
    const int fullWidth = width();
    const int fullHeight = height();
    // The panel is PanelWidth pixels wide at the right edge. Buttons sit at x = (75−65)/2 = 5.
    // Salir is 5 pixels above the bottom, and each button above it is 55 pixels higher. The
    // preview gets the remaining width, never less than 0.
    m_panel->setGeometry(fullWidth - PanelWidth, 0, PanelWidth, fullHeight);
    const int x = (PanelWidth - ButtonWidth) / 2;
    m_exit->move(x, fullHeight - Spacing - m_exit->height());
    m_export->move(x, m_exit->y() - Spacing - m_export->height());
    m_print->move(x, m_export->y() - Spacing - m_print->height());
    m_preview->setGeometry(0, 0, std::max(0, fullWidth - PanelWidth), fullHeight);
}

void FrmListado::showStatus(int mode) {
    // The status is skipped when no MenuControl was given.
    if (m_menu)
        m_menu->showStatus(statusText(mode, m_context));
}

void FrmListado::Imprimir() {
    Arma_Reporte(0);
    QApplication::restoreOverrideCursor();
}

void FrmListado::Arma_Reporte(int nDestino) {
    // A second call while a run is in progress is ignored. The database is opened before the flag
    // is set, so a failed open leaves the flag clear.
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
    // window's Cancel stops the run. Each progress window closes before the next dialog or message: the
    // print dialog and the result are never hidden behind one.
    auto building = std::make_unique<ReportProgress>(this, QStringLiteral("Armando el reporte..."));
    // The step callback lets the progress window's Cancel stop the build. The window is destroyed
    // right afterwards, before any print dialog opens.
    const ProducedReport produced =
        ListingBuilder::produce({cTitulo, cTpro, cCuit}, m_context, base->database(), m_settings,
                                [&building] { return building->step(); });
    building.reset();
    Outcome<QString> printed;
    bool cancelled = produced.failed() && produced.failure().number == ReportCode::Cancelled;
    if (produced.ok() && nDestino == 1) {
        // Shown once the print dialog is accepted, when the pages start.
        std::unique_ptr<ReportProgress> printing;
        // The paging callback runs only after the print dialog is accepted, so the printing
        // progress window appears only when pages start.
        printed = PrintOutput::print(m_settings, windowTitle(),
                                     [&](QPagedPaintDevice& device) {
                                         printing = std::make_unique<ReportProgress>(
                                             this, QStringLiteral("Imprimiendo..."));
                                         auto onPage = [&](int page, int pages) {
                                             // When page() returns false, a QPrinter job is
                                             // aborted and false is returned to stop paging. The
                                             // resulting refused outcome is recorded as a
                                             // cancellation.
                                             if (printing->page(page, pages))
                                                 return true;
                                             // A printer drops the job while it is still open; a PDF file is
                                             // removed afterwards.
                                             if (auto* printer = dynamic_cast<QPrinter*>(&device))
                                                 printer->abort();
                                             return false;
                                         };
                                         const Outcome<> paged = produced.value()->print(device, onPage);
                                         cancelled = paged.refused();
                                         return paged;
                                     },
                                     {true, true, this});
        printing.reset();
        // A refused print outcome also counts as a cancellation, which shows no message.
        cancelled = cancelled || printed.refused();
    }
    // The flag and the cursor are reset before any message, so leaving is possible while a message
    // is shown.
    m_producing = false;
    QApplication::restoreOverrideCursor();
    showStatus(2);

    if (cancelled)
        return;
    if (!produced.ok()) {
        errores(produced.failure().number);
        return;
    }
    if (nDestino == 0) {
        // The report handed to the preview is the one exportListing later reads.
        m_preview->setReport(produced.value());
        return;
    }
    // An empty result string announces nothing. A non-empty one is passed to pdfNotice.
    if (printed.failed())
        m_messages.MuestroError(printed.failure().text);
    else if (!printed->isEmpty())
        m_messages.MuestroInformacion(PrintOutput::pdfNotice(printed.value()));
}

void FrmListado::exportListing() {
    const std::shared_ptr<const RenderedReport> report = m_preview->report();
    // Export needs a report already in the preview. The flag makes canLeave refuse while the file
    // is written, and the title is read before the callback runs.
    if (m_producing || !report)
        return;
    // Leaving waits for the export as it waits for a report being produced.
    m_producing = true;
    const QString title = windowTitle();
    ListingExportAction::run(this, m_messages, exportName(),
                             [&] { return ListingExport::fromReport(*report, title); });
    m_producing = false;
}

// The listing and the application it lists, as the default name of an export: "Comprobantes
// S01-0000123-2023 0012-2023". A listing of no operations keeps its title.
QString FrmListado::exportName() const {
    // Looks up cTpro in the map. Any value not in the map gives an empty listing name.
    static const QHash<QString, QString> listings = {
        {QStringLiteral("7"), QStringLiteral("Comprobantes")},
        {QStringLiteral("766"), QStringLiteral("Despachos de importación")},
        {QStringLiteral("767"), QStringLiteral("Importación de servicios")},
        {QStringLiteral("777"), QStringLiteral("Listado para la Secretaría")},
    };
    const QString listing = listings.value(cTpro);
    const QString expediente = m_context.NroExpedienteActivo;
    const QString resolucion = m_context.RgMEPActivo;
    // The expediente must be exactly 14 characters, split after 3 and 10. The resolution must be
    // 8, split in half. Any other length, or an unknown cTpro, falls back to the window title.
    if (listing.isEmpty() || expediente.size() != 14 || resolucion.size() != 8)
        return windowTitle();
    return QStringLiteral("%1 %2-%3-%4 %5-%6")
        .arg(listing, expediente.left(3), expediente.mid(3, 7), expediente.mid(10), resolucion.left(4),
             resolucion.mid(4));
}

void FrmListado::errores(int pError) {
    const QString text = ReportCode::message(pError);
    // An empty message from ReportCode::message means the code shows nothing.
    if (!text.isEmpty())
        m_messages.MuestroError(text);
}

bool FrmListado::canLeave() {
    // Leaving is refused with a warning while a report or an export is in progress.
    if (!m_producing)
        return true;
    m_messages.MuestroAdvertencia(
        QStringLiteral("No puede salir de esta pantalla hasta que no se termine de generar el reporte."));
    return false;
}

void FrmListado::closeEvent(QCloseEvent* event) {
    // Salir calls close(), which arrives here, so Salir is also refused during a run.
    if (!canLeave()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void FrmListado::reject() {
    // Escape goes through reject(); it is refused the same way as closing.
    if (canLeave())
        QDialog::reject();
}
