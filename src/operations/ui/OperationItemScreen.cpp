/*
 * Builds and runs the modal entry screen for the items of one operation. The constructor opens the
 * operation through OperationItemService, and only when that succeeds does it build the list, the
 * entry fields for the kind and the button bar. Every line edit is registered in m_lines under its
 * object name, and all later reads and writes look it up there. Typing in or leaving the figure
 * fields sends the current figures to AmortizationRecalc and shows the result. showCurrentRow
 * records in m_anterior the identity that modify and delete use, and save records m_stored so that
 * saved() can reselect the row.
 */
#include "operations/ui/OperationItemScreen.h"

#include "operations/Amortization.h"
#include "operations/OperationItem.h"
#include "operations/OperationItemChecks.h"
#include "operations/OperationItemListModel.h"
#include "platform/Messages.h"
#include "shell/TextRules.h"
#include "shell/ui/AmountFilter.h"
#include "shell/ui/DigitsOnlyFilter.h"
#include "shell/ui/ScreenProcedures.h"
#include "shell/ui/SelectOnFocus.h"
#include "startup/ContextoTrabajo.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace {

namespace F = OperationItemFields;
using AmortizationRecalc::Rate;

// The window title, shared by all three kinds.
const QString kCaption =
    QStringLiteral("Detalle de operaciones- comprobantes vinculados al proyecto -Ley 48.217");
// Passed to deleteRows together with each delete's own question.
const QString kConfirm = QStringLiteral("CONFIRMAR");

// Uses the same kind-to-name mapping as create(), so objectName and the help page (the name plus
// ".html") match the subclass built; Voucher and any value the switch does not list fall to
// FrmDetCpte.
QString formNameOf(OperationItemKind kind) {
    switch (kind) {
        case OperationItemKind::Dispatch:
            return QStringLiteral("FrmDespaDet");
        case OperationItemKind::Deposit:
            return QStringLiteral("FrmServDet");
        case OperationItemKind::Voucher:
            break;
    }
    return QStringLiteral("FrmDetCpte");
}

// Turns a field constant into the key form used both when addLine registers a line and at every
// later lookup, so the two always agree.
QString name(const char* objectName) {
    return QString::fromLatin1(objectName);
}

}  // namespace

// Everything before open() runs whatever the outcome, so even a screen that could not open has its
// name, help page, title and modality; openingRefusal() then returns the stored message.
OperationItemScreen::OperationItemScreen(const QString& pTdd, const QString& pNdd, const QString& pCuit,
                                         const QString& pTNG, ContextoTrabajo& contexto, Messages& messages,
                                         const QString& programFolder, const Settings& settings,
                                         QWidget* parent)
    : EntryScreen(contexto, messages, parent),
      m_programFolder(programFolder),
      m_settings(settings),
      m_kind(OperationItemKinds::fromTipo(pTdd)) {
    setObjectName(formNameOf(m_kind));
    setProperty("helpPage", formNameOf(m_kind) + QStringLiteral(".html"));
    setWindowTitle(kCaption);
    setModal(true);
    open(pTdd, pNdd, pCuit, pTNG);
    // buildLayout and the field code dereference m_service, so none of it may run for an operation
    // that failed to open.
    if (!isOpen())
        return;
    buildLayout();
    CargoIconos(*this);
    enterList();
}

OperationItemScreen::~OperationItemScreen() = default;

// Picks the subclass with the same mapping formNameOf uses; the screen it returns may still have
// failed to open, which isOpen() reports.
std::unique_ptr<OperationItemScreen> OperationItemScreen::create(const QString& pTdd, const QString& pNdd,
                                                                 const QString& pCuit, const QString& pTNG,
                                                                 ContextoTrabajo& contexto,
                                                                 Messages& messages,
                                                                 const QString& programFolder,
                                                                 const Settings& settings, QWidget* parent) {
    switch (OperationItemKinds::fromTipo(pTdd)) {
        case OperationItemKind::Dispatch:
            return std::make_unique<FrmDespaDet>(pTdd, pNdd, pCuit, pTNG, contexto, messages, programFolder,
                                                 settings, parent);
        case OperationItemKind::Deposit:
            return std::make_unique<FrmServDet>(pTdd, pNdd, pCuit, pTNG, contexto, messages, programFolder,
                                                settings, parent);
        case OperationItemKind::Voucher:
            break;
    }
    return std::make_unique<FrmDetCpte>(pTdd, pNdd, pCuit, pTNG, contexto, messages, programFolder, settings,
                                        parent);
}

// On failure only m_openingError is set and m_service stays empty, which is what isOpen() tests;
// on success the identification and country lists are kept for the combos built later, and the
// service is moved into the optional.
void OperationItemScreen::open(const QString& pTdd, const QString& pNdd, const QString& pCuit,
                               const QString& pTNG) {
    Outcome<OperationItemService::Opening> opened =
        OperationItemService::open(m_context, m_programFolder, m_settings, pTdd, pNdd, pCuit, pTNG);
    if (!opened.ok()) {
        m_openingError = opened.message();
        return;
    }
    m_identifications = opened->identifications;
    m_countries = opened->countries;
    m_service.emplace(std::move(opened->service));
}

// Layout: the taxpayer and operation lines, the list, the entry area below it, the button bar on the right.
void OperationItemScreen::buildLayout() {
    auto* operationLine = new QLabel(m_service ? m_service->operation().operationLine() : QString(), this);
    operationLine->setObjectName(QStringLiteral("lblOperacion"));

    m_model =
        new OperationItemListModel(m_context.BaseAplicacion, *m_service, m_context.SeparadorDecimal, this);
    QTableView* items = makeGrid(QStringLiteral("grdDetalle"), *m_model, 30);
    // Rows have a fixed height of 20 pixels, and column widths are fitted once, to the rows the
    // model holds at this point.
    items->verticalHeader()->setDefaultSectionSize(20);
    items->resizeColumnsToContents();

    // The frame must exist before buildFields, because every field, label and the grid layout take
    // it as parent.
    m_frame = new QGroupBox(m_service->operation().dataTitle(), this);
    m_frame->setObjectName(QStringLiteral("fraDatos"));
    buildFields();

    // Of these buttons, only Delete and DeleteAll are connected here, to deleteOne and deleteAll.
    QWidget* bar = makeButtonBar({Button::Add, Button::Modify, Button::Delete, Button::DeleteAll,
                                  Button::Accept, Button::Cancel, Button::Exit});
    connect(button(Button::Delete), &QPushButton::clicked, this, &OperationItemScreen::deleteOne);
    connect(button(Button::DeleteAll), &QPushButton::clicked, this, &OperationItemScreen::deleteAll);
    layOut({makeTaxpayerLine(TaxpayerFirst::Cuit), operationLine}, *m_frame, *bar);
    resize(1000, 680);
}

// Every field made through here, including the digit, amount and read-only ones, goes into m_lines
// under its object name; a second field with the same name would replace the first in the hash.
QLineEdit* OperationItemScreen::addLine(const char* objectName, int maxLength, const QString& toolTip) {
    auto* line = new QLineEdit(m_frame);
    line->setObjectName(name(objectName));
    line->setMaxLength(maxLength);
    line->setToolTip(toolTip);
    m_lines.insert(line->objectName(), line);
    return line;
}

// A plain line plus DigitsOnlyFilter; no tooltip is set here, so callers set one afterwards where
// they want it.
QLineEdit* OperationItemScreen::addDigits(const char* objectName, int maxLength) {
    QLineEdit* line = addLine(objectName, maxLength);
    DigitsOnlyFilter::install(*line, m_messages);
    return line;
}

// A right-aligned line with AmountFilter, which is given the working context, so amounts follow
// the same context as the recalculation.
QLineEdit* OperationItemScreen::addAmount(const char* objectName, int maxLength, const QString& toolTip) {
    QLineEdit* line = addLine(objectName, maxLength, toolTip);
    line->setAlignment(Qt::AlignRight);
    AmountFilter::install(*line, m_messages, m_context);
    return line;
}

// Read-only and out of the focus chain, for figures that only the recalculation writes; they stay
// in m_lines, so showFigures and writeBack can still set them.
QLineEdit* OperationItemScreen::addReadOnly(const char* objectName, int maxLength) {
    QLineEdit* line = addLine(objectName, maxLength);
    line->setAlignment(Qt::AlignRight);
    line->setReadOnly(true);
    line->setFocusPolicy(Qt::NoFocus);
    return line;
}

// Entries are sorted after filling and the index is set to -1, so nothing is chosen until the user
// picks an entry or showCurrentRow places the stored one; until then gather reads an empty choice.
QComboBox* OperationItemScreen::addList(const char* objectName, const QStringList& entries) {
    auto* list = new QComboBox(m_frame);
    list->setObjectName(name(objectName));
    LlenoCombo(*list, entries);
    list->model()->sort(0);
    list->setCurrentIndex(-1);
    return list;
}

// Casts the frame's layout to QGridLayout, so the grid from buildFields must already be installed;
// the label takes one row and span columns.
QLabel* OperationItemScreen::addLabel(const QString& text, int row, int column, int span) {
    auto* label = new QLabel(text, m_frame);
    label->setWordWrap(true);
    static_cast<QGridLayout*>(m_frame->layout())->addWidget(label, row, column, 1, span);
    return label;
}

// A bold blue label; buildFields keeps the rate and years hints in members so it can blank them
// for the free type.
QLabel* OperationItemScreen::addHint(const QString& text, int row, int column) {
    QLabel* hint = addLabel(text, row, column);
    QFont bold = hint->font();
    bold.setBold(true);
    hint->setFont(bold);
    hint->setStyleSheet(QStringLiteral("color: blue;"));
    return hint;
}

// Rows are counted as they are added, so each layout shifts by the rows its kind has: a dispatch
// has the tariff row at 0, identification at 1, description at 2 and the net at 3; a voucher has
// NCM and country at 2 and the net at 3; a deposit has neither, so its net is at 2.
void OperationItemScreen::buildFields() {
    // Giving m_frame as the parent installs this grid as the frame's layout, which addLabel relies
    // on.
    auto* grid = new QGridLayout(m_frame);
    m_identificacion = addList(F::Identificacion, m_identifications);
    QLineEdit* descripcion = addLine(F::Descripcion, 60, QStringLiteral("Ingrese la Descripción del Bien"));

    // The rows that identify an item: a tariff position and item number first for dispatches, the Mercosur
    // code and country after the description for vouchers.
    int row = 0;
    if (m_kind == OperationItemKind::Dispatch) {
        addLabel(QStringLiteral("Posición Arancelaria"), row, 0);
        auto* blocks = new QHBoxLayout;
        // Four digit blocks of 4, 2, 2 and 3 characters, then a one-character letter, side by side
        // in column 1.
        for (const auto& [objectName, length] : {std::pair{F::Capitulo, 4}, std::pair{F::Subpartida, 2},
                                                 std::pair{F::Mercosur, 2}, std::pair{F::Sim, 3}}) {
            QLineEdit* block = addDigits(objectName, length);
            block->setToolTip(QStringLiteral("Ingrese la posiciòn arancelaria"));
            blocks->addWidget(block);
        }
        QLineEdit* letra = addLine(F::Letra, 1, QStringLiteral("Ingrese la posiciòn arancelaria"));
        letra->setAlignment(Qt::AlignCenter);
        blocks->addWidget(letra);
        grid->addLayout(blocks, row, 1);
        addLabel(QStringLiteral("Item"), row, 2);
        grid->addWidget(addDigits(F::Item, 4), row, 3);
        ++row;
    }
    addLabel(QStringLiteral("Dato del Bien servicio u obra"), row, 0);
    grid->addWidget(m_identificacion, row++, 1, 1, 3);
    addLabel(QStringLiteral("Denominación / Descripción"), row, 0);
    grid->addWidget(descripcion, row++, 1, 1, 3);
    if (m_kind == OperationItemKind::Voucher) {
        addLabel(QStringLiteral("N.C.M. (Nomenclador Común del MERCOSUR)"), row, 0);
        auto* blocks = new QHBoxLayout;
        blocks->addWidget(addDigits(F::Ncm1, 4));
        blocks->addWidget(addDigits(F::Ncm2, 2));
        blocks->addWidget(addDigits(F::Ncm3, 2));
        grid->addLayout(blocks, row, 1);
        addLabel(QStringLiteral("Pais de Origen"), row, 2);
        m_pais = addList(F::Pais, m_countries);
        grid->addWidget(m_pais, row++, 3);
    }

    addLabel(QStringLiteral("Importe Neto Gravado de IVA / Exento"), row, 0);
    grid->addWidget(addAmount(F::Neto, 16, QStringLiteral("Ingrese el Importe Neto")), row++, 1);
    addLabel(QStringLiteral("Tasa de Amortización en % sin Beneficio solicitado"), row, 0);
    grid->addWidget(addAmount(F::TasaSin, 6), row, 1);
    addLabel(QStringLiteral("Cuota de Amortización Anual sin Beneficio solicitado"), row, 2);
    grid->addWidget(addReadOnly(F::CuotaSin, 16), row++, 3);
    addLabel(QStringLiteral("Tasa de Amortización en % con Beneficio solicitado"), row, 0);
    grid->addWidget(addAmount(F::TasaCon, 6), row, 1);
    addLabel(QStringLiteral("Cuota de Amortización Anual con Beneficio solicitado"), row, 2);
    grid->addWidget(addReadOnly(F::CuotaCon, 16), row, 3);
    // The hint shares the row with-benefit rate and quota, in column 4.
    m_rateHint = addHint(QStringLiteral("(Deber ser 20% o 25% o 33,33%)"), row++, 4);
    addLabel(QStringLiteral("Vida útil del bien en años "), row, 0);
    grid->addWidget(addLine(F::Vida, 2), row, 1);
    addLabel(QStringLiteral("Años de Amortización con beneficio"), row, 2);
    QLineEdit* anios = addLine(F::Anios, 2);
    grid->addWidget(anios, row, 3);
    m_hintAnios = addHint(QStringLiteral("(Debe ser  3 o 4 o 5)"), row++, 4);
    addLabel(QStringLiteral("Beneficio Solicitado $"), row, 0);
    grid->addWidget(addReadOnly(F::Beneficio, 16), row++, 1);

    // Type "B" types its years; the other types take them from the rate with benefit.
    if (Amortization::isFreeType(m_context.TipoInversionActivo)) {
        // The hints are blanked, not removed, so the labels keep their grid cells.
        m_rateHint->clear();
        m_hintAnios->clear();
    } else {
        // The user cannot type in the years field or tab into it; only showFigures fills it.
        anios->setReadOnly(true);
        anios->setFocusPolicy(Qt::NoFocus);
    }

    // The tab order follows the visible rows of each kind; setTabOrder is chained pair by pair, so
    // n widgets give n-1 links, and the quota and benefit fields are left out.
    QList<QWidget*> order;
    if (m_kind == OperationItemKind::Dispatch)
        order << m_lines[name(F::Capitulo)] << m_lines[name(F::Subpartida)] << m_lines[name(F::Mercosur)]
              << m_lines[name(F::Sim)] << m_lines[name(F::Letra)] << m_lines[name(F::Item)];
    order << m_identificacion << descripcion;
    if (m_kind == OperationItemKind::Voucher)
        order << m_lines[name(F::Ncm1)] << m_lines[name(F::Ncm2)] << m_lines[name(F::Ncm3)] << m_pais;
    order << m_lines[name(F::Neto)] << m_lines[name(F::TasaSin)] << m_lines[name(F::TasaCon)]
          << m_lines[name(F::Vida)] << anios;
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));

    SelectOnFocus::install(*this);
    // The wiring looks fields up in m_lines, so it must run after every field has been created.
    wireFieldBehaviour();
}

void OperationItemScreen::wireFieldBehaviour() {
    QLineEdit* net = m_lines[name(F::Neto)];
    // textEdited fires only for the user's own typing, not for setText, so showFigures writing the
    // net back does not start another recalculation.
    connect(net, &QLineEdit::textEdited, this, &OperationItemScreen::netChanged);
    whenLeft(*net, [this] { netLeft(); });
    whenLeft(*m_lines[name(F::TasaSin)], [this] { rateLeft(Rate::Without); });
    whenLeft(*m_lines[name(F::TasaCon)], [this] { rateLeft(Rate::With); });
    QLineEdit* anios = m_lines[name(F::Anios)];
    // Years are recomputed both on each user edit and when the field is left.
    connect(anios, &QLineEdit::textEdited, this, &OperationItemScreen::yearsChanged);
    whenLeft(*anios, [this] { yearsChanged(); });

    QLineEdit* descripcion = m_lines[name(F::Descripcion)];
    // The description is upper-cased when the field is left; the dispatch letter below gets the
    // same treatment.
    whenLeft(*descripcion, [descripcion] { descripcion->setText(descripcion->text().toUpper()); });

    // The identification list shows the chosen entry in its tooltip.
    auto showChoice = [this] { m_identificacion->setToolTip(m_identificacion->currentText()); };
    connect(m_identificacion, &QComboBox::currentIndexChanged, this, showChoice);
    // Returns false so the focus event still reaches the combo; the tooltip is refreshed both on
    // focus and whenever the choice changes.
    watch(*m_identificacion, [showChoice](QEvent* event) {
        if (event->type() == QEvent::FocusIn)
            showChoice();
        return false;
    });

    if (m_kind == OperationItemKind::Dispatch) {
        QLineEdit* letra = m_lines[name(F::Letra)];
        whenLeft(*letra, [letra] { letra->setText(letra->text().toUpper()); });
        QLineEdit* item = m_lines[name(F::Item)];
        whenLeft(*item, [item] {
            // Only an all-digit item is rewritten through OperationItemChecks::itemOf; any other
            // text stays as typed.
            if (SoloDigitos(item->text()))
                item->setText(OperationItemChecks::itemOf(item->text()));
        });
        // Each full block passes focus to the next, in the same order as the tab chain, ending at
        // the item number.
        advanceWhenFull(*m_lines[name(F::Capitulo)], *m_lines[name(F::Subpartida)]);
        advanceWhenFull(*m_lines[name(F::Subpartida)], *m_lines[name(F::Mercosur)]);
        advanceWhenFull(*m_lines[name(F::Mercosur)], *m_lines[name(F::Sim)]);
        advanceWhenFull(*m_lines[name(F::Sim)], *letra);
        advanceWhenFull(*letra, *item);
    }
    if (m_kind == OperationItemKind::Voucher) {
        // The widths match the maxLength each NCM block was created with.
        const std::pair<const char*, int> blocks[] = {{F::Ncm1, 4}, {F::Ncm2, 2}, {F::Ncm3, 2}};
        for (const auto& [objectName, width] : blocks) {
            QLineEdit* block = m_lines[name(objectName)];
            // The width is copied into the lambda because the local array is gone by the time the
            // field is left.
            whenLeft(*block, [block, width = width] {
                // Only all-digit text is padded, by passing RellenoCampo the block's width and
                // '0'.
                if (SoloDigitos(block->text()))
                    block->setText(RellenoCampo(block->text(), width, QLatin1Char('0'), QStringLiteral("1")));
            });
        }
        advanceWhenFull(*m_lines[name(F::Ncm1)], *m_lines[name(F::Ncm2)]);
        advanceWhenFull(*m_lines[name(F::Ncm2)], *m_lines[name(F::Ncm3)]);
        // The last NCM block passes focus to the country list.
        advanceWhenFull(*m_lines[name(F::Ncm3)], *m_pais);
    }
}

// A screen that never opened goes to the base class, since leave() dereferences m_service.
void OperationItemScreen::reject() {
    // Escape or closing the window: cancel an entry, or leave as "Salir" does (with the exit check).
    if (isOpen() && !editing())
        leave();
    else
        EntryScreen::reject();
}

// The list and the entry fields.

void OperationItemScreen::refreshRows() {
    tell(m_model->refresh());
}

// A row counts only when the index is valid, lies inside the model's current row count and its
// cell is not blank; a blank cell counts as no row.
bool OperationItemScreen::hasCurrentRow() const {
    const QModelIndex current = grid()->currentIndex();
    return current.isValid() && current.row() < m_model->rowCount() && !current.data().toString().isEmpty();
}

// Resetting m_anterior keeps a later modify or delete from acting on the identity of a row shown
// earlier.
void OperationItemScreen::clearFields() {
    EntryScreen::clearFields();
    m_anterior = {};
}

// A dispatch starts at the chapter block and the other kinds at the identification list.
QWidget* OperationItemScreen::firstField() const {
    if (m_kind == OperationItemKind::Dispatch)
        return m_lines.value(name(F::Capitulo));
    return m_identificacion;
}

void OperationItemScreen::showCurrentRow() {
    if (!hasCurrentRow())
        return;
    const OperationItemRow row = m_model->itemAt(grid()->currentIndex().row());
    UbicoEnCombo(*m_identificacion, row.identificacion, 1);
    if (m_kind == OperationItemKind::Voucher)
        UbicoEnCombo(*m_pais, row.pais, 2);
    // fieldTexts may name fields this kind lacks; value() returns null for those, and they are
    // skipped.
    for (const auto& [objectName, text] :
         OperationItemService::fieldTexts(m_kind, row, m_context.SeparadorDecimal)) {
        if (QLineEdit* line = m_lines.value(name(objectName)))
            line->setText(text);
    }
    // The identity the item is stored under, for modifying and deleting it.
    m_anterior = m_kind == OperationItemKind::Dispatch ? OperationItemIdentity{{}, row.posicion, row.item}
                                                       : OperationItemIdentity{row.descripcion, {}, {}};
}

// Reads every possible field whatever the kind. A missing line gives empty text, and a null or
// unselected combo gives an empty choice, so a voucher entry carries blank tariff fields and a
// dispatch entry blank NCM and country.
OperationItemEntry OperationItemScreen::gather() const {
    auto text = [this](const char* objectName) {
        const QLineEdit* line = m_lines.value(name(objectName));
        return line ? line->text() : QString();
    };
    auto chosen = [](const QComboBox* list) {
        return list && list->currentIndex() >= 0 ? list->currentText() : QString();
    };
    OperationItemEntry entry;
    entry.identificacion = chosen(m_identificacion);
    entry.descripcion = text(F::Descripcion);
    entry.ncm1 = text(F::Ncm1);
    entry.ncm2 = text(F::Ncm2);
    entry.ncm3 = text(F::Ncm3);
    entry.pais = chosen(m_pais);
    entry.capitulo = text(F::Capitulo);
    entry.subpartida = text(F::Subpartida);
    entry.mercosur = text(F::Mercosur);
    entry.sim = text(F::Sim);
    entry.letra = text(F::Letra);
    entry.item = text(F::Item);
    entry.neto = text(F::Neto);
    entry.tasaSin = text(F::TasaSin);
    entry.tasaCon = text(F::TasaCon);
    entry.vida = text(F::Vida);
    entry.anios = text(F::Anios);
    return entry;
}

// Shows what the rules changed in the typed values (blocks and figures that became "0", the check letter).
void OperationItemScreen::writeBack(const OperationItemEntry& entry) {
    // Only fields the rules can rewrite are copied back, and only when they differ; fields this
    // kind lacks are skipped.
    const std::pair<const char*, QString> values[] = {
        {F::Ncm1, entry.ncm1},         {F::Ncm2, entry.ncm2},       {F::Ncm3, entry.ncm3},
        {F::Mercosur, entry.mercosur}, {F::Sim, entry.sim},         {F::Letra, entry.letra},
        {F::Neto, entry.neto},         {F::TasaSin, entry.tasaSin}, {F::TasaCon, entry.tasaCon},
    };
    for (const auto& [objectName, text] : values) {
        QLineEdit* line = m_lines.value(name(objectName));
        if (line && line->text() != text)
            line->setText(text);
    }
    // The two quotas and the benefit exist for every kind, so there is no null check; a blank one
    // is shown as 0.
    for (const char* objectName : {F::CuotaSin, F::CuotaCon, F::Beneficio}) {
        QLineEdit* line = m_lines.value(name(objectName));
        if (line->text().trimmed().isEmpty())
            line->setText(QStringLiteral("0"));
    }
}

// All eight figure fields are created for every kind, so value() here finds each of them.
AmortizationRecalc::Fields OperationItemScreen::figures() const {
    auto text = [this](const char* objectName) { return m_lines.value(name(objectName))->text(); };
    return {text(F::Neto),     text(F::TasaSin), text(F::CuotaSin), text(F::TasaCon),
            text(F::CuotaCon), text(F::Vida),    text(F::Anios),    text(F::Beneficio)};
}

void OperationItemScreen::showFigures(const AmortizationRecalc::Fields& f) {
    const std::pair<const char*, QString> values[] = {
        {F::Neto, f.neto},       {F::TasaSin, f.tasaSin},     {F::CuotaSin, f.cuotaSin},
        {F::TasaCon, f.tasaCon}, {F::CuotaCon, f.cuotaCon},   {F::Vida, f.vida},
        {F::Anios, f.anios},     {F::Beneficio, f.beneficio},
    };
    for (const auto& [objectName, text] : values) {
        QLineEdit* line = m_lines.value(name(objectName));
        // Only what changed, so that the caret of the field being typed in stays where it is.
        if (line->text() != text)
            line->setText(text);
    }
}

// The recalculation gets the decimal separator, whether the active investment type sets its own
// years, and whether this is a dispatch.
AmortizationRecalc::Options OperationItemScreen::recalcOptions() const {
    return {m_context.SeparadorDecimal, Amortization::isFreeType(m_context.TipoInversionActivo),
            m_kind == OperationItemKind::Dispatch};
}

// Field events.

void OperationItemScreen::netChanged() {
    // Recomputes on each keystroke only while an entry is being edited, so a row shown from the
    // list is not rewritten.
    if (editing())
        showFigures(AmortizationRecalc::netChanged(figures(), recalcOptions()));
}

void OperationItemScreen::netLeft() {
    // Unlike netChanged, this runs whatever the mode.
    showFigures(AmortizationRecalc::netLeft(figures(), recalcOptions()));
}

void OperationItemScreen::rateLeft(Rate rate) {
    // The recomputed figures are shown even when the rate is refused; the error follows, and focus
    // goes to the field the recalculation names.
    const AmortizationRecalc::RateLeft left = AmortizationRecalc::rateLeft(figures(), rate, recalcOptions());
    showFigures(left.fields);
    if (!left.message.isEmpty()) {
        m_messages.MuestroError(left.message);
        focusField(left.field);
    }
}

void OperationItemScreen::yearsChanged() {
    if (editing())
        showFigures(AmortizationRecalc::yearsChanged(figures(), recalcOptions()));
}

// Buttons.

Outcome<> OperationItemScreen::save(Mode mode) {
    // Adding sends only the gathered entry; modifying also sends m_anterior, the identity the row
    // had when it was shown, so an edited key still finds the stored item.
    const OperationItemService::Change change =
        mode == Mode::Adding ? m_service->add(gather()) : m_service->modify(gather(), m_anterior);
    if (change.ok()) {
        // m_stored comes from the entry the service returned rather than the one typed, so saved()
        // looks for the item as it was stored.
        m_stored = m_service->identityOf(change.entry);
        return {};
    }
    // On refusal, the entry as the rules changed it is shown before the outcome goes back to the
    // caller.
    writeBack(change.entry);
    return change.outcome;
}

void OperationItemScreen::saved() {
    enterList();
    // Loads every batch the model still holds back, so the stored row is found however far down it
    // lies.
    while (m_model->canFetchMore({}))
        m_model->fetchMore({});
    // When no row matches, the loop ends without changing the selection.
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const OperationItemRow item = m_model->itemAt(row);
        const bool same = m_kind == OperationItemKind::Dispatch
                              ? item.posicion == m_stored.posicion && item.item == m_stored.item
                              : item.descripcion == m_stored.descripcion;
        if (same) {
            grid()->setCurrentIndex(m_model->index(row, 0));
            break;
        }
    }
    focusGrid();
}

void OperationItemScreen::deleteOne() {
    // Deletion acts on m_anterior, which showCurrentRow set from the selected row; with no row
    // selected, nothing happens.
    if (!hasCurrentRow())
        return;
    deleteRows(Button::Delete, kConfirm, QStringLiteral("¿Confirma la eliminación de los datos ?"),
               [this] { return m_service->remove(m_anterior); });
}

void OperationItemScreen::deleteAll() {
    // Needs no current row, since removeAll does not depend on the selection.
    deleteRows(Button::DeleteAll, kConfirm,
               QStringLiteral("¿Confirma la eliminación de todos los comprobantes del rubro?"),
               [this] { return m_service->removeAll(); });
}

void OperationItemScreen::leave() {
    // A failed check shows its error and keeps the screen open. A passing check may still carry an
    // informational message, and the screen closes through accept only when the check says so.
    const Outcome<OperationItemService::ExitCheck> check = m_service->checkLeaving();
    if (!check.ok()) {
        m_messages.MuestroError(check.message());
        return;
    }
    if (!check->message.isEmpty())
        m_messages.MuestroInformacion(check->message);
    if (check->closes)
        accept();
}
