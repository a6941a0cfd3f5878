/*
 * A fixed-size dialog for viewing the system's reference tables. It has a list of table names, a
 * read-only grid for the chosen table, and buttons to print, export or leave. Inicializo sets the
 * caption and loads the data: it opens the reference data, fills the list and shows the first
 * table. Then it runs the dialog through ScreenOpener. The table on show is kept in m_table, and
 * printing and export both work from it. Errors while loading are shown, and loading goes on.
 */
#include "reports/ui/frmTablas.h"

#include "mainwindow/MenuControl.h"
#include "platform/Messages.h"
#include "reports/ListingExport.h"
#include "reports/WorkingDatabase.h"
#include "reports/mdlImprimeTablas.h"
#include "reports/ui/ListingExportAction.h"
#include "reports/ui/PrintOutput.h"
#include "shell/TextRules.h"
#include "shell/ui/EnterKey.h"
#include "shell/ui/ScreenOpener.h"
#include "shell/ui/ScreenProcedures.h"
#include "startup/ContextoTrabajo.h"
#include "storage/ReferenceData.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// A twip is 1/1440 inch, so 15 twips make one pixel at 96 dpi. The dialog size and column widths
// are given in twips.
constexpr int TwipsPerPixel = 15;

}  // namespace

frmTablas::frmTablas(Messages& messages, ContextoTrabajo& contexto, const Settings& settings,
                     MenuControl* menu, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_messages(messages),
      m_context(contexto),
      m_settings(settings),
      m_menu(menu) {
    setObjectName(QStringLiteral("frmTablas"));
    setProperty("helpPage", QStringLiteral("frmTablas.html"));
    // 538 by 407 pixels.
    setFixedSize(8070 / TwipsPerPixel, 6105 / TwipsPerPixel);
    m_tables = new QComboBox(this);
    m_tables->setObjectName(QStringLiteral("cmbTablas"));
    m_grid = new QTableWidget(this);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->verticalHeader()->hide();
    m_print =
        screenButton(this, QStringLiteral("btnImprimir"), QStringLiteral("Prt"), QStringLiteral("Imprimir"));
    m_export = screenButton(this, QStringLiteral("btnExportar"), QStringLiteral("Exportar"),
                            QStringLiteral("Exportar"));
    m_exit = screenButton(this, QStringLiteral("BtnSale"), QStringLiteral("Salir"), QStringLiteral("Salir"));
    for (QPushButton* boton : {m_print, m_export, m_exit})
        boton->setFixedSize(50, 50);
    EnterKey::install(*this, [] { return nullptr; });

    auto* izquierda = new QVBoxLayout;
    izquierda->addWidget(m_tables);
    izquierda->addWidget(m_grid);
    auto* botones = new QVBoxLayout;
    botones->addWidget(m_print);
    botones->addWidget(m_export);
    botones->addWidget(m_exit);
    botones->addStretch();
    auto* todo = new QHBoxLayout(this);
    todo->addLayout(izquierda);
    todo->addLayout(botones);

    // activated fires only on the user's choice, so load shows the first table itself.
    connect(m_tables, &QComboBox::activated, this,
            [this](int indice) { showTable(m_tables->itemText(indice)); });
    connect(m_print, &QPushButton::clicked, this, &frmTablas::ImprimoTabla);
    connect(m_export, &QPushButton::clicked, this, &frmTablas::exportTable);
    connect(m_exit, &QPushButton::clicked, this, &QDialog::accept);
}

frmTablas::~frmTablas() = default;

void frmTablas::Inicializo() {
    setWindowTitle(Titulo);
    CargoIconos(*this);
    load();
    // Removes one override cursor, if any is set, so the dialog is not shown under it.
    QApplication::restoreOverrideCursor();
    ScreenOpener::exec(*this);
}

void frmTablas::showError(int numero, const QString& descripcion) {
    m_messages.MuestroError(
        QStringLiteral("Ocurrió el siguiente error %1 - %2").arg(numero).arg(descripcion));
}

void frmTablas::showStatus() {
    if (m_menu)
        m_menu->showStatus(statusText(2, m_context));
}

void frmTablas::load() {
    // Each failing step is reported and loading goes on with the next.
    m_reference = std::make_unique<ReferenceData>(m_context.CarpetaAplicacion, m_settings.databasePassword);
    if (const Outcome<> abierta = m_reference->keepOpen(); !abierta.ok())
        showError(abierta.failure().number, abierta.failure().text);
    const Outcome<QStringList> nombres = m_reference->viewerTables();
    if (!nombres.ok())
        showError(nombres.failure().number, nombres.failure().text);
    m_tables->clear();
    // When the names cannot be read, the list stays empty and no table is shown.
    if (nombres.ok())
        m_tables->addItems(nombres.value());
    if (m_tables->count() > 0) {
        m_tables->setCurrentIndex(0);
        showTable(m_tables->itemText(0));
    }
    showStatus();
}

void frmTablas::showTable(const QString& nombre) {
    // The current column list goes to both read and unread. On failure, m_table still carries the
    // chosen name, so titles still name that table.
    Outcome<QueriedTable> read = QueriedTable::read(*m_reference, nombre, m_table.columns);
    m_table = read.ok() ? std::move(read.value()) : QueriedTable::unread(nombre, m_table.columns);
    if (!read.ok())
        showError(0, read.message());
    definoGrilla();
}

void frmTablas::definoGrilla() {
    // clear drops items and headers; the counts then follow m_table.
    m_grid->clear();
    m_grid->setColumnCount(int(m_table.columns.size()));
    m_grid->setRowCount(int(m_table.rows.size()));
    for (int c = 0; c < m_table.columns.size(); ++c) {
        const QueriedTable::Column& columna = m_table.columns.at(c);
        m_grid->setHorizontalHeaderItem(c, new QTableWidgetItem(columna.caption));
        // For example, 1500 twips make 100 px. Hidden columns stay in the grid and in m_table.
        m_grid->setColumnWidth(c, columna.widthTwips / TwipsPerPixel);
        m_grid->setColumnHidden(c, !columna.visible);
        const Qt::Alignment alineacion =
            (columna.centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter;
        for (int f = 0; f < m_table.rows.size(); ++f) {
            const QVariant valor = m_table.cell(f, columna);
            // Null cells show as empty.
            auto* celda = new QTableWidgetItem(valor.isNull() ? QString() : valor.toString());
            celda->setTextAlignment(alineacion);
            m_grid->setItem(f, c, celda);
        }
    }
}

QString frmTablas::listingTitle() const {
    // Also serves as the printout's document name and the export's title.
    return QStringLiteral("Tablas del Sistema (%1)").arg(m_table.name.toUpper());
}

void frmTablas::ImprimoTabla() {
    showStatus();
    // The working database has to open first; otherwise the error is shown and nothing is printed.
    const Outcome<WorkingDatabase> base = WorkingDatabase::open(m_context, m_settings);
    if (!base.ok()) {
        m_messages.MuestroError(base.message());
        return;
    }
    // The wait cursor stays on through the whole printout; the print dialog sets an arrow over it
    // while it is open.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const Outcome<QString> impreso =
        PrintOutput::print(m_settings, listingTitle(),
                           [&](QPagedPaintDevice& dispositivo) -> Outcome<> {
                               const Outcome<mdlImprimeTablas::TablePrintout> listado =
                                   mdlImprimeTablas::ImprimoTabla(base->database(), m_table, dispositivo);
                               if (listado.ok())
                                   return {};
                               // The listing's message becomes the printout's failure.
                               return Failure{0, QStringLiteral("tmpListado"), listado.message()};
                           },
                           {true, false, this});
    QApplication::restoreOverrideCursor();
    showStatus();
    // A cancelled printout ends with no message.
    if (impreso.refused())
        return;
    // What was built before the failure has been printed; the failure is not reported as success.
    if (impreso.failed()) {
        m_messages.MuestroError(impreso.failure().text);
        return;
    }
    QString texto = QStringLiteral("La impresión finalizó correctamente.");
    // A non-empty answer is the PDF that was written, and the notice tells where it went.
    if (!impreso->isEmpty())
        texto += QStringLiteral("\n\n") + PrintOutput::pdfNotice(impreso.value());
    m_messages.MuestroInformacion(texto);
}

void frmTablas::exportTable() {
    const QString titulo = listingTitle();
    // The sheet is built from m_table under the same title used for printing.
    ListingExportAction::run(this, m_messages, titulo, [&]() -> Outcome<ExportSheet> {
        return ListingExport::fromTable(m_table, titulo);
    });
}
