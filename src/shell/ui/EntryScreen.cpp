/*
 * A base dialog for list-and-edit screens: a grid of rows, a panel of fields and a bar of buttons.
 * The building helpers (makeGrid, makeButtonBar, layOut) must run before enterList, since the
 * modes use m_grid, m_fields and the buttons. The mode alternates between List, where the grid's
 * current row is shown in the disabled fields, and Adding or Modifying, where the fields open and
 * only Accept and Cancel are offered. Hooks such as save, showCurrentRow and refreshRows give the
 * screen's own data. Field watchers share the m_watching flag, so their handlers stop once the
 * screen is destroyed.
 */
#include "shell/ui/EntryScreen.h"

#include "shell/ui/AccessKeys.h"
#include "shell/ui/EnterKey.h"
#include "shell/ui/FieldWidths.h"
#include "shell/ui/FormScroller.h"
#include "shell/ui/ScreenOpener.h"
#include "shell/ui/ScreenProcedures.h"
#include "shell/ui/WindowPlacement.h"
#include "startup/ContextoTrabajo.h"
#include "startup/StartupRules.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace {

using Button = EntryScreen::Button;

// The object name, caption and tool tip a role's button gets.
struct StandardButton {
    const char* name;
    const char* caption;
    const char* toolTip;
};

// By Button.
constexpr StandardButton kStandard[] = {
    {"BtnAgregar", "Agr", "Agregar"},   {"BtnModificar", "Mod", "Modificar"},
    {"BtnEliminar", "Eli", "Eliminar"}, {"btnTodos", "All", "Eliminar Todo"},
    {"BtnSi", "Si", "Aceptar"},         {"BtnNo", "No", "Cancelar"},
    {"btnImportar", "Imp", "Importar"}, {"btnDetallar", "Det", "detallar"},
    {"BtnSalir", "Salir", "Salir"},
};

// Every role, in the order of kStandard, so the mode loops visit each button.
constexpr Button kAll[] = {Button::Add,    Button::Modify, Button::Delete, Button::DeleteAll, Button::Accept,
                           Button::Cancel, Button::Import, Button::Detail, Button::Exit};

// Another window or a popup taking the focus is not the user leaving a field.
bool userMoved(const QEvent& event) {
    // Called only for focus events, so the cast holds.
    const Qt::FocusReason reason = static_cast<const QFocusEvent&>(event).reason();
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

// Hands a field's events to a handler before the field sees them, while the screen lives.
class FieldWatcher : public QObject {
  public:
    // Parented to the field, the watcher dies with it. The shared flag covers a field that
    // outlives the screen: the handler is no longer called.
    FieldWatcher(QWidget& field, std::shared_ptr<const bool> watching, std::function<bool(QEvent*)> handler)
        : QObject(&field), m_watching(std::move(watching)), m_handler(std::move(handler)) {
        field.installEventFilter(this);
    }

  protected:
    // Once the flag is false, every event passes to the field as if no watcher were installed.
    bool eventFilter(QObject*, QEvent* event) override { return *m_watching && m_handler(event); }

  private:
    std::shared_ptr<const bool> m_watching;
    std::function<bool(QEvent*)> m_handler;
};

}  // namespace

EntryScreen::EntryScreen(ContextoTrabajo& contexto, Messages& messages, QWidget* parent,
                         Qt::WindowFlags flags)
    : QDialog(parent, flags), m_context(contexto), m_messages(messages) {
    // Enter presses Accept only while editing; in List mode no default button is offered, so Enter
    // moves on as Tab does.
    EnterKey::install(*this,
                      [this]() -> QAbstractButton* { return editing() ? button(Button::Accept) : nullptr; });
}

// Silences every field watcher, whose handlers capture this screen.
EntryScreen::~EntryScreen() {
    *m_watching = false;
}

int EntryScreen::Inicializo() {
    // Clears any busy pointer left by the work that opened the screen.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    // A screen that may not open shows why as an error and returns Rejected without appearing.
    if (const QString refusal = openingRefusal(); !refusal.isEmpty()) {
        m_messages.MuestroError(refusal);
        return QDialog::Rejected;
    }
    return ScreenOpener::exec(*this);
}

// A plain exec keeps the same opening refusal.
int EntryScreen::exec() {
    if (const QString refusal = openingRefusal(); !refusal.isEmpty()) {
        m_messages.MuestroError(refusal);
        return QDialog::Rejected;
    }
    return QDialog::exec();
}

// Escape or closing while editing cancels the entry and returns to the list instead of closing the
// screen.
void EntryScreen::reject() {
    if (editing())
        cancelEntry();
    else
        QDialog::reject();
}

// Building.

QTableView* EntryScreen::makeGrid(const QString& name, QAbstractItemModel& model, int rowHeaderWidth) {
    // A read-only grid that selects one whole row at a time.
    m_grid = new QTableView(this);
    m_grid->setObjectName(name);
    m_grid->setModel(&model);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the grid for the next control instead of walking its cells.
    m_grid->setTabKeyNavigation(false);
    m_grid->verticalHeader()->setFixedWidth(rowHeaderWidth);
    // The filter lets eventFilter show the row when the user tabs or clicks into the grid.
    m_grid->installEventFilter(this);
    // The current row fills the fields only while listing, so moving in the grid never overwrites
    // an entry being edited.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        if (m_mode == Mode::List)
            showRow();
    });
    return m_grid;
}

// Each column gets the width of its bold heading plus 16, or its size hint if wider. The total is
// returned for sizing the screen.
int EntryScreen::fitColumnsToHeadings(const QStringList& headings) {
    QHeaderView& header = *m_grid->horizontalHeader();
    // A selected row draws every heading in bold.
    QFont bold = header.font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    int total = 0;
    for (int c = 0; c < m_grid->model()->columnCount(); ++c) {
        // Headings beyond the given list come from the model's header data.
        const QString heading =
            c < headings.size() ? headings.at(c) : m_grid->model()->headerData(c, Qt::Horizontal).toString();
        m_grid->setColumnWidth(c,
                               std::max(metrics.horizontalAdvance(heading) + 16, header.sectionSizeHint(c)));
        total += m_grid->columnWidth(c);
    }
    return total;
}

QWidget* EntryScreen::makeTaxpayerLine(TaxpayerFirst first) {
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::StyledPanel);
    auto* layout = new QHBoxLayout(line);
    auto* caption = new QLabel(QStringLiteral("Informante Activo"), line);
    caption->setObjectName(QStringLiteral("lblInformanteActivo"));
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    const QString cuit = dashedCuit(m_context.CuitInformante);
    // Only the first 25 characters of the name are shown.
    const QString name = m_context.ApynInformante.left(25);
    auto* taxpayer = new QLabel(
        first == TaxpayerFirst::Cuit ? cuit + QLatin1Char(' ') + name : name + QLatin1Char(' ') + cuit, line);
    taxpayer->setObjectName(QStringLiteral("lblInformante"));
    layout->addWidget(caption);
    layout->addWidget(taxpayer, 1);
    return line;
}

QWidget* EntryScreen::makeButtonBar(std::initializer_list<Button> buttons,
                                    std::initializer_list<OwnName> ownNames, bool exitAtBottom) {
    auto* bar = new QWidget(this);
    auto* layout = new QVBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    for (Button role : buttons) {
        // kStandard is indexed by the role's value, so its order must follow Button's.
        const StandardButton& standard = kStandard[std::size_t(role)];
        const char* name = standard.name;
        // The last own name given for the role wins; otherwise the standard name is kept.
        for (const OwnName& own : ownNames)
            name = own.role == role ? own.name : name;
        QPushButton* made = screenButton(bar, QLatin1String(name), QString::fromUtf8(standard.caption),
                                         QString::fromUtf8(standard.toolTip));
        m_buttons[std::size_t(role)] = made;
        // With exitAtBottom the stretch goes just before Exit, pushing it to the bottom; otherwise
        // it follows every button.
        if (role == Button::Exit && exitAtBottom)
            layout->addStretch();
        layout->addWidget(made);
    }
    if (!exitAtBottom)
        layout->addStretch();
    // Only roles whose button exists on this bar are connected.
    if (QPushButton* add = button(Button::Add))
        connect(add, &QPushButton::clicked, this, [this] { enterEditing(Mode::Adding); });
    if (QPushButton* modify = button(Button::Modify))
        connect(modify, &QPushButton::clicked, this, [this] { enterEditing(Mode::Modifying); });
    if (QPushButton* accept = button(Button::Accept))
        connect(accept, &QPushButton::clicked, this, [this] { acceptEntry(); });
    if (QPushButton* cancel = button(Button::Cancel))
        connect(cancel, &QPushButton::clicked, this, [this] { cancelEntry(); });
    if (QPushButton* exit = button(Button::Exit))
        connect(exit, &QPushButton::clicked, this, [this] { leave(); });
    return bar;
}

// The screen needs one grid and its field panel. Everything is wrapped in m_form, so
// scrollWhenCramped can later move the whole form into a scroller.
void EntryScreen::layOut(std::initializer_list<QWidget*> above, QWidget& fields, QWidget& bar) {
    m_fields = &fields;
    auto* left = new QVBoxLayout;
    for (QWidget* line : above)
        left->addWidget(line);
    left->addWidget(m_grid, 1);
    left->addWidget(&fields);
    m_form = new QWidget;
    m_form->setObjectName(QStringLiteral("form"));
    auto* main = new QHBoxLayout(m_form);
    main->addLayout(left, 1);
    main->addWidget(&bar);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_form);
    // Before a screen fixes its size on the layout's.
    FieldWidths::fitLongestValues(fields);
}

// Recorded so that later mode changes keep the button hidden too.
void EntryScreen::neverOffer(Button role) {
    m_neverOffered << role;
    if (QPushButton* never = button(role))
        MuestroControl(*never, false);
}

// Modes.

void EntryScreen::enterList() {
    // Rows are refreshed before counting them, so the buttons follow the current data.
    m_mode = Mode::List;
    clearFields();
    refreshRows();
    const bool rows = m_grid->model()->rowCount() > 0;
    for (Button role : kAll) {
        QPushButton* shown = button(role);
        if (!shown)
            continue;
        if (m_neverOffered.contains(role)) {
            MuestroControl(*shown, false);
        } else if (role == Button::Add) {  // in view even when it is not offered
            shown->setVisible(true);
            shown->setEnabled(offersAdding(rows));
        } else if (role == Button::Import || role == Button::Exit) {
            MuestroControl(*shown, true);
        } else if (role == Button::Accept || role == Button::Cancel) {
            MuestroControl(*shown, false);
        } else {
            MuestroControl(*shown, rows);
        }
    }
    // Fields stay read-only in List mode; they only show the current row.
    m_fields->setEnabled(false);
    m_grid->setEnabled(true);
    listEntered(rows);
}

void EntryScreen::enterEditing(Mode mode) {
    // Modify without a current row does nothing.
    if (mode == Mode::Modifying && !hasCurrentRow())
        return;
    // editingStarts runs before m_mode changes, so it still sees the list mode.
    editingStarts(mode);
    m_mode = mode;
    if (mode == Mode::Adding)
        clearFields();
    else
        showCurrentRow();
    // The pressed button stays in view, disabled; only Accept and Cancel are offered.
    const Button kept = mode == Mode::Adding ? Button::Add : Button::Modify;
    for (Button role : kAll) {
        if (QPushButton* shown = button(role); shown && !m_neverOffered.contains(role))
            MuestroControl(*shown, role == Button::Accept || role == Button::Cancel);
    }
    button(kept)->setVisible(true);
    m_grid->setEnabled(false);
    m_fields->setEnabled(true);
    // The first field takes the focus so typing starts there.
    if (QWidget* first = firstField())
        first->setFocus(Qt::OtherFocusReason);
}

// m_rowsShown tells whether moving the focus or the current row already showed the row. If neither
// did, the row is shown here, so the fields always match the grid.
void EntryScreen::focusGrid(bool lastRow) {
    const int before = m_rowsShown;
    m_grid->setFocus(Qt::OtherFocusReason);
    QAbstractItemModel& model = *m_grid->model();
    if (model.rowCount() > 0) {
        if (lastRow) {
            // All rows are fetched first so the last row selected is really the model's last.
            while (model.canFetchMore({}))
                model.fetchMore({});
            m_grid->setCurrentIndex(model.index(model.rowCount() - 1, 0));
        } else if (!m_grid->currentIndex().isValid()) {
            // With no current row the first one is chosen; an existing current row is kept.
            m_grid->setCurrentIndex(model.index(0, 0));
        }
    }
    // Also when the window is not the active one and no focus event comes.
    if (m_rowsShown == before)
        showRow();
}

// Focusing a line edit this way also selects its text, so the user can retype a refused value at
// once.
void EntryScreen::focusField(const QString& name) {
    if (QWidget* field = findChild<QWidget*>(name)) {
        field->setFocus(Qt::OtherFocusReason);
        if (auto* line = qobject_cast<QLineEdit*>(field))
            SeleccionoTexto(*line);
    }
}

void EntryScreen::acceptEntry() {
    if (!editing())
        return;
    // A refused save focuses the named field and keeps editing. A failed one stays in editing
    // unless failureEndsEntry says otherwise. Otherwise the list comes back.
    const Outcome<> outcome = save(m_mode);
    tell(outcome);
    if (outcome.refused()) {
        focusField(outcome.refusal().field);
        return;
    }
    if (outcome.failed() && !failureEndsEntry())
        return;
    saved();
}

void EntryScreen::tellMessage(const QString& message) {
    if (!message.isEmpty())
        m_messages.MuestroError(message);
}

void EntryScreen::saved() {
    enterList();
    focusGrid();
}

void EntryScreen::cancelEntry() {
    enterList();
    focusGrid();
    cancelled();
}

// Hides every other visible button and disables kept and the grid, so nothing else can be used
// while the question is open.
void EntryScreen::beginDeletion(Button kept) {
    for (Button role : kAll) {
        // The items button is left as it is while the question is open; the list decides it afterwards.
        if (role == Button::Detail)
            continue;
        if (QPushButton* shown = button(role); shown && role != kept && shown->isVisible())
            MuestroControl(*shown, false);
    }
    button(kept)->setEnabled(false);
    m_grid->setEnabled(false);
}

// The row being asked about is shown first. Whatever the answer, the screen returns to the list
// with the grid focused.
void EntryScreen::deleteRows(Button kept, const QString& caption, const QString& question,
                             const std::function<Outcome<>()>& deletion, Messages::Icon icon,
                             Messages::Answer preferred) {
    showCurrentRow();
    beginDeletion(kept);
    if (m_messages.askYesNo(caption, question, icon, preferred))
        tell(deletion());
    enterList();
    focusGrid();
}

bool EntryScreen::hasCurrentRow() const {
    return m_grid->currentIndex().isValid();
}

void EntryScreen::clearFields() {
    LimpioFormulario(*m_fields);
}

// The field watcher.

void EntryScreen::watch(QWidget& field, std::function<bool(QEvent*)> handler) {
    // The watcher is owned by the field, so nothing here has to delete it.
    new FieldWatcher(field, m_watching, std::move(handler));
}

void EntryScreen::whenLeft(QWidget& field, std::function<void()> action) {
    watch(field, [this, action = std::move(action)](QEvent* event) {
        // Acts only while editing and only when the user moved the focus. Returning false lets the
        // field still handle the event.
        if (event->type() == QEvent::FocusOut && editing() && userMoved(*event))
            action();
        return false;
    });
}

void EntryScreen::upperCaseWhenLeft(QLineEdit& field) {
    // Capturing the field by reference holds because the watcher, and so this handler, is
    // destroyed with the field.
    whenLeft(field, [&field] { field.setText(field.text().toUpper()); });
}

void EntryScreen::advanceWhenFull(QLineEdit& field, QWidget& next) {
    connect(&field, &QLineEdit::textEdited, this, [this, &field, &next] {
        // textEdited comes from user edits only, so setting a value never jumps. For example, with
        // maxLength 4, typing the fourth character moves the focus to next.
        if (editing() && field.text().size() >= field.maxLength())
            next.setFocus(Qt::TabFocusReason);
    });
}

// Links each widget to the one after it, in the order given.
void EntryScreen::inTabOrder(std::initializer_list<QWidget*> widgets) {
    QWidget* previous = nullptr;
    for (QWidget* widget : widgets) {
        if (previous)
            QWidget::setTabOrder(previous, widget);
        previous = widget;
    }
}

// Events.

void EntryScreen::shown(bool first) {
    // The first program show puts the focus on the grid, which also shows its current row.
    if (first)
        focusGrid();
}

void EntryScreen::showEvent(QShowEvent* event) {
    // A show the window system causes, such as restoring the window, counts as neither first nor
    // by the program. A screen that refused to open never counts either.
    const bool byProgram = !event->spontaneous() && openingRefusal().isEmpty();
    const bool first = byProgram && !m_shownBefore;
    if (first) {
        // These run once, before placement, so the widths and any scroller are in place when the
        // window is fitted to the display.
        FieldWidths::fitLongestValues(*this);
        AccessKeys::assign(*this);
        scrollWhenCramped();
    }
    // Inside another window (the register in the main window) the dialog does not place itself. A window
    // larger than its display is made to fit it before it is placed.
    if (isWindow()) {
        if (!event->spontaneous())
            WindowPlacement::fitToDisplay(*this);
        QDialog::showEvent(event);
    } else {
        QWidget::showEvent(event);
    }
    if (!byProgram)
        return;
    m_shownBefore = true;
    shown(first);
}

void EntryScreen::scrollWhenCramped() {
    // After the first scroller, m_form's parent is the scroller, so the form is never wrapped
    // twice.
    if (!m_form || m_form->parentWidget() != this)
        return;
    // The size the screen was made for: a window's first size, the size asked for inside another window.
    const QSize designed = (isWindow() ? size() : sizeHint()).expandedTo(minimumSizeHint());
    const QSize room = WindowPlacement::roomFor(*this);
    if (designed.width() <= room.width() && designed.height() <= room.height())
        return;
    auto* scroller = new FormScroller(this);
    // The layout item replaceWidget returns belongs to the caller, so it is deleted here.
    delete layout()->replaceWidget(m_form, scroller);
    // Scrolled, the form keeps that size, so that nothing in it is squeezed.
    m_form->setMinimumSize(designed);
    scroller->take(*m_form);
    // The window's least size follows the scroller's now, before the window is fitted to the display.
    layout()->activate();
}

bool EntryScreen::eventFilter(QObject* watched, QEvent* event) {
    // Only the user's own moves into the grid show the row; focus moved by the program is handled
    // in focusGrid.
    if (watched == m_grid && event->type() == QEvent::FocusIn && m_mode == Mode::List && userMoved(*event))
        showRow();
    return QDialog::eventFilter(watched, event);
}

void EntryScreen::showRow() {
    // Counting each showing lets focusGrid tell whether the row was already shown.
    ++m_rowsShown;
    showCurrentRow();
}
