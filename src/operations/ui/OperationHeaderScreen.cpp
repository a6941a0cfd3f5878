/*
 * Holds what the operation-header screens share. setUp builds the operation grid, lets the kind
 * fill the entry frame through the add helpers, and wires the buttons. save first tests the issuer
 * CUIT box, then passes the kind's gathered entry to the service and writes the checked values
 * back. Deleting, importing and opening items each run their own dialog or confirmation. The item
 * screen comes from a process-wide factory when one is set, and while it is open this screen is
 * shrunk and then put back as it was.
 */
#include "operations/ui/OperationHeaderScreen.h"

#include "operations/AmortizationText.h"
#include "operations/IdentifierLookups.h"
#include "operations/OperationHeaderList.h"
#include "operations/ui/OperationItemScreen.h"
#include "platform/Messages.h"
#include "shell/ui/AmountFilter.h"
#include "shell/ui/CuitBox.h"
#include "shell/ui/DateBox.h"
#include "shell/ui/DigitsOnlyFilter.h"
#include "shell/ui/ScreenLinks.h"
#include "shell/ui/ScreenOpener.h"
#include "shell/ui/ScreenProcedures.h"
#include "shell/ui/SelectOnFocus.h"
#include "shell/ui/WindowPlacement.h"
#include "startup/ContextoTrabajo.h"
#include "startup/StartupRules.h"

#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableView>

#include <memory>

namespace {

// A function-local static, so the one factory shared by all header screens exists on first use.
OperationHeaderScreen::ItemScreenFactory& itemFactory() {
    static OperationHeaderScreen::ItemScreenFactory factory;
    return factory;
}

// While an item screen is open the header screen is shrunk out of the way and then put back as it was.
// (Hiding it would end its own modal loop.)
class ShrunkWhileOpen {
  public:
    explicit ShrunkWhileOpen(QWidget& screen)
        : m_screen(screen), m_geometry(screen.geometry()), m_minimum(screen.minimumSize()) {
        // The minimum size is cleared first; otherwise the resize to 1×1 would be held at the old
        // minimum.
        m_screen.setMinimumSize(0, 0);
        m_screen.resize(1, 1);
        // The screen may have no display, and then it is left where it is.
        if (const QScreen* display = m_screen.screen())
            m_screen.move(display->geometry().center());
    }
    ~ShrunkWhileOpen() {
        m_screen.setMinimumSize(m_minimum);
        m_screen.setGeometry(m_geometry);
        // A window manager gives the keyboard back to no window after the item screen closes over a shrunk
        // one.
        m_screen.raise();
        m_screen.activateWindow();
    }
    // Copying is deleted so that the old geometry cannot be put back twice.
    ShrunkWhileOpen(const ShrunkWhileOpen&) = delete;
    ShrunkWhileOpen& operator=(const ShrunkWhileOpen&) = delete;

  private:
    QWidget& m_screen;
    QRect m_geometry;
    QSize m_minimum;
};

// The word the user must confirm for both kinds of deletion.
const QString kConfirm = QStringLiteral("CONFIRMAR");

}  // namespace

void OperationHeaderScreen::setItemScreenFactory(ItemScreenFactory factory) {
    // Replaces any earlier factory; an empty function brings back the kind's own item screen.
    itemFactory() = std::move(factory);
}

OperationHeaderScreen::OperationHeaderScreen(OperationKind kind, Messages& messages,
                                             ContextoTrabajo& contexto, const Settings& settings,
                                             QWidget* parent)
    : EntryScreen(contexto, messages, parent),
      m_settings(settings),
      m_reference(contexto.CarpetaAplicacion, settings.databasePassword),
      m_service(*contexto.BaseAplicacion, m_reference, OperationHeaderContext::from(contexto)),
      m_kind(kind) {}

void OperationHeaderScreen::setUp() {
    const OperationHeaderKind& of = OperationHeaderKind::of(m_kind);
    setObjectName(of.formName);
    // The help page is the form name plus ".html".
    setProperty("helpPage", of.formName + QStringLiteral(".html"));
    setWindowTitle(of.caption);
    setModal(true);

    m_list =
        new OperationHeaderList(m_context.BaseAplicacion, m_kind, OperationHeaderContext::from(m_context).key,
                                m_context.SeparadorDecimal, this);
    QTableView* operations = makeGrid(QStringLiteral("grdDatos"), *m_list, 50);
    fitColumnsToHeadings();
    // The columns after shownColumns stay in the model but are hidden in the grid.
    for (int column = m_list->shownColumns(); column < m_list->columnCount(); ++column)
        operations->setColumnHidden(column, true);

    m_fields = new QFrame(this);
    m_fields->setObjectName(QStringLiteral("fraDatos"));
    m_fields->setFrameShape(QFrame::StyledPanel);
    auto* fieldsLayout = new QGridLayout(m_fields);
    // Runs after m_fields exists, because every add helper creates its widget inside that frame.
    buildFields(*fieldsLayout);

    QWidget* bar =
        makeButtonBar({Button::Add, Button::Modify, Button::Delete, Button::DeleteAll, Button::Accept,
                       Button::Cancel, Button::Import, Button::Detail, Button::Exit});
    // Only the kind-specific buttons are connected here.
    connect(button(Button::Delete), &QPushButton::clicked, this, [this] { deleteOne(); });
    connect(button(Button::DeleteAll), &QPushButton::clicked, this, [this] { deleteAll(); });
    connect(button(Button::Import), &QPushButton::clicked, this, [this] { import(); });
    connect(button(Button::Detail), &QPushButton::clicked, this, [this] { openItems(); });
    layOut({makeTaxpayerLine(TaxpayerFirst::Cuit)}, *m_fields, *bar);
    resize(900, 600);

    CargoIconos(*this);
    neverOffer(Button::Modify);
    // Installed once buildFields has put every field in the frame.
    SelectOnFocus::install(*m_fields);
    // The screen opens in list mode.
    enterList();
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
    AmountFilter::install(*field, m_messages, m_context);
    // Example: with "," as the separator, "12,5" becomes "12,50" and "abc" becomes "0,00".
    whenLeft(*field, [this, field] {
        const std::optional<double> value =
            AmortizationText::valueOf(field->text(), m_context.SeparadorDecimal);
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
    // The box save tests; kinds that never call this, such as deposits, leave it null.
    m_issuerCuit = cuit;
    cuit->setObjectName(QStringLiteral("dblCuitEmisor"));
    cuit->setToolTip(toolTip);
    cuit->setConseparador(false);
    cuit->setMensajeerr(OperationHeaderRules::invalidCuit());
    cuit->setMessages(&m_messages);
    cuit->setChecker(IdentifierChecks::hostCuitCheck(m_context.CarpetaHost, m_settings.databasePassword));
    // Only a CUIT the user changed brings its remembered name: passing through the field keeps the name typed
    // or shown, which for a country's CUIT would otherwise be emptied.
    auto entered = std::make_shared<QString>();
    watch(*cuit, [cuit, entered](QEvent* event) {
        if (event->type() == QEvent::FocusIn)
            *entered = cuit->value();
        return false;
    });
    // The name field is captured by reference; it lives in the same frame as the box, so it lasts
    // as long as the box.
    whenLeft(*cuit, [this, cuit, &name, entered] {
        if (cuit->value() == *entered)
            return;
        const Outcome<QString> issuer = m_service.issuerName(cuit->value());
        tell(issuer);
        // On a storage failure the message is shown and the name is emptied.
        name.setText(issuer.ok() ? issuer.value() : QString());
    });
    return cuit;
}

QString OperationHeaderScreen::amountText(double value) const {
    return AmortizationText::twoDecimalText(value, m_context.SeparadorDecimal);
}

void OperationHeaderScreen::refreshList() {
    enterList();
    focusGrid();
}

void OperationHeaderScreen::refreshRows() {
    if (const Outcome<> read = m_list->refresh(); read.failed())
        m_messages.MuestroError(QStringLiteral("No se pudo leer la lista de operaciones: ") +
                                read.failure().text);
}

QWidget* OperationHeaderScreen::firstField() const {
    // Found by the object name in the kind's table; null if no child has that name.
    return findChild<QWidget*>(OperationHeaderKind::of(m_kind).firstField);
}

OperationHeader OperationHeaderScreen::selectedRow() const {
    const QModelIndex current = grid()->currentIndex();
    // With no current row, an empty header is used.
    return current.isValid() ? m_list->header(current.row()) : OperationHeader();
}

OperationDeletion::Identity OperationHeaderScreen::selectedIdentity() const {
    return m_service.identityOf(m_kind, selectedRow());
}

void OperationHeaderScreen::showCurrentRow() {
    const QModelIndex current = grid()->currentIndex();
    // A row whose first cell is empty counts as no row, and the fields are cleared.
    if (!current.isValid() || current.data().toString().isEmpty()) {
        clearFields();
        return;
    }
    copyRow(m_list->header(current.row()));
}

Outcome<> OperationHeaderScreen::save(Mode) {
    // The CUIT box's own test, which leaving the box only warns about, keeps such an issuer out of storage.
    if (m_issuerCuit && m_issuerCuit->refused())
        return Refusal{m_issuerCuit->mensajeerr(), m_issuerCuit->objectName()};
    // writeBack runs whether or not the rules passed the entry, so their changes to the typed
    // values show either way.
    const OperationHeaderRules::Checked added = m_service.add(m_kind, gather());
    writeBack(added);
    // The voucher is stored even when its issuer's name could not be remembered.
    if (added.passed())
        tell(added.remembered);
    // The verdict goes back to the entry screen, which decides whether to return to the list.
    return added.verdict;
}

void OperationHeaderScreen::deleteOne() {
    // Taken now, so the deletion applies to the row selected when the button was pressed, not to
    // whatever is selected after the confirmation.
    const OperationDeletion::Identity identity = selectedIdentity();
    deleteRows(Button::Delete, kConfirm, QStringLiteral("¿Confirma la eliminación de los datos ?"),
               [this, identity] { return m_service.remove(identity); });
}

void OperationHeaderScreen::deleteAll() {
    deleteRows(Button::DeleteAll, kConfirm,
               QStringLiteral("¿Confirma la eliminación de todos los comprobantes del rubro?"),
               [this] { return m_service.removeAll(m_kind); });
}

void OperationHeaderScreen::import() {
    const OperationHeaderKind& of = OperationHeaderKind::of(m_kind);
    std::unique_ptr<QDialog> window = ScreenLinks::links().importScreen(
        of.importTitle, of.importKind, m_context, m_messages, m_settings, this);
    // The links may give no window, and then only the list is read again.
    if (window)
        ScreenOpener::exec(*window);
    // The window is destroyed before the list is read again.
    window.reset();
    enterList();
    focusGrid(true);
}

// The item screen of the kind, unless a factory was set to make another.
std::unique_ptr<QDialog> OperationHeaderScreen::itemScreen(const OperationHeaderHandOver& operation) {
    // A set factory takes precedence; if it returns no window, openItems does nothing.
    if (itemFactory())
        return itemFactory()(operation, this);
    return OperationItemScreen::create(operation.pTdd, operation.pNdd, operation.pCuit, operation.pTNG,
                                       m_context, m_messages, m_context.CarpetaAplicacion, m_settings, this);
}

void OperationHeaderScreen::openItems() {
    // Without a current row there is no operation to open.
    if (!grid()->currentIndex().isValid())
        return;
    std::unique_ptr<QDialog> items =
        itemScreen(OperationHeaderHandOver::of(m_kind, selectedRow(), m_service.context()));
    if (!items)
        return;
    {
        // Placed over this screen as it stands, before it shrinks out of the way.
        WindowPlacement::centreOn(*items, frameGeometry());
        // The screen's size is restored when this scope closes, before focus returns to the grid.
        ShrunkWhileOpen shrunk(*this);
        ScreenOpener::exec(*items);
    }
    grid()->setFocus();
}
