#include "application/ui/frmSelPeriodo.h"

#include "application/RegisterFields.h"
#include "application/RegisterKey.h"
#include "shell/Messages.h"
#include "shell/ui/DateBox.h"
#include "shell/ui/DigitsOnlyFilter.h"
#include "shell/ui/ScreenProcedures.h"
#include "shell/ui/SelectOnFocus.h"
#include "startup/ContextoTrabajo.h"
#include "startup/StartupRules.h"
#include "storage/QueryModel.h"
#include "storage/ReferenceData.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>

namespace {

QComboBox* list(QWidget* parent, const char* name) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    return combo;
}

QLineEdit* textField(QWidget* parent, const char* name, int maxLength) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(QLatin1String(name));
    field->setMaxLength(maxLength);
    field->setMaximumWidth(field->fontMetrics().horizontalAdvance(QLatin1Char('0')) * (maxLength + 2) + 12);
    return field;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setToolTip(caption);
    return b;
}

// The check box's caption follows its value: "Pyme (NO)", "Pyme (SI)".
void captionFollowsValue(QCheckBox& box, const QString& name) {
    auto caption = [&box, name](bool ticked) {
        box.setText(name + (ticked ? QStringLiteral(" (SI)") : QStringLiteral(" (NO)")));
    };
    caption(false);
    QObject::connect(&box, &QCheckBox::toggled, &box, caption);
}

// On leaving, a non-empty number is shown with its leading zeros.
void formatOnLeaving(QLineEdit& field, int width) {
    QObject::connect(&field, &QLineEdit::editingFinished, &field,
                     [&field, width] { field.setText(RegisterKey::formatted(field.text(), width)); });
}

}  // namespace

frmSelPeriodo::frmSelPeriodo(ContextoTrabajo& context, Messages& messages, MenuControl& menus,
                             const ReferenceData& reference, QWidget* parent)
    : QWidget(parent),
      m_context(context),
      m_messages(messages),
      m_service(context, messages),
      m_menus(context, &menus) {
    setObjectName(QStringLiteral("frmSelPeriodo"));
    setProperty("helpPage", QStringLiteral("frmSelPeriodo.html"));
    build();
    load(reference);
}

void frmSelPeriodo::build() {
    auto* columns = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("Planilla"));
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->setFixedWidth(8);
    m_grid->setMinimumHeight(220);
    m_grid->installEventFilter(this);
    left->addWidget(m_grid);
    left->addWidget(buildFields());
    columns->addLayout(left);
    columns->addWidget(buildButtons(), 0, Qt::AlignTop);

    SelectOnFocus::install(*this);
    for (QLineEdit* digits : {m_nroRG, m_anioRG, m_exp2, m_exp3})
        DigitsOnlyFilter::install(*digits, m_messages);
    formatOnLeaving(*m_nroRG, 4);
    formatOnLeaving(*m_exp2, 7);
    setTabOrder();

    auto* enter = new QShortcut(QKeySequence(Qt::Key_Return), this, [this] {
        if (m_adding)
            acceptEntry();
    });
    enter->setContext(Qt::WidgetWithChildrenShortcut);
    auto* enterPad = new QShortcut(QKeySequence(Qt::Key_Enter), this, [this] {
        if (m_adding)
            acceptEntry();
    });
    enterPad->setContext(Qt::WidgetWithChildrenShortcut);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this, [this] {
        if (m_adding)
            cancel();
    });
    escape->setContext(Qt::WidgetWithChildrenShortcut);
}

QWidget* frmSelPeriodo::buildFields() {
    m_frame = new QFrame(this);
    m_frame->setObjectName(QStringLiteral("fraDatos"));
    m_frame->setFrameShape(QFrame::StyledPanel);
    auto* grid = new QGridLayout(m_frame);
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
    m_fecha = new DateBox(m_frame);
    m_fecha->setObjectName(QLatin1String(RegisterFields::FechaPresentacion));
    m_fecha->setSeparador(QStringLiteral("/"));
    m_fecha->setMessages(&m_messages);
    m_fecha->setMaximumWidth(m_fecha->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 12);
    m_pyme = new QCheckBox(m_frame);
    m_pyme->setObjectName(QLatin1String(RegisterFields::Pyme));
    captionFollowsValue(*m_pyme, QStringLiteral("Pyme"));
    m_exportador = new QCheckBox(m_frame);
    m_exportador->setObjectName(QLatin1String(RegisterFields::Exportador));
    captionFollowsValue(*m_exportador, QStringLiteral("Exportador"));

    // One row per line of fields, each line left-aligned.
    auto line = [&](int row, const QString& caption, const QList<QWidget*>& widgets) {
        grid->addWidget(label(caption), row, 0);
        auto* fields = new QHBoxLayout;
        for (QWidget* widget : widgets)
            fields->addWidget(widget);
        fields->addStretch();
        grid->addLayout(fields, row, 1);
    };
    for (QComboBox* combo : {m_combustible, m_inversion, m_promovido})
        combo->setMinimumWidth(420);
    line(0, QStringLiteral("Tipo de Combustible"), {m_combustible});
    line(1, QStringLiteral("Tipo de Inversión"), {m_inversion});
    line(2, QStringLiteral("Marca de Proyecto Promovido"), {m_promovido});
    line(
        3, QStringLiteral("N° Resolución Ministerial"),
        {m_nroRG, label(QStringLiteral("/")), m_anioRG, label(QStringLiteral("    Secuencia")), m_secuencia});
    line(4, QStringLiteral("N° de Expediente p/llamado a Concurso"),
         {m_exp1, label(QStringLiteral("-")), m_exp2, label(QStringLiteral("-")), m_exp3});
    line(5, QStringLiteral("Fecha de Presentación del expediente "), {m_fecha, m_pyme, m_exportador});
    return m_frame;
}

QWidget* frmSelPeriodo::buildButtons() {
    auto* bar = new QWidget(this);
    auto* layout = new QVBoxLayout(bar);
    m_agregar = button(bar, "BtnAgregar", QStringLiteral("Agregar"));
    m_modificar = button(bar, "BtnModificar", QStringLiteral("Modificar"));
    m_borrar = button(bar, "BtnBorrar", QStringLiteral("Eliminar"));
    m_si = button(bar, "BtnSi", QStringLiteral("Aceptar"));
    m_no = button(bar, "BtnNo", QStringLiteral("Cancelar"));
    for (QPushButton* b : {m_agregar, m_modificar, m_borrar, m_si, m_no})
        layout->addWidget(b);
    layout->addStretch();
    connect(m_agregar, &QPushButton::clicked, this, &frmSelPeriodo::add);
    connect(m_si, &QPushButton::clicked, this, &frmSelPeriodo::acceptEntry);
    connect(m_no, &QPushButton::clicked, this, &frmSelPeriodo::cancel);
    connect(m_borrar, &QPushButton::clicked, this, &frmSelPeriodo::remove);
    return bar;
}

void frmSelPeriodo::setTabOrder() {
    const QList<QWidget*> order = {
        m_grid, m_combustible, m_inversion, m_promovido,  m_nroRG, m_anioRG, m_secuencia, m_exp2,
        m_exp3, m_fecha,       m_pyme,      m_exportador, m_si,    m_no,     m_agregar,   m_borrar};
    for (int i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order.at(i - 1), order.at(i));
}

void frmSelPeriodo::load(const ReferenceData& reference) {
    CargoIconos(*this);
    MuestroControl(*m_modificar, false);  // modifying an application is not offered
    m_menus.loaded();
    setWindowTitle(QStringLiteral("Solicitudes - C.U.I.T. ") + CuitConGuiones(m_context.CuitInformante));

    LlenoCombo(*m_secuencia, RegisterService::LlenoSecuencia());
    const ReferenceData::Entries lists[] = {reference.fuelTypes(), reference.promotedMarks(),
                                            reference.investmentTypes()};
    QComboBox* combos[] = {m_combustible, m_promovido, m_inversion};
    for (int i = 0; i < 3; ++i) {
        if (!lists[i].ok())
            m_messages.MuestroError(lists[i].error);
        LlenoCombo(*combos[i], lists[i].entries);
    }

    m_model = m_service.createGridModel(this);
    m_grid->setModel(m_model);
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        if (!m_refreshing)
            selectCurrent();
    });
    const QStringList headers = RegisterService::gridHeaders();
    // Each header's length sets its column's width; the grid shows all ten columns.
    int width = m_grid->verticalHeader()->width() + 2 * m_grid->frameWidth();
    for (int c = 0; c < headers.size(); ++c) {
        m_grid->setColumnWidth(
            c, m_grid->horizontalHeader()->fontMetrics().horizontalAdvance(headers.at(c)) + 16);
        width += m_grid->columnWidth(c);
    }
    m_grid->setMinimumWidth(width);
    if (!m_model->lastError().isEmpty())
        m_messages.show(Messages::Icon::Critical, QString(), m_model->lastError());
    clearFields();
    setFieldsEnabled(false);
    enterBrowsing();
}

void frmSelPeriodo::activated() {
    setFieldsEnabled(false);
    enterBrowsing();
    focusGrid();
}

void frmSelPeriodo::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (event->spontaneous())  // restored by the window system, not shown again by the program
        return;
    activated();
}

bool frmSelPeriodo::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_grid && event->type() == QEvent::FocusIn) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            selectCurrent();
    }
    return QWidget::eventFilter(watched, event);
}

void frmSelPeriodo::enterBrowsing() {
    m_adding = false;
    MuestroControl(*m_agregar, true);
    MuestroControl(*m_si, false);
    MuestroControl(*m_no, false);
    refreshGrid(m_grid->currentIndex().row());
    m_grid->setEnabled(true);
    const bool hasRows = m_model->rowCount() > 0;
    m_menus.browsing(hasRows);
    MuestroControl(*m_borrar, hasRows);
    m_frame->setEnabled(false);
}

// Runs the grid's query again and makes the preferred row (or the first) current without selecting it.
void frmSelPeriodo::refreshGrid(int preferredRow) {
    m_refreshing = true;
    if (!m_model->refresh())
        m_messages.show(Messages::Icon::Critical, QString(), m_model->lastError());
    const int rows = m_model->rowCount();
    if (rows > 0)
        m_grid->setCurrentIndex(m_model->index(qBound(0, preferredRow, rows - 1), 0));
    m_refreshing = false;
}

void frmSelPeriodo::selectCurrent() {
    ++m_selections;
    m_grid->setEnabled(true);
    m_menus.selecting();
    const int row = m_grid->currentIndex().row();
    if (m_model->rowCount() == 0 || row < 0)
        return;
    m_menus.rowFound();
    if (const std::optional<RegisterEntry> entry = m_service.select(RegisterService::rowOf(*m_model, row)))
        showEntry(*entry);
    m_menus.MuestroEstado();
    m_menus.ManejoMenu();
}

// Gives the grid the focus, which selects its current row (also when the window is not the active one and
// no focus event comes).
void frmSelPeriodo::focusGrid() {
    const int before = m_selections;
    m_grid->setEnabled(true);
    m_grid->setFocus(Qt::OtherFocusReason);
    if (m_selections == before)
        selectCurrent();
}

void frmSelPeriodo::setFieldsEnabled(bool enabled) {
    for (QWidget* field :
         std::initializer_list<QWidget*>{m_combustible, m_inversion, m_promovido, m_nroRG, m_anioRG,
                                         m_secuencia, m_exp2, m_exp3, m_fecha, m_pyme, m_exportador})
        field->setEnabled(enabled);
    m_exp1->setEnabled(false);
}

void frmSelPeriodo::clearFields() {
    for (QComboBox* combo : {m_combustible, m_inversion, m_promovido, m_secuencia})
        combo->setCurrentIndex(-1);
    for (QLineEdit* field : {m_nroRG, m_anioRG, m_exp2, m_exp3})
        field->clear();
    m_fecha->setValue(QString());
    m_pyme->setChecked(false);
    m_exportador->setChecked(false);
    m_exp1->setText(QStringLiteral("S01"));
}

RegisterEntry frmSelPeriodo::gathered() const {
    RegisterEntry entry;
    entry.combustible = m_combustible->currentIndex() >= 0 ? m_combustible->currentText() : QString();
    entry.inversion = m_inversion->currentIndex() >= 0 ? m_inversion->currentText() : QString();
    entry.promovido = m_promovido->currentIndex() >= 0 ? m_promovido->currentText() : QString();
    entry.nroRG = m_nroRG->text();
    entry.anioRG = m_anioRG->text();
    entry.secuencia = m_secuencia->currentIndex();
    entry.exp1 = m_exp1->text();
    entry.exp2 = m_exp2->text();
    entry.exp3 = m_exp3->text();
    entry.fechaPresentacion = m_fecha->value();
    entry.pyme = m_pyme->isChecked();
    entry.exportador = m_exportador->isChecked();
    return entry;
}

void frmSelPeriodo::showEntry(const RegisterEntry& entry) {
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

void frmSelPeriodo::add() {
    m_menus.editing();
    m_adding = true;
    m_grid->setEnabled(false);
    setFieldsEnabled(true);
    clearFields();
    MuestroControl(*m_si, true);
    MuestroControl(*m_no, true);
    MuestroControl(*m_borrar, false);
    m_agregar->setEnabled(false);
    m_frame->setEnabled(true);
    m_combustible->setFocus(Qt::OtherFocusReason);
}

void frmSelPeriodo::showRefusal(const RegisterRefusal& refusal) {
    QWidget* field = findChild<QWidget*>(refusal.field);
    if (refusal.emptyField && field == m_fecha)
        m_fecha->setValue(QString());
    if (!refusal.message.isEmpty())
        m_messages.MuestroError(refusal.message);
    if (field)
        field->setFocus(Qt::OtherFocusReason);
}

void frmSelPeriodo::acceptEntry() {
    m_menus.editing();
    const RegisterEntry entry = gathered();
    const RegisterOutcome outcome = m_service.accept(entry);
    if (outcome.kind == RegisterOutcome::Kind::Refused) {
        showRefusal(outcome.refusal);
        return;
    }
    if (outcome.kind == RegisterOutcome::Kind::Failed) {
        m_messages.MuestroError(outcome.failure);
        return;
    }
    m_menus.MuestroEstado();
    setFieldsEnabled(false);
    clearFields();
    m_grid->setEnabled(true);
    enterBrowsing();
    m_menus.ManejoMenu();
    // The saved application becomes the grid's current row, and with the focus the active one.
    const int saved = rowOf(m_service.activeKey());
    if (saved >= 0) {
        m_refreshing = true;
        m_grid->setCurrentIndex(m_model->index(saved, 0));
        m_refreshing = false;
    }
    focusGrid();
}

int frmSelPeriodo::rowOf(const ApplicationKey& key) {
    while (m_model->canFetchMore({}))
        m_model->fetchMore({});
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const RegisterRow stored = RegisterService::rowOf(*m_model, row);
        if (stored.NroExpediente == key.NroExpediente && stored.RgMEP == key.RgMEP)
            return row;
    }
    return -1;
}

void frmSelPeriodo::cancel() {
    clearFields();
    enterBrowsing();
    focusGrid();
    setFieldsEnabled(false);
    m_menus.cancelled(m_combustible->currentIndex() >= 0);
}

void frmSelPeriodo::remove() {
    MuestroControl(*m_agregar, false);
    MuestroControl(*m_modificar, false);
    m_borrar->setEnabled(false);
    if (!m_service.confirmDelete()) {
        enterBrowsing();
        return;
    }
    const RegisterOutcome outcome = m_service.deleteApplication(m_service.activeKey());
    if (!outcome.done())
        m_messages.MuestroError(outcome.failure);
    m_menus.deletedStatus();
    clearFields();
    enterBrowsing();
    focusGrid();
}
