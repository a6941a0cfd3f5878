#include "reports/ui/frmTablas.h"

#include "platform/Messages.h"
#include "reports/ListingExport.h"
#include "reports/WorkingDatabase.h"
#include "reports/mdlImprimeTablas.h"
#include "reports/ui/ListingExportAction.h"
#include "reports/ui/PrintOutput.h"
#include "shell/MenuControl.h"
#include "shell/TextRules.h"
#include "shell/ui/ScreenOpener.h"
#include "shell/ui/ScreenProcedures.h"
#include "startup/ContextoTrabajo.h"
#include "storage/ReferenceData.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

constexpr int TwipsPorPixel = 15;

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
    setFixedSize(8070 / TwipsPorPixel, 6105 / TwipsPorPixel);
    m_tablas = new QComboBox(this);
    m_tablas->setObjectName(QStringLiteral("cmbTablas"));
    m_grilla = new QTableWidget(this);
    m_grilla->setObjectName(QStringLiteral("DBGrid1"));
    m_grilla->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grilla->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grilla->verticalHeader()->hide();
    m_imprimir =
        screenButton(this, QStringLiteral("btnImprimir"), QStringLiteral("Prt"), QStringLiteral("Imprimir"));
    m_exportar = screenButton(this, QStringLiteral("btnExportar"), QStringLiteral("Exportar"),
                              QStringLiteral("Exportar"));
    m_salir = screenButton(this, QStringLiteral("BtnSale"), QStringLiteral("Salir"), QStringLiteral("Salir"));
    for (QPushButton* boton : {m_imprimir, m_exportar, m_salir})
        boton->setFixedSize(50, 50);

    auto* izquierda = new QVBoxLayout;
    izquierda->addWidget(m_tablas);
    izquierda->addWidget(m_grilla);
    auto* botones = new QVBoxLayout;
    botones->addWidget(m_imprimir);
    botones->addWidget(m_exportar);
    botones->addWidget(m_salir);
    botones->addStretch();
    auto* todo = new QHBoxLayout(this);
    todo->addLayout(izquierda);
    todo->addLayout(botones);

    connect(m_tablas, &QComboBox::activated, this,
            [this](int indice) { muestroTabla(m_tablas->itemText(indice)); });
    connect(m_imprimir, &QPushButton::clicked, this, &frmTablas::ImprimoTabla);
    connect(m_exportar, &QPushButton::clicked, this, &frmTablas::ExportoTabla);
    connect(m_salir, &QPushButton::clicked, this, &QDialog::accept);
}

frmTablas::~frmTablas() = default;

void frmTablas::Inicializo() {
    setWindowTitle(Titulo);
    CargoIconos(*this);
    cargo();
    QApplication::restoreOverrideCursor();
    ScreenOpener::exec(*this);
}

void frmTablas::muestroError(int numero, const QString& descripcion) {
    m_messages.MuestroError(
        QStringLiteral("Ocurrió el siguiente error %1 - %2").arg(numero).arg(descripcion));
}

void frmTablas::muestroEstado() {
    if (m_menu)
        m_menu->showStatus(MuestroEstadoTexto(2, m_context));
}

void frmTablas::cargo() {
    // Each failing step is reported and loading goes on with the next.
    m_referencia = std::make_unique<ReferenceData>(m_context.CarpetaAplicacion, m_settings);
    if (const ReferenceData::Result abierta = m_referencia->keepOpen(); !abierta.ok())
        muestroError(abierta.errorNumber, abierta.error);
    const ReferenceData::Entries nombres = m_referencia->viewerTables();
    if (!nombres.ok())
        muestroError(nombres.errorNumber, nombres.error);
    m_tablas->clear();
    m_tablas->addItems(nombres.entries);
    if (m_tablas->count() > 0) {
        m_tablas->setCurrentIndex(0);
        muestroTabla(m_tablas->itemText(0));
    }
    muestroEstado();
}

void frmTablas::muestroTabla(const QString& nombre) {
    m_tabla = QueriedTable::leo(*m_referencia, nombre, m_tabla.columnas);
    if (!m_tabla.error.isEmpty())
        muestroError(0, m_tabla.error);
    definoGrilla();
}

void frmTablas::definoGrilla() {
    m_grilla->clear();
    m_grilla->setColumnCount(int(m_tabla.columnas.size()));
    m_grilla->setRowCount(int(m_tabla.filas.size()));
    for (int c = 0; c < m_tabla.columnas.size(); ++c) {
        const QueriedTable::Columna& columna = m_tabla.columnas.at(c);
        m_grilla->setHorizontalHeaderItem(c, new QTableWidgetItem(columna.titulo));
        m_grilla->setColumnWidth(c, columna.anchoTwips / TwipsPorPixel);
        m_grilla->setColumnHidden(c, !columna.visible);
        const Qt::Alignment alineacion =
            (columna.centrada ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter;
        for (int f = 0; f < m_tabla.filas.size(); ++f) {
            const QVariant valor = m_tabla.celda(f, columna);
            auto* celda = new QTableWidgetItem(valor.isNull() ? QString() : valor.toString());
            celda->setTextAlignment(alineacion);
            m_grilla->setItem(f, c, celda);
        }
    }
}

QString frmTablas::tituloListado() const {
    return QStringLiteral("Tablas del Sistema (%1)").arg(m_tabla.nombre.toUpper());
}

void frmTablas::ImprimoTabla() {
    muestroEstado();
    const WorkingDatabase base(m_context, m_settings);
    if (!base.get()) {
        m_messages.MuestroError(base.error());
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    mdlImprimeTablas::Result listado;
    const PrintOutput::Result impreso =
        PrintOutput::imprimo(m_settings, tituloListado(),
                             [&](QPagedPaintDevice& dispositivo, QString* falla) {
                                 listado = mdlImprimeTablas::ImprimoTabla(*base.get(), m_tabla, dispositivo);
                                 *falla = listado.error;
                                 return listado.ok();
                             },
                             {true, false, this});
    QApplication::restoreOverrideCursor();
    muestroEstado();
    if (impreso.cancelado)
        return;
    if (!impreso.ok()) {
        // What was built before the failure has been printed; the failure is not reported as success.
        m_messages.MuestroError(impreso.archivoPdf.isEmpty() || !QFileInfo::exists(impreso.archivoPdf)
                                    ? impreso.error
                                    : impreso.error + QStringLiteral("\n\n") +
                                          PrintOutput::avisoPdf(impreso.archivoPdf));
        return;
    }
    QString texto = QStringLiteral("La impresión finalizó correctamente.");
    if (!impreso.archivoPdf.isEmpty())
        texto += QStringLiteral("\n\n") + PrintOutput::avisoPdf(impreso.archivoPdf);
    m_messages.MuestroInformacion(texto);
}

void frmTablas::ExportoTabla() {
    const QString titulo = tituloListado();
    ListingExportAction::run(this, m_messages, titulo, [&]() -> Outcome<ExportSheet> {
        return ListingExport::fromTable(m_tabla, titulo);
    });
}
