/*
 * Builds and drives the register screen: a grid of the taxpayer's applications above a frame of
 * entry fields and a button bar. The constructor runs build, which creates the grid model from
 * RegisterService, the fields and the buttons, and then load, which fills the four lists and reads
 * the grid's first rows. Moving to a grid row passes that row to the service's select and copies
 * the returned entry into the fields. Saving gathers the fields into a RegisterEntry for the
 * service's accept. The m_refreshing flag is shared by refreshRows, saved and showCurrentRow, so
 * that a row made current by code is not handled as a user's selection.
 */
#include "application/ui/frmSelPeriodo.h"

#include "application/Register.h"
#include "application/RegisterChecks.h"
#include "application/RegisterKey.h"
#include "platform/Messages.h"
#include "shell/ui/DateBox.h"
#include "shell/ui/DigitsOnlyFilter.h"
#include "shell/ui/ScreenLinks.h"
#include "shell/ui/ScreenProcedures.h"
#include "shell/ui/SelectOnFocus.h"
#include "startup/ContextoTrabajo.h"
#include "startup/StartupRules.h"
#include "storage/QueryModel.h"
#include "storage/ReferenceData.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <utility>

namespace {

// Every field widget carries the register field's name as its object name, so each one can be
// found by that name.
QComboBox* list(QWidget* parent, const char* name) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    return combo;
}

QLineEdit* textField(QWidget* parent, const char* name, int maxLength) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(QLatin1String(name));
    field->setMaxLength(maxLength);
    // The width fits maxLength + 2 zero digits plus 12 pixels of margin; for maxLength 4 that is
    // six digit widths plus 12.
    field->setMaximumWidth(field->fontMetrics().horizontalAdvance(QLatin1Char('0')) * (maxLength + 2) + 12);
    return field;
}

// The check box's caption follows its value: "Pyme (NO)", "Pyme (SI)".
void captionFollowsValue(QCheckBox& box, const QString& name) {
    // The lambda captures name by value because callers pass temporaries that are gone by the time
    // the toggled signal fires.
    auto caption = [&box, name](bool ticked) {
        box.setText(name + (ticked ? QStringLiteral(" (SI)") : QStringLiteral(" (NO)")));
    };
    // The unticked caption is set at once, because toggled is emitted only on a change and a box
    // that starts unticked would otherwise have no caption.
    caption(false);
    // With the box as context object, the connection ends when the box is destroyed, so the
    // lambda's reference to it is used only while the box exists.
    QObject::connect(&box, &QCheckBox::toggled, &box, caption);
}

}  // namespace

frmSelPeriodo::frmSelPeriodo(ContextoTrabajo& context, Messages& messages, MenuControl& menus,
                             const ReferenceData& reference, QWidget* parent)
    : EntryScreen(context, messages, parent), m_service(context, messages), m_menus(context, &menus) {
    setObjectName(QStringLiteral("frmSelPeriodo"));
    setProperty("helpPage", QStringLiteral("frmSelPeriodo.html"));
    // build must come before load: load fills the combos that build creates and reads rows through
    // the m_model that build sets.
    build();
    load(reference);
}

void frmSelPeriodo::build() {
    // The model gets this screen as its parent, and the grid and the later row lookups all read
    // through it.
    m_model = m_service.createGridModel(this);
    QTableView* planilla = makeGrid(QStringLiteral("Planilla"), *m_model, 8);
    planilla->setMinimumHeight(220);
    // Each header's length sets its column's width. The grid asks for no more room than the screen has: on a
    // small screen it scrolls sideways rather than push the buttons off the screen.
    fitColumnsToHeadings(RegisterService::gridHeaders());
    QWidget* fields = buildFields();
    QWidget* bar =
        makeButtonBar({Button::Add, Button::Modify, Button::Delete, Button::Accept, Button::Cancel},
                      {{Button::Delete, "BtnBorrar"}});
    // Among the bar's standard buttons, only Delete is connected in this file.
    connect(button(Button::Delete), &QPushButton::clicked, this, &frmSelPeriodo::remove);
    m_review = captionButton(bar, QStringLiteral("BtnRevisar"), QStringLiteral("&Revisar solicitud"));
    bar->layout()->addWidget(m_review);
    connect(m_review, &QPushButton::clicked, this, &frmSelPeriodo::reviewRequested);
    m_plan = captionButton(bar, QStringLiteral("BtnPlan"), QStringLiteral("&Plan de amortización"));
    bar->layout()->addWidget(m_plan);
    // The plan screen opens only when ScreenLinks has a link registered for it; with no link the
    // click does nothing.
    connect(m_plan, &QPushButton::clicked, this, [this] {
        if (const auto& open = ScreenLinks::links().amortizationPlan)
            open(m_messages, m_context, this);
    });
    layOut({}, *fields, *bar);

    SelectOnFocus::install(*this);
    // m_exp1 is left out of the digit filter because it is disabled and holds the fixed prefix.
    for (QLineEdit* digits : {m_nroRG, m_anioRG, m_exp2, m_exp3})
        DigitsOnlyFilter::install(*digits, m_messages);
    // On leaving, a non-empty number is shown with its leading zeros.
    for (const auto& [field, width] : {std::pair{m_nroRG, 4}, std::pair{m_exp2, 7}})
        whenLeft(*field, [field, width] { field->setText(RegisterKey::formatted(field->text(), width)); });
    // The grid comes first in tab order, then the fields in the order they are laid out. Accept
    // and Cancel come before Add and Delete. m_exp1 and the never-offered Modify button are not in
    // the chain.
    inTabOrder({planilla, m_combustible, m_inversion, m_promovido, m_nroRG, m_anioRG, m_secuencia, m_exp2,
                m_exp3, m_fecha, m_pyme, m_exportador, button(Button::Accept), button(Button::Cancel),
                button(Button::Add), button(Button::Delete), m_review, m_plan});
}

QWidget* frmSelPeriodo::buildFields() {
    m_frame = new QFrame(this);
    m_frame->setObjectName(QStringLiteral("fraDatos"));
    m_frame->setFrameShape(QFrame::StyledPanel);
    auto* grid = new QGridLayout(m_frame);
    // Labels are parented to the frame, which makes the frame their owner.
    auto label = [this](const QString& text) { return new QLabel(text, m_frame); };

    m_combustible = list(m_frame, RegisterFields::Combustible);
    m_inversion = list(m_frame, RegisterFields::Inversion);
    m_promovido = list(m_frame, RegisterFields::Promovido);
    m_secuencia = list(m_frame, RegisterFields::Secuencia);
    m_nroRG = textField(m_frame, RegisterFields::NroRG, 4);
    m_anioRG = textField(m_frame, RegisterFields::AnioRG, 4);
    m_exp1 = textField(m_frame, RegisterFields::Exp1, 3);
    m_exp2 = textField(m_frame, RegisterFields::Exp2, 7);
    m_exp3 = textField(m_frame, RegisterFields::Exp3, 4);
    m_exp1->setEnabled(false);  // every file number starts "S01"
    m_fecha = new DateBox(m_frame);
    m_fecha->setObjectName(QLatin1String(RegisterFields::FechaPresentacion));
    m_fecha->setSeparador(QStringLiteral("/"));
    m_fecha->setMessages(&m_messages);
    // The date box is made wide enough for the sample text at the current font, plus 12 pixels.
    m_fecha->setMaximumWidth(m_fecha->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 12);
    m_pyme = new QCheckBox(m_frame);
    m_pyme->setObjectName(QLatin1String(RegisterFields::Pyme));
    captionFollowsValue(*m_pyme, QStringLiteral("Pyme"));
    m_exportador = new QCheckBox(m_frame);
    m_exportador->setObjectName(QLatin1String(RegisterFields::Exportador));
    captionFollowsValue(*m_exportador, QStringLiteral("Exportador"));

    // One row per line of fields, each line left-aligned.
    auto line = [&](int row, const QString& caption, const QList<QWidget*>& widgets) {
        // The caption goes in column 0, and the row's widgets share column 1 in their own
        // horizontal layout.
        grid->addWidget(label(caption), row, 0);
        auto* fields = new QHBoxLayout;
        for (QWidget* widget : widgets)
            fields->addWidget(widget);
        fields->addStretch();
        grid->addLayout(fields, row, 1);
    };
    // The three long reference lists get a 420-pixel minimum width so their entries stay readable.
    for (QComboBox* combo : {m_combustible, m_inversion, m_promovido})
        combo->setMinimumWidth(420);
    line(0, QStringLiteral("Tipo de Combustible"), {m_combustible});
    line(1, QStringLiteral("Tipo de Inversión"), {m_inversion});
    line(2, QStringLiteral("Marca de Proyecto Promovido"), {m_promovido});
    // The separators and the "Secuencia" caption are labels created inside the line, next to the
    // fields they divide.
    line(
        3, QStringLiteral("N° Resolución Ministerial"),
        {m_nroRG, label(QStringLiteral("/")), m_anioRG, label(QStringLiteral("    Secuencia")), m_secuencia});
    line(4, QStringLiteral("N° de Expediente p/llamado a Concurso"),
         {m_exp1, label(QStringLiteral("-")), m_exp2, label(QStringLiteral("-")), m_exp3});
    line(5, QStringLiteral("Fecha de Presentación del expediente "), {m_fecha, m_pyme, m_exportador});
    return m_frame;
}

void frmSelPeriodo::load(const ReferenceData& reference) {
    // The window's icons are loaded before Modify is hidden and before the menus are told the
    // screen has loaded.
    CargoIconos(*this);
    neverOffer(Button::Modify);  // modifying an application is not offered
    m_menus.loaded();
    // The title shows the informant's CUIT in its dashed form.
    setWindowTitle(QStringLiteral("Solicitudes - C.U.I.T. ") + dashedCuit(m_context.CuitInformante));

    // The sequence list is filled by RegisterService and not from the reference data.
    LlenoCombo(*m_secuencia, RegisterService::LlenoSecuencia());
    // lists and combos are paired by index in this order: fuel, promoted, investment. That order
    // differs from the order in which the fields are laid out.
    const Outcome<QStringList> lists[] = {reference.fuelTypes(), reference.promotedMarks(),
                                          reference.investmentTypes()};
    QComboBox* combos[] = {m_combustible, m_promovido, m_inversion};
    // A list that fails to read shows its message and leaves its combo empty; the other lists are
    // still filled.
    for (int i = 0; i < 3; ++i) {
        if (!lists[i].ok())
            m_messages.MuestroError(lists[i].message());
        LlenoCombo(*combos[i], lists[i].ok() ? lists[i].value() : QStringList());
    }
    // A failed first read is shown in a critical box, but the screen still enters the list.
    showReadError(m_model->firstRead());
    enterList();
}

// Only a failed read produces a message. The box has no caption and shows the failure's text.
void frmSelPeriodo::showReadError(const Outcome<>& read) {
    if (read.failed())
        m_messages.show(Messages::Icon::Critical, QString(), read.failure().text);
}

void frmSelPeriodo::activated() {
    enterList();
    focusGrid();
}

// A first showing and a later one are handled the same way.
void frmSelPeriodo::shown(bool) {
    activated();
}

// Outside an entry, Escape does nothing here.
void frmSelPeriodo::reject() {
    if (editing())
        cancelEntry();
}

// Revisar and Plan act on the selected application, so they are enabled only when the grid has
// rows.
void frmSelPeriodo::listEntered(bool hasRows) {
    m_menus.browsing(hasRows);
    m_review->setEnabled(hasRows);
    m_plan->setEnabled(hasRows);
}

// Runs the grid's query again and makes the current row (or the first) current again without selecting it.
void frmSelPeriodo::refreshRows() {
    // The current row is taken before the refresh; it is -1 when nothing is current.
    const int preferredRow = grid()->currentIndex().row();
    // The flag makes showCurrentRow ignore the setCurrentIndex below, so a refresh does not select
    // the row again.
    m_refreshing = true;
    showReadError(m_model->refresh());
    const int rows = m_model->rowCount();
    if (rows > 0)
        grid()->setCurrentIndex(m_model->index(qBound(0, preferredRow, rows - 1), 0));
    m_refreshing = false;
}

void frmSelPeriodo::showCurrentRow() {
    // A row made current by refreshRows or saved is not treated as a selection.
    if (m_refreshing)
        return;
    grid()->setEnabled(true);
    m_menus.selecting();
    const int row = grid()->currentIndex().row();
    // With an empty grid or no current row, the menus stay in their selecting state and the fields
    // are not changed.
    if (m_model->rowCount() == 0 || row < 0)
        return;
    m_menus.rowFound();
    // When select yields nothing, the fields keep what they showed, but the status and the menus
    // are still updated.
    if (const std::optional<RegisterEntry> entry = m_service.select(RegisterService::rowOf(*m_model, row)))
        showEntry(*entry);
    m_menus.MuestroEstado();
    m_menus.ManejoMenu();
}

void frmSelPeriodo::clearFields() {
    // Index -1 leaves a combo with no entry selected, which gathered reads as empty text.
    for (QComboBox* combo : {m_combustible, m_inversion, m_promovido, m_secuencia})
        combo->setCurrentIndex(-1);
    for (QLineEdit* field : {m_nroRG, m_anioRG, m_exp2, m_exp3})
        field->clear();
    m_fecha->setValue(QString());
    m_pyme->setChecked(false);
    m_exportador->setChecked(false);
    // Because m_exp1 is disabled and cannot be typed in, clearing refills it with the prefix.
    m_exp1->setText(QStringLiteral("S01"));
}

QWidget* frmSelPeriodo::firstField() const {
    return m_combustible;
}

RegisterEntry frmSelPeriodo::gathered() const {
    RegisterEntry entry;
    // An unselected list gives empty text, not whatever text the combo still shows.
    entry.combustible = m_combustible->currentIndex() >= 0 ? m_combustible->currentText() : QString();
    entry.inversion = m_inversion->currentIndex() >= 0 ? m_inversion->currentText() : QString();
    entry.promovido = m_promovido->currentIndex() >= 0 ? m_promovido->currentText() : QString();
    entry.nroRG = m_nroRG->text();
    entry.anioRG = m_anioRG->text();
    // The sequence is stored as the list index, so it is -1 when no entry is selected.
    entry.secuencia = m_secuencia->currentIndex();
    entry.exp1 = m_exp1->text();
    entry.exp2 = m_exp2->text();
    entry.exp3 = m_exp3->text();
    // The date is taken as typed, not as a parsed value.
    entry.fechaPresentacion = m_fecha->typed();
    entry.pyme = m_pyme->isChecked();
    entry.exportador = m_exportador->isChecked();
    return entry;
}

void frmSelPeriodo::showEntry(const RegisterEntry& entry) {
    // The three reference lists are positioned by UbicoEnCombo, while the sequence is set directly
    // by index.
    UbicoEnCombo(*m_combustible, entry.combustible, 1);
    UbicoEnCombo(*m_promovido, entry.promovido, 1);
    UbicoEnCombo(*m_inversion, entry.inversion, 1);
    m_nroRG->setText(entry.nroRG);
    m_anioRG->setText(entry.anioRG);
    m_secuencia->setCurrentIndex(entry.secuencia);
    m_exp1->setText(entry.exp1);
    m_exp2->setText(entry.exp2);
    m_exp3->setText(entry.exp3);
    m_pyme->setChecked(entry.pyme);
    m_exportador->setChecked(entry.exportador);
    m_fecha->setValue(entry.fechaPresentacion);
}

void frmSelPeriodo::editingStarts(Mode) {
    m_menus.editing();
    // Revisar and Plan stay off during an entry; listEntered turns them back on.
    m_review->setEnabled(false);
    m_plan->setEnabled(false);
}

Outcome<> frmSelPeriodo::save(Mode) {
    m_menus.editing();
    const Outcome<> outcome = m_service.accept(gathered());
    // When RegisterChecks says the refusal empties a field, the date box is the field cleared.
    if (outcome.refused() && RegisterChecks::emptiesField(outcome.refusal()))
        m_fecha->setValue(QString());
    return outcome;
}

void frmSelPeriodo::saved() {
    m_menus.MuestroEstado();
    enterList();
    m_menus.ManejoMenu();
    // The saved application becomes the grid's current row, and with the focus the active one.
    const int saved = RegisterService::rowOfKey(*m_model, m_service.activeKey());
    if (saved >= 0) {
        // The flag keeps this setCurrentIndex from running select again for the row just saved.
        m_refreshing = true;
        grid()->setCurrentIndex(m_model->index(saved, 0));
        m_refreshing = false;
    }
    focusGrid();
}

void frmSelPeriodo::cancelled() {
    // The menus are told whether a fuel type is still shown once the entry is cancelled.
    m_menus.cancelled(m_combustible->currentIndex() >= 0);
}

void frmSelPeriodo::remove() {
    // Deletion begins before the question is asked. A refused confirmation skips the removal and
    // goes straight back to the list.
    beginDeletion(Button::Delete);
    if (m_service.confirmDelete()) {
        const Outcome<> outcome = m_service.remove(m_service.activeKey());
        if (!outcome.ok())
            m_messages.MuestroError(outcome.message());
        // The deleted status is set once deletion is confirmed, whether the removal succeeded or
        // failed.
        m_menus.deletedStatus();
    }
    enterList();
    focusGrid();
}
