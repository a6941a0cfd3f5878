#include "filing/ui/FrmGeneracion.h"

#include "filing/GenerationResponsible.h"
#include "filing/GenerationSteps.h"
#include "filing/ui/FrmCreacion.h"
#include "filing/ui/frmSoportes.h"
#include "operations/AmortizationText.h"
#include "operations/IdentifierChecks.h"
#include "platform/Messages.h"
#include "reports/RenderedReport.h"
#include "reports/ui/ListingMenu.h"
#include "reports/ui/PrintOutput.h"
#include "shell/ui/AccessKeys.h"
#include "shell/ui/CuitBox.h"
#include "shell/ui/FieldWidths.h"
#include "shell/ui/ScreenOpener.h"
#include "shell/ui/ScreenProcedures.h"
#include "shell/ui/SelectOnFocus.h"
#include "startup/ContextoTrabajo.h"
#include "storage/ReferenceData.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr int kLargoNumero = 11;
constexpr int kLargoNombre = 30;

QLabel* figura(const char* name, QWidget* parent) {
    auto* label = new QLabel(QStringLiteral("0"), parent);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setMinimumWidth(130);
    return label;
}

void restauroPuntero() {
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

}  // namespace

FrmGeneracion::FrmGeneracion(ContextoTrabajo& contexto, Messages& messages, const QString& programFolder,
                             const Settings& settings, GenerationStepCalls pasos, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_context(contexto),
      m_messages(messages),
      m_settings(settings),
      m_service(contexto, messages),
      m_pasos(pasos.escriboArchivo ? std::move(pasos)
                                   : pasosDeEscritorio(contexto, messages, settings, this)) {
    setObjectName(QStringLiteral("FrmGeneracion"));
    setProperty("helpPage", QStringLiteral("FrmGeneracion.html"));
    setWindowTitle(QStringLiteral("Generación de la presentación"));
    construyo();
    CargoIconos(*this);
    llenoListas(programFolder, settings);
    // 7500 x 4725 twips at 15 twips a pixel, grown when the fonts or the lists' entries need more room.
    setFixedSize(sizeHint().expandedTo(QSize(500, 315)));
    cargo();
    m_cargando = false;
}

int FrmGeneracion::Inicializo() {
    restauroPuntero();
    return ScreenOpener::exec(*this);
}

void FrmGeneracion::construyo() {
    auto* izquierda = new QVBoxLayout;
    izquierda->addWidget(construyoFiguras());
    izquierda->addWidget(construyoResponsable());
    auto* principal = new QHBoxLayout(this);
    principal->addLayout(izquierda, 1);
    principal->addWidget(construyoBotones());
    FieldWidths::fitLongestValues(*this);
    AccessKeys::assign(*this);
}

QWidget* FrmGeneracion::construyoFiguras() {
    auto* marco = new QGroupBox(QStringLiteral("Datos para la generación:"), this);
    auto* grid = new QGridLayout(marco);
    m_registros = figura("lblRegistros", marco);
    m_destinado = figura("lblDestinado", marco);
    m_destinadoDI = figura("lblDestinado_DI", marco);
    m_destinadoIS = figura("lblDestinado_IS", marco);
    const std::pair<const char*, QLabel*> filas[] = {
        {"Cantidad de Items solicitados", m_registros},
        {"Total del Beneficio Solicitado por amortización acelerada.", m_destinado},
        {"Monto total de amortización sin beneficio", m_destinadoDI},
        {"Monto total de amortización con beneficio", m_destinadoIS},
    };
    int fila = 0;
    for (const auto& [texto, valor] : filas) {
        grid->addWidget(new QLabel(QString::fromUtf8(texto), marco), fila, 0);
        grid->addWidget(valor, fila++, 1);
    }
    return marco;
}

QWidget* FrmGeneracion::construyoResponsable() {
    auto* marco = new QGroupBox(QStringLiteral("Responsable de la presentación"), this);
    auto* grid = new QGridLayout(marco);
    m_documento = new QComboBox(marco);
    m_documento->setObjectName(QLatin1String(TypedResponsible::CmbDocu));
    m_numero = new QLineEdit(marco);
    m_numero->setObjectName(QLatin1String(TypedResponsible::TxtNroDocu));
    m_numero->setMaxLength(kLargoNumero);
    m_numero->setAlignment(Qt::AlignRight);
    m_cuit = new CuitBox(marco);
    m_cuit->setObjectName(QLatin1String(TypedResponsible::TxtCuit));
    m_cuit->setConseparador(false);
    m_cuit->setMensajeerr(QStringLiteral("La CUIT ingresada es errónea."));
    m_cuit->setMessages(&m_messages);
    m_cuit->setChecker([](const QString& digits) { return IdentifierChecks::VerificoCuit(digits); });
    m_apyn = new QLineEdit(marco);
    m_apyn->setObjectName(QLatin1String(TypedResponsible::TxtApyn));
    m_apyn->setMaxLength(kLargoNombre);
    m_cargo = new QComboBox(marco);
    m_cargo->setObjectName(QLatin1String(TypedResponsible::CmbCargo));

    grid->addWidget(new QLabel(QStringLiteral("Tipo de Documento:"), marco), 0, 0);
    grid->addWidget(m_documento, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Nro. Documento o C.U.I.T. / CUIL"), marco), 1, 0);
    // The CUIT box stands where the number box stands; the document type shows one of them.
    grid->addWidget(m_numero, 1, 1);
    grid->addWidget(m_cuit, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Apellido y Nombre"), marco), 2, 0);
    grid->addWidget(m_apyn, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("Caracter"), marco), 3, 0);
    grid->addWidget(m_cargo, 3, 1);

    connect(m_documento, &QComboBox::currentTextChanged, this, [this] { eligoDocumento(); });
    m_documento->installEventFilter(this);
    m_apyn->installEventFilter(this);
    SelectOnFocus::install(*marco);
    return marco;
}

QWidget* FrmGeneracion::construyoBotones() {
    auto* barra = new QWidget(this);
    auto* layout = new QVBoxLayout(barra);
    m_si = screenButton(barra, QStringLiteral("BtnSi"), QStringLiteral("Gen"),
                        QStringLiteral("Generar e Imprimir Declaración Jurada"));
    m_si->setProperty("tag", QStringLiteral("Generar e Imprimir"));
    m_salir =
        screenButton(barra, QStringLiteral("BtnSalir"), QStringLiteral("Salir"), QStringLiteral("Salir"));
    layout->addWidget(m_si);
    QPushButton* revisar =
        captionButton(barra, QStringLiteral("BtnRevisar"), QStringLiteral("&Revisar solicitud"));
    layout->addWidget(revisar);
    connect(revisar, &QPushButton::clicked, this, &FrmGeneracion::reviso);
    layout->addStretch(1);
    layout->addWidget(m_salir);
    connect(m_si, &QPushButton::clicked, this, &FrmGeneracion::genero);
    connect(m_salir, &QPushButton::clicked, this, &FrmGeneracion::salgo);
    return barra;
}

void FrmGeneracion::llenoListas(const QString& programFolder, const Settings& settings) {
    const ReferenceData referencias(programFolder, settings);
    for (const auto& [lista, entradas] :
         {std::pair{m_cargo, referencias.positions()}, std::pair{m_documento, referencias.documentTypes()}}) {
        if (!entradas.ok())
            m_messages.MuestroError(entradas.error);
        LlenoCombo(*lista, entradas.entries);
        lista->setCurrentIndex(-1);
    }
}

void FrmGeneracion::cargo() {
    m_apertura = m_service.open();
    muestroResponsable();
    muestroFiguras();
}

const GenerationService::Apertura& FrmGeneracion::apertura() const {
    static const GenerationService::Apertura nada;
    return m_apertura.ok() ? m_apertura.value() : nada;
}

void FrmGeneracion::muestroResponsable() {
    if (!apertura().responsable) {
        m_cuit->clear();
        m_numero->clear();
        m_cuit->hide();
        m_cuit->setEnabled(false);
        m_numero->setEnabled(false);
        m_apyn->clear();
        m_documento->setCurrentIndex(-1);
        m_cargo->setCurrentIndex(-1);
        return;
    }
    const StoredResponsible& guardado = *apertura().responsable;
    m_apyn->setText(guardado.ApynResponsable.toUpper());
    UbicoEnCombo(*m_cargo, guardado.CargoResponsable, 2);
    UbicoEnCombo(*m_documento, guardado.TipoDocResponsable, 2);
    const bool cuit = TypedResponsible::tomaCuit(guardado.TipoDocResponsable);
    MuestroControl(*m_cuit, cuit);
    MuestroControl(*m_numero, !cuit);
    if (cuit)
        m_cuit->setValue(guardado.CuitResponsable);
    else
        m_numero->setText(guardado.CuitResponsable);
}

void FrmGeneracion::muestroFiguras() {
    const GenerationFigures& f = apertura().figuras;
    const QChar decimal = m_context.SeparadorDecimal;
    const QChar miles = m_context.SeparadorMiles;
    const QString registros = AmortizationText::conMiles(double(f.items), decimal, miles);
    m_registros->setText(registros.left(registros.lastIndexOf(decimal)));
    m_destinado->setText(AmortizationText::conMiles(f.beneficio, decimal, miles));
    m_destinadoDI->setText(AmortizationText::conMiles(f.cuotaSinBene, decimal, miles));
    m_destinadoIS->setText(AmortizationText::conMiles(f.cuotaConBene, decimal, miles));
}

void FrmGeneracion::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (m_verificado)
        return;
    m_verificado = true;
    // Once the dialog is on screen: a refused application closes it again.
    QTimer::singleShot(0, this, &FrmGeneracion::verificoAlActivar);
}

void FrmGeneracion::verificoAlActivar() {
    if (m_apertura.failed()) {
        m_messages.MuestroError(GenerationService::textoFallo(m_apertura.failure()));
        reject();
    } else if (m_apertura->advertencia) {
        m_messages.MuestroAdvertencia(*m_apertura->advertencia);
        reject();
    }
}

bool FrmGeneracion::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        // The list's own popup, or another window, taking the focus is not the user leaving the field.
        const Qt::FocusReason motivo = static_cast<QFocusEvent*>(event)->reason();
        if (motivo == Qt::PopupFocusReason || motivo == Qt::ActiveWindowFocusReason)
            return QDialog::eventFilter(watched, event);
        if (watched == m_documento)
            eligoDocumento();
        else if (watched == m_apyn && !m_apyn->text().isEmpty())
            m_apyn->setText(m_apyn->text().toUpper());
    }
    return QDialog::eventFilter(watched, event);
}

void FrmGeneracion::reviso() {
    ListingMenu::showReview(m_messages, m_context, m_settings, nullptr, this);
}

void FrmGeneracion::eligoDocumento() {
    if (m_cargando || m_documento->currentIndex() < 0)
        return;
    const bool cuit = TypedResponsible::tomaCuit(m_documento->currentText());
    if (cuit) {
        MuestroControl(*m_cuit, true);
        m_numero->hide();
        m_cuit->setFocus();
    } else {
        m_cuit->setEnabled(false);
        m_cuit->hide();
        MuestroControl(*m_numero, true);
        m_numero->setFocus();
    }
}

TypedResponsible FrmGeneracion::tipeado() const {
    TypedResponsible r;
    r.tipoDocumento = m_documento->currentIndex() >= 0 ? m_documento->currentText() : QString();
    r.cuit = m_cuit->value();
    r.numero = m_numero->text();
    r.apyn = m_apyn->text();
    r.cargo = m_cargo->currentIndex() >= 0 ? m_cargo->currentText() : QString();
    return r;
}

void FrmGeneracion::enfoco(const QString& control) {
    if (auto* widget = findChild<QWidget*>(control); widget && widget->isEnabled()) {
        widget->setFocus();
        if (auto* caja = qobject_cast<QLineEdit*>(widget))
            SeleccionoTexto(*caja);
    }
}

void FrmGeneracion::genero() {
    const TypedResponsible r = tipeado();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_resultado = m_service.generate(r, figuras(), m_pasos);
    restauroPuntero();
    // A refusal of the checks (shown by the service) names the field to correct; the dialog stays.
    if (m_resultado->refused() && !m_resultado->refusal().field.isEmpty()) {
        enfoco(m_resultado->refusal().field);
        return;
    }
    accept();
}

void FrmGeneracion::salgo() {
    reject();
}

SummaryForm::Salida FrmGeneracion::salidaImpresora(const Settings& settings, Messages& messages) {
    return [settings, &messages](const RenderedReport& formulario) {
        const PrintOutput::Result impreso = PrintOutput::print(
            settings, QStringLiteral("Formulario resúmen"),
            [&formulario](QPagedPaintDevice& dispositivo) { return formulario.print(dispositivo); },
            {true, false, nullptr});
        if (impreso.cancelled)
            return ReportResult::failure(
                ReportCode::Cancelled,
                QStringLiteral("No se imprimió el Formulario resúmen: la impresión fue "
                               "cancelada."));
        if (!impreso.ok())
            return ReportResult::failure(ReportCode::PrintToFileFailed, impreso.error);
        if (!impreso.pdfFile.isEmpty())
            messages.MuestroInformacion(PrintOutput::pdfNotice(impreso.pdfFile));
        return ReportResult{};
    };
}

GenerationStepCalls FrmGeneracion::pasosDeEscritorio(ContextoTrabajo& contexto, Messages& messages,
                                                     const Settings& settings, QWidget* parent,
                                                     MediaOutput::LineTime lineTime) {
    GenerationStepCalls pasos;
    pasos.escriboArchivo = [&contexto, parent](double nCantidadR2, double nDestinado) {
        FrmCreacion ventana(contexto, parent);
        ventana.nCantidadR2 = nCantidadR2;
        ventana.nDestinado = nDestinado;
        ventana.Inicializo();
        return GenerationSteps::escritura(ventana.resultado());
    };
    pasos.copioASoporte = [&contexto, &messages, settings, parent, lineTime](const DatosResumen& datos) {
        frmSoportes ventana(messages, contexto, settings, {}, parent);
        ventana.datos = datos;
        ventana.salida().setLineTime(lineTime);
        ventana.setResumen(
            GenerationSteps::resumen(contexto, settings, messages, salidaImpresora(settings, messages)));
        return GenerationSteps::soporte(ventana.Inicializo());
    };
    return pasos;
}
