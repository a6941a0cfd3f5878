#include "operations/ui/OperationHeaderScreen.h"

#include "import/ui/FrmImportacion.h"
#include "operations/AmortizationText.h"
#include "operations/IdentifierChecks.h"
#include "operations/IdentifierLookups.h"
#include "operations/OperationHeaderList.h"
#include "operations/clsDatos.h"
#include "operations/ui/OperationItemScreen.h"
#include "shell/Messages.h"
#include "shell/ui/AmountFilter.h"
#include "shell/ui/CuitBox.h"
#include "shell/ui/DateBox.h"
#include "shell/ui/DigitsOnlyFilter.h"
#include "shell/ui/ScreenOpener.h"
#include "shell/ui/ScreenProcedures.h"
#include "shell/ui/SelectOnFocus.h"
#include "startup/ContextoTrabajo.h"
#include "startup/StartupRules.h"

#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QVBoxLayout>

namespace {

OperationHeaderScreen::ItemScreenFactory& itemFactory() {
    static OperationHeaderScreen::ItemScreenFactory factory;
    return factory;
}

OperationHeaderScreen::ImportScreenFactory& importFactory() {
    static OperationHeaderScreen::ImportScreenFactory factory;
    return factory;
}

// Hands a field's events to a handler before the field sees them.
// The handlers belong to the screen's kind, so they stop as soon as that part of the screen is destroyed
// (the fields still receive focus events while the dialog itself goes away).
class FieldWatcher : public QObject {
  public:
    FieldWatcher(QWidget& field, std::shared_ptr<const bool> watching, std::function<bool(QEvent*)> handler)
        : QObject(&field), m_watching(std::move(watching)), m_handler(std::move(handler)) {
        field.installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override { return *m_watching && m_handler(event); }

  private:
    std::shared_ptr<const bool> m_watching;
    std::function<bool(QEvent*)> m_handler;
};

// While an item screen is open the header screen is shrunk out of the way and then put back as it was.
// (Hiding it would end its own modal loop.)
class ShrunkWhileOpen {
  public:
    explicit ShrunkWhileOpen(QWidget& screen)
        : m_screen(screen), m_geometry(screen.geometry()), m_minimum(screen.minimumSize()) {
        m_screen.setMinimumSize(0, 0);
        m_screen.resize(1, 1);
        if (const QScreen* display = m_screen.screen())
            m_screen.move(display->geometry().center());
    }
    ~ShrunkWhileOpen() {
        m_screen.setMinimumSize(m_minimum);
        m_screen.setGeometry(m_geometry);
    }
    ShrunkWhileOpen(const ShrunkWhileOpen&) = delete;
    ShrunkWhileOpen& operator=(const ShrunkWhileOpen&) = delete;

  private:
    QWidget& m_screen;
    QRect m_geometry;
    QSize m_minimum;
};

}  // namespace

void OperationHeaderScreen::setItemScreenFactory(ItemScreenFactory factory) {
    itemFactory() = std::move(factory);
}

void OperationHeaderScreen::setImportScreenFactory(ImportScreenFactory factory) {
    importFactory() = std::move(factory);
}

OperationHeaderScreen::OperationHeaderScreen(OperationKind kind, Messages& messages,
                                             ContextoTrabajo& contexto, const Settings& settings,
                                             QWidget* parent)
    : QDialog(parent),
      m_messages(messages),
      m_contexto(contexto),
      m_settings(settings),
      m_reference(contexto.CarpetaAplicacion, settings),
      m_service(*contexto.BaseAplicacion, m_reference, OperationHeaderContext::from(contexto), messages),
      m_kind(kind) {}

void OperationHeaderScreen::setUp() {
    const OperationHeaderKind& of = OperationHeaderKind::of(m_kind);
    setObjectName(of.formName);
    setProperty("helpPage", of.formName + QStringLiteral(".html"));
    setWindowTitle(of.caption);
    setModal(true);
    buildLayout();
    CargoIconos(*this);
    m_modificar->hide();  // headers are never modified: a wrong one is deleted and typed again
    SelectOnFocus::install(*m_fields);
    enterListMode();
}

QPushButton* OperationHeaderScreen::addButton(const QString& name, const QString& caption,
                                              const QString& toolTip) {
    auto* button = new QPushButton(caption, this);
    button->setObjectName(name);
    button->setToolTip(toolTip);
    button->setProperty("tag", toolTip);
    return button;
}

void OperationHeaderScreen::buildLayout() {
    auto* activo = new QLabel(QStringLiteral("Informante Activo"), this);
    activo->setObjectName(QStringLiteral("lblInformanteActivo"));
    QFont bold = activo->font();
    bold.setBold(true);
    activo->setFont(bold);
    auto* informante = new QLabel(
        CuitConGuiones(m_contexto.CuitInformante) + QLatin1Char(' ') + m_contexto.ApynInformante.left(25),
        this);
    informante->setObjectName(QStringLiteral("lblInformante"));

    m_list = new OperationHeaderList(m_contexto.BaseAplicacion, m_kind,
                                     OperationHeaderContext::from(m_contexto).key,
                                     m_contexto.SeparadorDecimal, this);
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("grdDatos"));
    m_grid->setModel(m_list);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->setFixedWidth(50);
    for (int column = 0; column < m_list->columnCount(); ++column) {
        if (column >= m_list->shownColumns()) {
            m_grid->setColumnHidden(column, true);
            continue;
        }
        const QString header = m_list->headerData(column, Qt::Horizontal).toString();
        m_grid->setColumnWidth(column, m_grid->fontMetrics().horizontalAdvance(header) + 16);
    }
    m_grid->installEventFilter(this);
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { copySelected(); });

    m_fields = new QFrame(this);
    m_fields->setObjectName(QStringLiteral("fraDatos"));
    m_fields->setFrameShape(QFrame::StyledPanel);
    auto* fieldsLayout = new QGridLayout(m_fields);
    buildFields(*fieldsLayout);

    m_agregar = addButton(QStringLiteral("BtnAgregar"), QStringLiteral("Agr"), QStringLiteral("Agregar"));
    m_modificar =
        addButton(QStringLiteral("BtnModificar"), QStringLiteral("Mod"), QStringLiteral("Modificar"));
    m_eliminar = addButton(QStringLiteral("BtnEliminar"), QStringLiteral("Eli"), QStringLiteral("Eliminar"));
    m_todos = addButton(QStringLiteral("btnTodos"), QStringLiteral("All"), QStringLiteral("Eliminar Todo"));
    m_si = addButton(QStringLiteral("BtnSi"), QStringLiteral("Si"), QStringLiteral("Aceptar"));
    m_no = addButton(QStringLiteral("BtnNo"), QStringLiteral("No"), QStringLiteral("Cancelar"));
    m_importar = addButton(QStringLiteral("btnImportar"), QStringLiteral("Imp"), QStringLiteral("Importar"));
    m_detallar = addButton(QStringLiteral("btnDetallar"), QStringLiteral("Det"), QStringLiteral("detallar"));
    m_salir = addButton(QStringLiteral("BtnSalir"), QStringLiteral("Salir"), QStringLiteral("Salir"));
    connect(m_agregar, &QPushButton::clicked, this, [this] { enterAddingMode(); });
    connect(m_si, &QPushButton::clicked, this, [this] { acceptEntry(); });
    connect(m_no, &QPushButton::clicked, this, [this] { cancelEntry(); });
    connect(m_eliminar, &QPushButton::clicked, this, [this] { deleteOne(); });
    connect(m_todos, &QPushButton::clicked, this, [this] { deleteAll(); });
    connect(m_importar, &QPushButton::clicked, this, [this] { import(); });
    connect(m_detallar, &QPushButton::clicked, this, [this] { openItems(); });
    connect(m_salir, &QPushButton::clicked, this, [this] { QDialog::accept(); });

    auto* buttons = new QVBoxLayout;
    for (QPushButton* button :
         {m_agregar, m_modificar, m_eliminar, m_todos, m_si, m_no, m_importar, m_detallar, m_salir})
        buttons->addWidget(button);
    buttons->addStretch();

    auto* left = new QVBoxLayout;
    left->addWidget(activo);
    left->addWidget(informante);
    left->addWidget(m_grid, 1);
    left->addWidget(m_fields);
    auto* main = new QHBoxLayout(this);
    main->addLayout(left, 1);
    main->addLayout(buttons);
    resize(900, 600);
}

QLabel* OperationHeaderScreen::addLabel(const QString& text) {
    return new QLabel(text, m_fields);
}

QLineEdit* OperationHeaderScreen::addLine(const QString& name, int maxLength, const QString& toolTip) {
    auto* field = new QLineEdit(m_fields);
    field->setObjectName(name);
    field->setMaxLength(maxLength);
    field->setToolTip(toolTip);
    return field;
}

QLineEdit* OperationHeaderScreen::addDigits(const QString& name, int maxLength, const QString& toolTip) {
    QLineEdit* field = addLine(name, maxLength, toolTip);
    DigitsOnlyFilter::install(*field, m_messages);
    return field;
}

QLineEdit* OperationHeaderScreen::addTotal(const QString& toolTip) {
    QLineEdit* field = addLine(QStringLiteral("dblImpNetoTotal"), 16, toolTip);
    field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    AmountFilter::install(*field, m_messages, m_contexto);
    whenLeft(*field, [this, field] {
        const std::optional<double> value =
            AmortizationText::valor(field->text(), m_contexto.SeparadorDecimal);
        field->setText(amountText(value.value_or(0)));
    });
    return field;
}

DateBox* OperationHeaderScreen::addDate(const QString& toolTip, const QString& minimum) {
    auto* date = new DateBox(m_fields);
    date->setObjectName(QStringLiteral("dteFechaComprobante"));
    date->setToolTip(toolTip);
    date->setSeparador(QStringLiteral("/"));
    date->setFechamin(minimum);
    date->setMensajeerrmin(QStringLiteral("La fecha ingresada no alcanza el mínimo permitido"));
    date->setMessages(&m_messages);
    return date;
}

CuitBox* OperationHeaderScreen::addIssuerCuit(QLineEdit& name, const QString& toolTip) {
    auto* cuit = new CuitBox(m_fields);
    cuit->setObjectName(QStringLiteral("dblCuitEmisor"));
    cuit->setToolTip(toolTip);
    cuit->setConseparador(false);
    cuit->setMensajeerr(QStringLiteral("CUIT INVALIDA"));
    cuit->setMessages(&m_messages);
    cuit->setChecker(
        [exceptions = IdentifierChecks::hostCuitExceptions(m_contexto.CarpetaHost, m_settings)](
            const QString& digits) { return IdentifierChecks::VerificoCuit(digits, exceptions); });
    connect(cuit, &CuitBox::lostFocus, this, [this, cuit, &name] {
        clsDatos cache(*m_contexto.BaseAplicacion, m_contexto.CuitInformante, m_contexto.ApynInformante,
                       m_messages);
        name.setText(cache.getInformados(cuit->value()));
    });
    return cuit;
}

void OperationHeaderScreen::watch(QWidget& field, std::function<bool(QEvent*)> handler) {
    new FieldWatcher(field, m_watching, std::move(handler));
}

void OperationHeaderScreen::stopWatching() {
    *m_watching = false;
}

void OperationHeaderScreen::whenLeft(QWidget& field, std::function<void()> action) {
    watch(field, [action = std::move(action)](QEvent* event) {
        if (event->type() == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                action();
        }
        return false;
    });
}

void OperationHeaderScreen::upperCaseWhenLeft(QLineEdit& field) {
    whenLeft(field, [&field] { field.setText(field.text().toUpper()); });
}

QString OperationHeaderScreen::amountText(double value) const {
    return AmortizationText::dosDecimales(value, m_contexto.SeparadorDecimal);
}

QString OperationHeaderScreen::cuitText(double cuit) {
    return cuit == 0 ? QString() : QString::number(qint64(cuit)).rightJustified(11, QLatin1Char('0'));
}

void OperationHeaderScreen::inTabOrder(std::initializer_list<QWidget*> widgets) {
    QWidget* previous = nullptr;
    for (QWidget* widget : widgets) {
        if (previous)
            QWidget::setTabOrder(previous, widget);
        previous = widget;
    }
}

void OperationHeaderScreen::refreshList() {
    enterListMode();
    focusGrid();
}

void OperationHeaderScreen::enterListMode() {
    m_mode = Mode::List;
    m_grid->setEnabled(true);
    for (QPushButton* button : {m_agregar, m_importar, m_salir})
        MuestroControl(*button, true);
    if (!m_list->refresh())
        m_messages.MuestroError(QStringLiteral("No se pudo leer la lista de operaciones: ") +
                                m_list->lastError());
    LimpioFormulario(*m_fields);
    const bool rows = !m_list->isEmpty();
    for (QPushButton* button : {m_eliminar, m_todos, m_detallar})
        MuestroControl(*button, rows);
    MuestroControl(*m_si, false);
    MuestroControl(*m_no, false);
    m_fields->setEnabled(false);
}

void OperationHeaderScreen::enterAddingMode() {
    m_mode = Mode::Adding;
    for (QPushButton* button : {m_eliminar, m_todos, m_importar, m_salir, m_detallar})
        MuestroControl(*button, false);
    MuestroControl(*m_si, true);
    MuestroControl(*m_no, true);
    m_agregar->setVisible(true);
    m_agregar->setEnabled(false);
    m_fields->setEnabled(true);
    m_grid->setEnabled(false);
    LimpioFormulario(*m_fields);
    focusField(OperationHeaderKind::of(m_kind).firstField);
}

// The grid takes the focus at its first column; with rows and none selected, the first (or last) is.
void OperationHeaderScreen::focusGrid(bool lastRow) {
    m_grid->setFocus();
    if (m_list->isEmpty())
        return;
    if (lastRow) {
        while (m_list->canFetchMore({}))
            m_list->fetchMore({});
        m_grid->setCurrentIndex(m_list->index(m_list->rowCount() - 1, 0));
    } else if (!m_grid->currentIndex().isValid()) {
        m_grid->setCurrentIndex(m_list->index(0, 0));
    }
    copySelected();
}

void OperationHeaderScreen::focusField(const QString& name) {
    if (auto* field = findChild<QWidget*>(name))
        field->setFocus();
}

void OperationHeaderScreen::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (m_activated)
        return;
    m_activated = true;
    focusGrid();
}

bool OperationHeaderScreen::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_grid && event->type() == QEvent::FocusIn && m_mode == Mode::List)
        copySelected();
    return QDialog::eventFilter(watched, event);
}

OperationHeader OperationHeaderScreen::selectedRow() const {
    const QModelIndex current = m_grid->currentIndex();
    return current.isValid() ? m_list->header(current.row()) : OperationHeader();
}

// A deposit is the taxpayer's: its identity carries the taxpayer's CUIT whatever the row holds.
OperationDeletion::Identity OperationHeaderScreen::selectedIdentity() const {
    const OperationHeader row = selectedRow();
    if (m_kind == OperationKind::Deposits)
        return OperationDeletion::Identity::deposit(m_contexto.CuitInformante, row.NroComprobante);
    return row.identity();
}

void OperationHeaderScreen::copySelected() {
    if (m_mode != Mode::List)
        return;
    const QModelIndex current = m_grid->currentIndex();
    if (!current.isValid() || current.data().toString().isEmpty()) {
        LimpioFormulario(*m_fields);
        return;
    }
    copyRow(m_list->header(current.row()));
}

void OperationHeaderScreen::acceptEntry() {
    if (m_mode != Mode::Adding)
        return;
    const OperationHeaderService::Outcome outcome = m_service.add(m_kind, gather());
    writeBack(outcome);
    if (!outcome.failure.isEmpty()) {
        m_messages.MuestroError(outcome.failure);
        return;
    }
    if (outcome.refusal) {
        m_messages.MuestroError(outcome.refusal->message);
        focusField(outcome.refusal->field);
        return;
    }
    enterListMode();
    focusGrid();
}

void OperationHeaderScreen::cancelEntry() {
    enterListMode();
    focusGrid();
}

// The selected row is shown in the fields and everything but `kept` (disabled) leaves the button bar while
// the question is asked.
void OperationHeaderScreen::beginDeletion(QPushButton& kept) {
    copySelected();
    for (QPushButton* button : {m_agregar, m_eliminar, m_todos, m_importar, m_salir, m_detallar}) {
        if (button != &kept)
            MuestroControl(*button, false);
    }
    kept.setEnabled(false);
    m_grid->setEnabled(false);
}

// Asks the question and, on Yes, runs the deletion; whatever the answer, the screen ends in list mode.
void OperationHeaderScreen::confirmDeletion(QPushButton& kept, const QString& question,
                                            const std::function<OperationHeaderService::Change()>& deletion) {
    beginDeletion(kept);
    if (m_messages.askYesNo(QStringLiteral("CONFIRMAR"), question)) {
        const OperationHeaderService::Change change = deletion();
        if (!change.ok())
            m_messages.MuestroError(change.error);
    }
    enterListMode();
    focusGrid();
}

void OperationHeaderScreen::deleteOne() {
    const OperationDeletion::Identity identity = selectedIdentity();
    confirmDeletion(*m_eliminar, QStringLiteral("¿Confirma la eliminación de los datos ?"),
                    [this, identity] { return m_service.remove(identity); });
}

void OperationHeaderScreen::deleteAll() {
    confirmDeletion(*m_todos, QStringLiteral("¿Confirma la eliminación de todos los comprobantes del rubro?"),
                    [this] { return m_service.removeAll(m_kind); });
}

void OperationHeaderScreen::import() {
    const OperationHeaderKind& of = OperationHeaderKind::of(m_kind);
    // The import window of the kind, unless a factory was set to make another.
    const ImportScreenFactory factory =
        importFactory() ? importFactory() : FrmImportacion::factory(m_contexto, m_messages, m_settings);
    std::unique_ptr<QDialog> window = factory(of.importTitle, of.importKind, this);
    if (window)
        ScreenOpener::exec(*window);
    window.reset();
    enterListMode();
    focusGrid(true);
}

// The item screen of the kind, unless a factory was set to make another.
std::unique_ptr<QDialog> OperationHeaderScreen::itemScreen(const OperationHeaderHandOver& operation) {
    if (itemFactory())
        return itemFactory()(operation, this);
    return OperationItemScreen::create(operation.pTdd, operation.pNdd, operation.pCuit, operation.pTNG,
                                       m_contexto, m_messages, m_contexto.CarpetaAplicacion, m_settings,
                                       this);
}

void OperationHeaderScreen::openItems() {
    if (!m_grid->currentIndex().isValid())
        return;
    std::unique_ptr<QDialog> items =
        itemScreen(OperationHeaderHandOver::of(m_kind, selectedRow(), m_service.context()));
    if (!items)
        return;
    {
        ShrunkWhileOpen shrunk(*this);
        ScreenOpener::exec(*items);
    }
    m_grid->setFocus();
}
