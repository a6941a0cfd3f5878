#include "filing/ui/FrmGeneracion.h"

#include "filing/GenerationResponsible.h"
#include "filing/GenerationSteps.h"
#include "filing/ui/FrmCreacion.h"
#include "filing/ui/frmSoportes.h"
#include "operations/AmortizationText.h"
#include "operations/IdentifierChecks.h"
#include "platform/Messages.h"
#include "reports/RenderedReport.h"
#include "shell/ui/AccessKeys.h"
#include "shell/ui/CuitBox.h"
#include "shell/ui/FieldWidths.h"
#include "shell/ui/ScreenLinks.h"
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

FrmGeneracion::FrmGeneracion(ContextoTrabajo& context, Messages& messages, const QString& programFolder,
                             const Settings& settings, GenerationStepCalls steps, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_context(context),
      m_messages(messages),
      m_settings(settings),
      m_service(context, messages),
      m_steps(steps.writeFile ? std::move(steps) : desktopSteps(context, messages, settings, this)) {
    setObjectName(QStringLiteral("FrmGeneracion"));
    setProperty("helpPage", QStringLiteral("FrmGeneracion.html"));
    setWindowTitle(QStringLiteral("Generación de la presentación"));
    build();
    CargoIconos(*this);
    fillLists(programFolder, settings);
    // 7500 x 4725 twips at 15 twips a pixel, grown when the fonts or the lists' entries need more room.
    setFixedSize(sizeHint().expandedTo(QSize(500, 315)));
    load();
    m_loading = false;
}

int FrmGeneracion::Inicializo() {
    restauroPuntero();
    return ScreenOpener::exec(*this);
}

void FrmGeneracion::build() {
    auto* izquierda = new QVBoxLayout;
    izquierda->addWidget(buildFigures());
    izquierda->addWidget(buildResponsible());
    auto* principal = new QHBoxLayout(this);
    principal->addLayout(izquierda, 1);
    principal->addWidget(buildButtons());
    FieldWidths::fitLongestValues(*this);
    AccessKeys::assign(*this);
}

QWidget* FrmGeneracion::buildFigures() {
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

QWidget* FrmGeneracion::buildResponsible() {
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

    connect(m_documento, &QComboBox::currentTextChanged, this, [this] { documentChosen(); });
    m_documento->installEventFilter(this);
    m_apyn->installEventFilter(this);
    SelectOnFocus::install(*marco);
    return marco;
}

QWidget* FrmGeneracion::buildButtons() {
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
    connect(revisar, &QPushButton::clicked, this, &FrmGeneracion::review);
    layout->addStretch(1);
    layout->addWidget(m_salir);
    connect(m_si, &QPushButton::clicked, this, &FrmGeneracion::generate);
    connect(m_salir, &QPushButton::clicked, this, &FrmGeneracion::leave);
    return barra;
}

void FrmGeneracion::fillLists(const QString& programFolder, const Settings& settings) {
    const ReferenceData referencias(programFolder, settings.databasePassword);
    for (const auto& [lista, entradas] :
         {std::pair{m_cargo, referencias.positions()}, std::pair{m_documento, referencias.documentTypes()}}) {
        if (!entradas.ok())
            m_messages.MuestroError(entradas.message());
        LlenoCombo(*lista, entradas.ok() ? entradas.value() : QStringList());
        lista->setCurrentIndex(-1);
    }
}

void FrmGeneracion::load() {
    m_opening = m_service.open();
    showResponsible();
    showFigures();
}

const GenerationService::Opening& FrmGeneracion::opening() const {
    static const GenerationService::Opening nada;
    return m_opening.ok() ? m_opening.value() : nada;
}

void FrmGeneracion::showResponsible() {
    if (!opening().responsible) {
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
    const StoredResponsible& guardado = *opening().responsible;
    m_apyn->setText(guardado.ApynResponsable.toUpper());
    UbicoEnCombo(*m_cargo, guardado.CargoResponsable, 2);
    UbicoEnCombo(*m_documento, guardado.TipoDocResponsable, 2);
    const bool cuit = TypedResponsible::takesCuit(guardado.TipoDocResponsable);
    MuestroControl(*m_cuit, cuit);
    MuestroControl(*m_numero, !cuit);
    if (cuit)
        m_cuit->setValue(guardado.CuitResponsable);
    else
        m_numero->setText(guardado.CuitResponsable);
}

void FrmGeneracion::showFigures() {
    const GenerationFigures& f = opening().figures;
    const QChar decimal = m_context.SeparadorDecimal;
    const QChar miles = m_context.SeparadorMiles;
    const QString registros = AmortizationText::groupedText(double(f.items), decimal, miles);
    m_registros->setText(registros.left(registros.lastIndexOf(decimal)));
    m_destinado->setText(AmortizationText::groupedText(f.benefit, decimal, miles));
    m_destinadoDI->setText(AmortizationText::groupedText(f.quotaWithoutBenefit, decimal, miles));
    m_destinadoIS->setText(AmortizationText::groupedText(f.quotaWithBenefit, decimal, miles));
}

void FrmGeneracion::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (m_checked)
        return;
    m_checked = true;
    // Once the dialog is on screen: a refused application closes it again.
    QTimer::singleShot(0, this, &FrmGeneracion::checkOnActivation);
}

void FrmGeneracion::checkOnActivation() {
    if (m_opening.failed()) {
        m_messages.MuestroError(GenerationService::failureText(m_opening.failure()));
        reject();
    } else if (m_opening->warning) {
        m_messages.MuestroAdvertencia(*m_opening->warning);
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
            documentChosen();
        else if (watched == m_apyn && !m_apyn->text().isEmpty())
            m_apyn->setText(m_apyn->text().toUpper());
    }
    return QDialog::eventFilter(watched, event);
}

void FrmGeneracion::review() {
    ScreenLinks::links().review(m_messages, m_context, m_settings, this);
}

void FrmGeneracion::documentChosen() {
    if (m_loading || m_documento->currentIndex() < 0)
        return;
    const bool cuit = TypedResponsible::takesCuit(m_documento->currentText());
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

TypedResponsible FrmGeneracion::typed() const {
    TypedResponsible r;
    r.documentType = m_documento->currentIndex() >= 0 ? m_documento->currentText() : QString();
    r.cuit = m_cuit->value();
    r.number = m_numero->text();
    r.name = m_apyn->text();
    r.position = m_cargo->currentIndex() >= 0 ? m_cargo->currentText() : QString();
    return r;
}

void FrmGeneracion::focusControl(const QString& control) {
    if (auto* widget = findChild<QWidget*>(control); widget && widget->isEnabled()) {
        widget->setFocus();
        if (auto* caja = qobject_cast<QLineEdit*>(widget))
            SeleccionoTexto(*caja);
    }
}

void FrmGeneracion::generate() {
    const TypedResponsible r = typed();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_result = m_service.generate(r, figures(), m_steps);
    restauroPuntero();
    // A refusal of the checks (shown by the service) names the field to correct; the dialog stays.
    if (m_result->refused() && !m_result->refusal().field.isEmpty()) {
        focusControl(m_result->refusal().field);
        return;
    }
    accept();
}

void FrmGeneracion::leave() {
    reject();
}

SummaryForm::Output FrmGeneracion::printerOutput(const Settings& settings, Messages& messages) {
    return [settings, &messages](const RenderedReport& formulario) {
        const ScreenLinks::Printout impreso = ScreenLinks::links().print(
            settings, QStringLiteral("Formulario resúmen"),
            [&formulario](QPagedPaintDevice& dispositivo) { return formulario.print(dispositivo); }, true);
        if (impreso.cancelled)
            return ReportResult::failure(
                ReportCode::Cancelled,
                QStringLiteral("No se imprimió el Formulario resúmen: la impresión fue "
                               "cancelada."));
        if (!impreso.ok())
            return ReportResult::failure(ReportCode::PrintToFileFailed, impreso.error);
        if (!impreso.pdfNotice.isEmpty())
            messages.MuestroInformacion(impreso.pdfNotice);
        return ReportResult{};
    };
}

GenerationStepCalls FrmGeneracion::desktopSteps(ContextoTrabajo& context, Messages& messages,
                                                const Settings& settings, QWidget* parent,
                                                MediaOutput::LineTime lineTime) {
    GenerationStepCalls steps;
    steps.writeFile = [&context, parent](double nCantidadR2, double nDestinado) {
        FrmCreacion ventana(context, parent);
        ventana.nCantidadR2 = nCantidadR2;
        ventana.nDestinado = nDestinado;
        ventana.Inicializo();
        return GenerationSteps::fileStep(ventana.outcome());
    };
    steps.copyToMedium = [&context, &messages, settings, parent, lineTime](const SummaryData& datos) {
        frmSoportes ventana(messages, context, settings, {}, parent);
        ventana.summary = datos;
        ventana.output().setLineTime(lineTime);
        ventana.setSummary(
            GenerationSteps::summary(context, settings, messages, printerOutput(settings, messages)));
        return GenerationSteps::mediaStep(ventana.Inicializo());
    };
    return steps;
}
