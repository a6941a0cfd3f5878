/*
 * Dialog in which the user sees the application's generation figures, types the person responsible
 * for the filing and starts the generation. The constructor builds the form, fills the position
 * and document-type lists from reference data, and loads the opening, which holds the figures and
 * any stored responsible, from the GenerationService. Once the dialog is shown, a failed or warned
 * opening closes it again. generate passes the typed responsible, the figures and the step calls
 * to the service. The desktop steps run FrmCreacion to write the file and frmSoportes to copy it,
 * printing the summary form through printerOutput. A refusal that names a field keeps the dialog
 * open with focus on that field; any other result accepts it.
 */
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
#include "shell/ui/EnterKey.h"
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

// These are the maximum lengths of the document number box and the name box.
constexpr int kNumberLength = 11;
constexpr int kNameLength = 30;

// Builds a read-only sunken figure box, right aligned, that reads "0" until showFigures fills it.
QLabel* figureLabel(const char* name, QWidget* parent) {
    auto* label = new QLabel(QStringLiteral("0"), parent);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setMinimumWidth(130);
    return label;
}

// Unwinds the whole override-cursor stack, however many wait cursors were pushed, so that the
// normal arrow returns.
void restoreArrow() {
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
      m_service(context),
      m_steps(steps.writeFile ? std::move(steps) : desktopSteps(context, messages, settings, this)) {
    // Steps passed in are used only when they carry writeFile; otherwise the desktop steps are
    // built. Either way, a missing retry becomes the Retry/Cancel question.
    if (!m_steps.retry)
        m_steps.retry = retryQuestion(messages);
    setObjectName(QStringLiteral("FrmGeneracion"));
    setProperty("helpPage", QStringLiteral("FrmGeneracion.html"));
    setWindowTitle(QStringLiteral("Generación de la presentación"));
    build();
    EnterKey::install(*this, [this] { return m_generate; });
    CargoIconos(*this);
    // The lists are filled before the size is fixed, so their entries count in sizeHint.
    fillLists(programFolder, settings);
    // 7500 x 4725 twips at 15 twips a pixel, grown when the fonts or the lists' entries need more room.
    setFixedSize(sizeHint().expandedTo(QSize(500, 315)));
    // load runs before m_loading is cleared, so the list changes that showResponsible makes are
    // ignored by documentChosen.
    load();
    m_loading = false;
}

int FrmGeneracion::Inicializo() {
    // Any wait cursor left by the caller is cleared before the modal loop starts.
    restoreArrow();
    return ScreenOpener::exec(*this);
}

void FrmGeneracion::build() {
    auto* left = new QVBoxLayout;
    left->addWidget(buildFigures());
    left->addWidget(buildResponsible());
    auto* columns = new QHBoxLayout(this);
    columns->addLayout(left, 1);
    columns->addWidget(buildButtons());
    // Widths are fitted only after every box exists in the layout.
    FieldWidths::fitLongestValues(*this);
    AccessKeys::assign(*this);
}

QWidget* FrmGeneracion::buildFigures() {
    auto* frame = new QGroupBox(QStringLiteral("Datos para la generación:"), this);
    auto* grid = new QGridLayout(frame);
    m_items = figureLabel("lblRegistros", frame);
    m_benefit = figureLabel("lblDestinado", frame);
    m_quotaWithoutBenefit = figureLabel("lblDestinado_DI", frame);
    m_quotaWithBenefit = figureLabel("lblDestinado_IS", frame);
    // The caption and box pairs are placed one grid row each, in this order.
    const std::pair<const char*, QLabel*> rows[] = {
        {"Cantidad de Items solicitados", m_items},
        {"Total del Beneficio Solicitado por amortización acelerada.", m_benefit},
        {"Monto total de amortización sin beneficio", m_quotaWithoutBenefit},
        {"Monto total de amortización con beneficio", m_quotaWithBenefit},
    };
    int row = 0;
    for (const auto& [caption, value] : rows) {
        grid->addWidget(new QLabel(QString::fromUtf8(caption), frame), row, 0);
        grid->addWidget(value, row++, 1);
    }
    return frame;
}

QWidget* FrmGeneracion::buildResponsible() {
    auto* frame = new QGroupBox(QStringLiteral("Responsable de la presentación"), this);
    auto* grid = new QGridLayout(frame);
    m_documentType = new QComboBox(frame);
    m_documentType->setObjectName(QLatin1String(TypedResponsible::CmbDocu));
    m_number = new QLineEdit(frame);
    m_number->setObjectName(QLatin1String(TypedResponsible::TxtNroDocu));
    m_number->setMaxLength(kNumberLength);
    m_number->setAlignment(Qt::AlignRight);
    m_cuit = new CuitBox(frame);
    m_cuit->setObjectName(QLatin1String(TypedResponsible::TxtCuit));
    m_cuit->setConseparador(false);
    m_cuit->setMensajeerr(QStringLiteral("La CUIT ingresada es errónea."));
    m_cuit->setMessages(&m_messages);
    // The CUIT box checks its digits through VerificoCuit and reports a wrong CUIT through
    // m_messages with the text set above.
    m_cuit->setChecker([](const QString& digits) { return IdentifierChecks::VerificoCuit(digits); });
    m_name = new QLineEdit(frame);
    m_name->setObjectName(QLatin1String(TypedResponsible::TxtApyn));
    m_name->setMaxLength(kNameLength);
    m_position = new QComboBox(frame);
    m_position->setObjectName(QLatin1String(TypedResponsible::CmbCargo));

    grid->addWidget(new QLabel(QStringLiteral("Tipo de Documento:"), frame), 0, 0);
    grid->addWidget(m_documentType, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Nro. Documento o C.U.I.T. / CUIL"), frame), 1, 0);
    // The CUIT box stands where the number box stands; the document type shows one of them.
    grid->addWidget(m_number, 1, 1);
    grid->addWidget(m_cuit, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Apellido y Nombre"), frame), 2, 0);
    grid->addWidget(m_name, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("Caracter"), frame), 3, 0);
    grid->addWidget(m_position, 3, 1);

    // Typing or choosing in the list readies the box of the type for Tab or Enter to reach; leaving the list
    // moves the focus into it.
    connect(m_documentType, &QComboBox::currentTextChanged, this, [this] { documentChosen(false); });
    // eventFilter reacts when the focus leaves these two boxes.
    m_documentType->installEventFilter(this);
    m_name->installEventFilter(this);
    SelectOnFocus::install(*frame);
    return frame;
}

QWidget* FrmGeneracion::buildButtons() {
    auto* bar = new QWidget(this);
    auto* layout = new QVBoxLayout(bar);
    m_generate = screenButton(bar, QStringLiteral("BtnSi"), QStringLiteral("Gen"),
                              QStringLiteral("Generar e Imprimir Declaración Jurada"));
    m_generate->setProperty("tag", QStringLiteral("Generar e Imprimir"));
    m_exit = screenButton(bar, QStringLiteral("BtnSalir"), QStringLiteral("Salir"), QStringLiteral("Salir"));
    layout->addWidget(m_generate);
    QPushButton* reviewButton =
        captionButton(bar, QStringLiteral("BtnRevisar"), QStringLiteral("&Revisar solicitud"));
    layout->addWidget(reviewButton);
    connect(reviewButton, &QPushButton::clicked, this, &FrmGeneracion::review);
    layout->addStretch(1);
    layout->addWidget(m_exit);
    connect(m_generate, &QPushButton::clicked, this, &FrmGeneracion::generate);
    connect(m_exit, &QPushButton::clicked, this, &FrmGeneracion::leave);
    return bar;
}

void FrmGeneracion::fillLists(const QString& programFolder, const Settings& settings) {
    const ReferenceData reference(programFolder, settings.databasePassword);
    // Both lists are filled the same way. A failed read shows its message and leaves the list
    // empty, and index -1 leaves no entry chosen.
    for (const auto& [list, entries] : {std::pair{m_position, reference.positions()},
                                        std::pair{m_documentType, reference.documentTypes()}}) {
        if (!entries.ok())
            m_messages.MuestroError(entries.message());
        LlenoCombo(*list, entries.ok() ? entries.value() : QStringList());
        list->setCurrentIndex(-1);
    }
}

void FrmGeneracion::load() {
    // The opening is kept even when it failed; checkOnActivation reports the failure once the
    // dialog is on screen.
    m_opening = m_service.open();
    showResponsible();
    showFigures();
}

const GenerationService::Opening& FrmGeneracion::opening() const {
    // A failed opening reads as a default-constructed Opening, so the two show methods still have
    // something to display.
    static const GenerationService::Opening none;
    return m_opening.ok() ? m_opening.value() : none;
}

void FrmGeneracion::showResponsible() {
    // With no stored responsible, both identity boxes are cleared and disabled and the CUIT box is
    // hidden, so choosing a document type must bring one back.
    if (!opening().responsible) {
        m_cuit->clear();
        m_number->clear();
        m_cuit->hide();
        m_cuit->setEnabled(false);
        m_number->setEnabled(false);
        m_name->clear();
        m_documentType->setCurrentIndex(-1);
        m_position->setCurrentIndex(-1);
        return;
    }
    const StoredResponsible& stored = *opening().responsible;
    m_name->setText(stored.ApynResponsable.toUpper());
    UbicoEnCombo(*m_position, stored.CargoResponsable, 2);
    UbicoEnCombo(*m_documentType, stored.TipoDocResponsable, 2);
    // The stored document type decides which box shows; CuitResponsable fills whichever box that
    // is.
    const bool cuit = TypedResponsible::takesCuit(stored.TipoDocResponsable);
    MuestroControl(*m_cuit, cuit);
    MuestroControl(*m_number, !cuit);
    if (cuit)
        m_cuit->setValue(stored.CuitResponsable);
    else
        m_number->setText(stored.CuitResponsable);
}

void FrmGeneracion::showFigures() {
    const GenerationFigures& f = opening().figures;
    const QChar decimal = m_context.SeparadorDecimal;
    const QChar thousands = m_context.SeparadorMiles;
    // The item count uses the same grouping as the amounts, and then everything from the last
    // decimal separator on is cut. If the text has no separator, lastIndexOf gives -1 and left
    // keeps the whole text.
    const QString items = AmortizationText::groupedText(double(f.items), decimal, thousands);
    m_items->setText(items.left(items.lastIndexOf(decimal)));
    m_benefit->setText(AmortizationText::groupedText(f.benefit, decimal, thousands));
    m_quotaWithoutBenefit->setText(AmortizationText::groupedText(f.quotaWithoutBenefit, decimal, thousands));
    m_quotaWithBenefit->setText(AmortizationText::groupedText(f.quotaWithBenefit, decimal, thousands));
}

void FrmGeneracion::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // m_checked limits the activation check to the first show.
    if (m_checked)
        return;
    m_checked = true;
    // Once the dialog is on screen: a refused application closes it again.
    QTimer::singleShot(0, this, &FrmGeneracion::checkOnActivation);
}

void FrmGeneracion::checkOnActivation() {
    // A failure is shown as an error and a warning as a warning; both close the dialog. Otherwise
    // it stays open for input.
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
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason)
            return QDialog::eventFilter(watched, event);
        // Leaving the type list moves the focus into the box for that type. Leaving a non-empty
        // name converts it to upper case, as the stored name is also shown in upper case.
        if (watched == m_documentType)
            documentChosen(true);
        else if (watched == m_name && !m_name->text().isEmpty())
            m_name->setText(m_name->text().toUpper());
    }
    return QDialog::eventFilter(watched, event);
}

void FrmGeneracion::review() {
    ScreenLinks::links().review(m_messages, m_context, m_settings, this);
}

void FrmGeneracion::documentChosen(bool focus) {
    // The call is ignored while loading and while no type is chosen.
    if (m_loading || m_documentType->currentIndex() < 0)
        return;
    const bool cuit = TypedResponsible::takesCuit(m_documentType->currentText());
    // A CUIT type shows the CUIT box and hides the number box. Any other type disables and hides
    // the CUIT box and shows the number box.
    if (cuit) {
        MuestroControl(*m_cuit, true);
        m_number->hide();
    } else {
        m_cuit->setEnabled(false);
        m_cuit->hide();
        MuestroControl(*m_number, true);
    }
    if (focus)
        (cuit ? static_cast<QWidget*>(m_cuit) : m_number)->setFocus();
}

TypedResponsible FrmGeneracion::typed() const {
    TypedResponsible r;
    // A list with no entry chosen gives an empty text. Both identity boxes are read whatever the
    // type, so the hidden one may still hold an earlier value.
    r.documentType = m_documentType->currentIndex() >= 0 ? m_documentType->currentText() : QString();
    r.cuit = m_cuit->value();
    r.number = m_number->text();
    r.name = m_name->text();
    r.position = m_position->currentIndex() >= 0 ? m_position->currentText() : QString();
    return r;
}

void FrmGeneracion::focusControl(const QString& control) {
    // The refusal's field is an object name set in buildResponsible. A missing or disabled widget
    // is skipped, and a line edit also gets its text selected.
    if (auto* widget = findChild<QWidget*>(control); widget && widget->isEnabled()) {
        widget->setFocus();
        if (auto* box = qobject_cast<QLineEdit*>(widget))
            SeleccionoTexto(*box);
    }
}

void FrmGeneracion::generate() {
    const TypedResponsible r = typed();
    // The wait cursor covers the whole generation, including the step windows; restoreArrow
    // afterwards clears every override cursor still pushed.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_result = m_service.generate(r, figures(), m_steps);
    restoreArrow();
    tell(*m_result);
    // A refusal of the checks names the field to correct; the dialog stays.
    if (m_result->refused() && !m_result->refusal().field.isEmpty()) {
        focusControl(m_result->refusal().field);
        return;
    }
    // A success, a failure, or a refusal that names no field all accept the dialog; m_result keeps
    // the outcome.
    accept();
}

void FrmGeneracion::tell(const Outcome<GenerationService::Generated>& result) {
    // A refusal is always told and never reaches the failure branch.
    if (result.refused()) {
        tellRefusal(result.refusal());
        return;
    }
    // A failure that offered a retry was told in that question.
    if (result.failed() && !GenerationService::offersRetry(result.failure()))
        m_messages.MuestroError(GenerationService::failureText(result.failure()));
}

void FrmGeneracion::tellRefusal(const Refusal& refusal) {
    // The refusal picks the box. Error and Attention are both critical boxes that differ only in
    // their title.
    switch (TypedResponsible::boxFor(refusal)) {
        case TypedResponsible::Box::Error:
            m_messages.show(Messages::Icon::Critical, QStringLiteral("ERROR"), refusal.message);
            return;
        case TypedResponsible::Box::Attention:
            m_messages.show(Messages::Icon::Critical, QStringLiteral("Atención !!!"), refusal.message);
            return;
        case TypedResponsible::Box::MuestroError:
            m_messages.MuestroError(refusal.message);
            return;
    }
}

std::function<bool(const Failure&)> FrmGeneracion::retryQuestion(Messages& messages) {
    // messages is captured by reference, so it must outlive the returned function. The function
    // returns true only when the user answers Retry, which is also the default button.
    return [&messages](const Failure& failure) {
        return messages.ask({Messages::Icon::Critical, QStringLiteral("ERROR"),
                             GenerationService::retryText(failure.number), Messages::Buttons::RetryCancel,
                             Messages::Answer::Retry}) == Messages::Answer::Retry;
    };
}

void FrmGeneracion::leave() {
    reject();
}

SummaryForm::Output FrmGeneracion::printerOutput(const Settings& settings, Messages& messages) {
    // Settings are copied into the function and messages is captured by reference. A cancelled
    // print becomes a Cancelled failure and a failed print keeps its text as PrintToFileFailed. A
    // non-empty result text is shown as information, and an empty result is success.
    return [settings, &messages](const RenderedReport& form) -> Outcome<> {
        const QString document = QStringLiteral("Formulario resúmen");
        const Outcome<QString> printout = ScreenLinks::links().print(
            settings, document, [&form](QPagedPaintDevice& device) { return form.print(device); }, true);
        if (printout.refused())
            return Failure{ReportCode::Cancelled, document,
                           QStringLiteral("No se imprimió el Formulario resúmen: la impresión fue "
                                          "cancelada.")};
        if (printout.failed())
            return Failure{ReportCode::PrintToFileFailed, document, printout.failure().text};
        if (!printout->isEmpty())
            messages.MuestroInformacion(printout.value());
        return {};
    };
}

GenerationStepCalls FrmGeneracion::desktopSteps(ContextoTrabajo& context, Messages& messages,
                                                const Settings& settings, QWidget* parent,
                                                MediaOutput::LineTime lineTime) {
    GenerationStepCalls steps;
    // Each call opens a new modal FrmCreacion, passes the request's count and total, blocks until
    // the window closes, and returns the window's outcome.
    steps.writeFile = [&context, parent, lineTime](const FilingRequest& request) {
        FrmCreacion window(context, parent);
        window.setLineTime(lineTime);
        window.nCantidadR2 = request.nCantidadR2;
        window.nDestinado = request.nDestinado;
        window.Inicializo();
        return window.outcome();
    };
    // Each copy opens frmSoportes with the summary data and the same clock callback, and has the
    // summary form printed through printerOutput. The window's Inicializo result is the step's
    // result.
    steps.copyToMedium = [&context, &messages, settings, parent, lineTime](const SummaryData& data) {
        frmSoportes window(messages, context, settings, {}, parent);
        window.summary = data;
        window.output().setLineTime(lineTime);
        window.setSummary(
            GenerationSteps::summary(context, settings, messages, printerOutput(settings, messages)));
        return window.Inicializo();
    };
    return steps;
}
