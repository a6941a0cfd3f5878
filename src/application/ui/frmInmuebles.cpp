/*
 * A dialog over the project location of the active application, keyed by the context's taxpayer,
 * file number and resolution. The constructor builds a grid on a QueryModel that runs
 * LocationService::selectSql with that key, an entry frame laid out from locationFields, and the
 * EntryScreen button bar, then fills the provinces and reads the rows. EntryScreen drives the
 * modes and calls back refreshRows, showCurrentRow, firstField and save, while saving and deleting
 * go through LocationService. While a delete runs, m_removing makes state() report Removing.
 */
#include "application/ui/frmInmuebles.h"

#include "mainwindow/MenuControl.h"
#include "platform/Messages.h"
#include "shell/TextRules.h"
#include "shell/ui/DigitsOnlyFilter.h"
#include "shell/ui/ScreenProcedures.h"
#include "shell/ui/SelectOnFocus.h"
#include "startup/ContextoTrabajo.h"
#include "startup/StartupRules.h"
#include "storage/Database.h"
#include "storage/QueryModel.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTextCursor>
#include <algorithm>

namespace {

// Object names of the two fields that are not plain line edits; buildEntry, showCurrentRow and
// typedLocation pick these fields out by name.
const char* const kProvincia = "cmbProvincia";
const char* const kDescripcion = "txtDescripcion";

// Grid headings; the number of blanks that widen a column, as its heading would.
struct Columna {
    const char* titulo;
    int blancos;
};
// Twelve headings, one per model column; kColumnaProvincia must keep pointing at "Provincia".
constexpr Columna kColumnas[] = {
    {"Calle", 30},        {"N° Puerta", 0},  {"Piso", 0},      {"Dpto/Of/Local", 0},
    {"Sector", 0},        {"Torre", 0},      {"Manzana", 0},   {"Provincia", 0},
    {"Código Postal", 0}, {"Localidad", 30}, {"Teléfono", 10}, {"Descripción del Proyecto", 200},
};
constexpr int kColumnaProvincia = 7;

// Controls whose text is upper-cased when they lose the focus.
const QStringList& enMayusculas() {
    // kDescripcion is listed but is not a QLineEdit, so buildEntry upper-cases it through its own
    // focus-out handler.
    static const QStringList names = {QStringLiteral("txtCalle"), QStringLiteral("txtCodPos"),
                                      QStringLiteral("txtLocalidad"), QString::fromLatin1(kDescripcion)};
    return names;
}

ApplicationKey claveActiva(const ContextoTrabajo& context) {
    return {context.CuitInformante, context.NroExpedienteActivo, context.RgMEPActivo};
}

Database& baseAplicacion(const ContextoTrabajo& context) {
    // The header requires the context to hold the database; Q_ASSERT checks this only in debug
    // builds.
    Q_ASSERT(context.BaseAplicacion);
    return *context.BaseAplicacion;
}

}  // namespace

// m_service is built from m_reference, which the class declares before it, so the reference data
// exists first.
frmInmuebles::frmInmuebles(const QString& pTitulo, ContextoTrabajo& context, Messages& messages,
                           const QString& programFolder, const Settings& settings, MenuControl* menu,
                           QWidget* parent)
    : EntryScreen(context, messages, parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_menu(menu),
      m_reference(programFolder, settings.databasePassword),
      m_service(baseAplicacion(context), m_reference, claveActiva(context)) {
    setObjectName(QStringLiteral("frmInmuebles"));
    setProperty("helpPage", QStringLiteral("frmInmuebles.html"));
    setWindowTitle(pTitulo);

    QStringList headers;
    QStringList anchos;  // each heading followed by the blanks that widen its column
    // The plain headings go to the model and the copies padded with blanks go to
    // fitColumnsToHeadings; "Calle", for example, is sized as if followed by 30 blanks.
    for (const Columna& columna : kColumnas) {
        headers << QString::fromUtf8(columna.titulo);
        anchos << headers.last() + QString(columna.blancos, QLatin1Char(' '));
    }
    // Bound with the active key, so the grid lists only this application's locations.
    m_model = new QueryModel(&baseAplicacion(m_context), LocationService::selectSql(),
                             m_service.key().values(), headers, this);
    m_model->setAlignment(kColumnaProvincia, Qt::AlignCenter);
    QTableView* planilla = makeGrid(QStringLiteral("Planilla"), *m_model, 12);
    planilla->setTabKeyNavigation(false);
    planilla->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    fitColumnsToHeadings(anchos);
    // A click and a double click both copy the current row into the entry fields.
    connect(planilla, &QTableView::clicked, this, [this] { showCurrentRow(); });
    connect(planilla, &QTableView::doubleClicked, this, [this] { showCurrentRow(); });

    QWidget* barra = makeButtonBar(
        {Button::Add, Button::Modify, Button::Delete, Button::Accept, Button::Cancel, Button::Exit},
        {{Button::Exit, "BtnSale"}}, true);
    // Delete is wired to removeLocation, which raises the removal flag that state() reports.
    connect(button(Button::Delete), &QPushButton::clicked, this, &frmInmuebles::removeLocation);
    layOut({makeTaxpayerLine(TaxpayerFirst::Name)}, *buildEntry(), *barra);
    CargoIconos(*this);
    load();
    // 8760 x 5775 twips at 15 twips a pixel, grown when the fonts need more room; after the provinces are
    // listed, so that the longest one's name shows whole.
    planilla->setMinimumWidth(0);
    setFixedSize(QSize(584, 385).expandedTo(minimumSizeHint()));
}

QFrame* frmInmuebles::buildEntry() {
    m_entry = new QFrame(this);
    m_entry->setObjectName(QStringLiteral("fraDatos"));
    m_entry->setFrameShape(QFrame::StyledPanel);
    auto* grid = new QGridLayout(m_entry);
    // Where each field's caption goes and where its box goes (row, column, column span): five caption and box
    // pairs a row.
    struct Lugar {
        int row, column, boxRow, boxColumn, span;
    };
    // One entry for each field of locationFields, in the same order; the loop indexes it by
    // position, so both must keep twelve entries.
    const Lugar lugares[] = {
        {0, 0, 0, 1, 5},  {0, 6, 0, 7, 3},                                    // street, door
        {1, 0, 1, 1, 1},  {1, 2, 1, 3, 1}, {1, 4, 1, 5, 1}, {1, 6, 1, 7, 1},  // floor, dept, sector, tower
        {1, 8, 1, 9, 1},                                                      // block
        {2, 0, 2, 1, 5},  {2, 6, 2, 7, 3},                                    // province, postal code
        {3, 0, 3, 1, 5},  {3, 6, 3, 7, 3},                                    // locality, telephone
        {4, 0, 5, 0, 10},                                                     // description, box below
    };
    int i = 0;
    for (const LocationField& field : locationFields()) {
        const Lugar& lugar = lugares[i++];
        const QString name = QString::fromLatin1(field.control);
        auto* caption = new QLabel(QString::fromUtf8(field.caption), m_entry);
        QWidget* box = nullptr;
        if (name == QLatin1String(kProvincia)) {
            m_provincia = new QComboBox(m_entry);
            box = m_provincia;
        } else if (name == QLatin1String(kDescripcion)) {
            m_descripcion = new QPlainTextEdit(m_entry);
            m_descripcion->setTabChangesFocus(true);
            m_descripcion->setFixedHeight(48);
            connect(m_descripcion, &QPlainTextEdit::textChanged, this,
                    [this, width = field.width] { elideDescription(width); });
            box = m_descripcion;
        } else {
            auto* edit = new QLineEdit(m_entry);
            edit->setMaxLength(field.width);
            box = edit;
        }
        box->setObjectName(name);
        caption->setBuddy(box);
        if (auto* edit = qobject_cast<QLineEdit*>(box); edit && enMayusculas().contains(name))
            upperCaseWhenLeft(*edit);
        // Short line edits are only as wide as their maximum length plus two wide characters, so a
        // four-character field is sized for "WWWWWW".
        if (field.width <= 6 && qobject_cast<QLineEdit*>(box))
            box->setMaximumWidth(
                box->fontMetrics().horizontalAdvance(QString(field.width + 2, QLatin1Char('W'))));
        // A caption at column 0 whose box sits on a later row spans all ten columns; only the
        // description does this, its caption on row 4 and its box filling row 5.
        grid->addWidget(caption, lugar.row, lugar.column, 1,
                        lugar.column == 0 && lugar.boxRow > lugar.row ? 10 : 1);
        grid->addWidget(box, lugar.boxRow, lugar.boxColumn, 1, lugar.span);
    }
    // The description box is not a QLineEdit, so upperCaseWhenLeft does not apply; empty text is
    // left alone.
    whenLeft(*m_descripcion, [this] {
        if (!m_descripcion->toPlainText().isEmpty())
            m_descripcion->setPlainText(m_descripcion->toPlainText().toUpper());
    });
    // Returning false lets the focus event carry on to the box after the selection.
    watch(*m_descripcion, [this](QEvent* event) {
        if (event->type() == QEvent::FocusIn)
            m_descripcion->selectAll();
        return false;
    });
    SelectOnFocus::install(*m_entry);
    // The telephone is the only field limited to digits.
    DigitsOnlyFilter::install(*m_entry->findChild<QLineEdit*>(QStringLiteral("txtTelefono")), m_messages);
    return m_entry;
}

void frmInmuebles::load() {
    // Status 1 is shown before reading and status 2 after; the provinces come before the rows.
    if (m_menu)
        m_menu->showStatus(statusText(1, m_context));
    fillProvinces();
    // A failed first read is shown, and the screen still enters list mode.
    if (m_model->firstRead().failed())
        showLoadError(m_model->firstRead().failure());
    enterList();
    if (m_menu)
        m_menu->showStatus(statusText(2, m_context));
}

void frmInmuebles::fillProvinces() {
    const Outcome<QStringList> provincias = m_reference.provinces();
    // Without provinces the combo stays empty and the window still opens.
    if (provincias.failed())
        showLoadError(provincias.failure());
    LlenoCombo(*m_provincia, provincias.ok() ? provincias.value() : QStringList());
    // No province is preselected; while the index stays -1, typedLocation stores an empty string.
    m_provincia->setCurrentIndex(-1);
}

void frmInmuebles::showLoadError(const Failure& failure) {
    m_messages.MuestroError(QStringLiteral("Ocurrió el siguiente error ") + QString::number(failure.number) +
                            QStringLiteral(" - ") + failure.text);
}

frmInmuebles::State frmInmuebles::state() const {
    // The removal flag takes precedence over the screen's mode.
    if (m_removing)
        return State::Removing;
    switch (mode()) {
        case Mode::Adding:
            return State::Adding;
        case Mode::Modifying:
            return State::Modifying;
        case Mode::List:
            break;
    }
    return State::Browsing;
}

void frmInmuebles::refreshRows() {
    if (const Outcome<> read = m_model->refresh(); read.failed())
        showLoadError(read.failure());
    // After a refresh the first row becomes current, when there is one.
    if (m_model->rowCount() > 0)
        grid()->setCurrentIndex(m_model->index(0, 0));
}

void frmInmuebles::showCurrentRow() {
    const QModelIndex current = grid()->currentIndex();
    if (!current.isValid())
        return;
    // Model columns are read in the order of locationFields, so the query's columns must follow
    // that order.
    int column = 0;
    for (const LocationField& field : locationFields()) {
        const QString value = m_model->rawValue(current.row(), column++).toString();
        const QString name = QString::fromLatin1(field.control);
        if (name == QLatin1String(kProvincia)) {
            // Cleared first so that the combo has no selection before UbicoEnCombo looks up the
            // stored value.
            m_provincia->setCurrentIndex(-1);
            UbicoEnCombo(*m_provincia, value, 2);
        } else if (name == QLatin1String(kDescripcion)) {
            m_descripcion->setPlainText(value);
        } else if (auto* edit = m_entry->findChild<QLineEdit*>(name)) {
            edit->setText(value);
        }
    }
}

QWidget* frmInmuebles::firstField() const {
    return m_entry->findChild<QWidget*>(QStringLiteral("txtCalle"));
}

void frmInmuebles::removeLocation() {
    m_removing = true;
    // m_removing is true only during this call, so state() reports Removing while the question and
    // the deletion run; the default answer is No.
    deleteRows(
        Button::Delete, QStringLiteral("ADVERTENCIA"),
        QStringLiteral("¿Confirma eliminar el registro seleccionado?"), [this] { return m_service.remove(); },
        Messages::Icon::Warning, Messages::Answer::No);
    m_removing = false;
}

Outcome<> frmInmuebles::save(Mode) {
    return m_service.save(typedLocation());
}

Location frmInmuebles::typedLocation() const {
    Location location;
    for (const LocationField& field : locationFields()) {
        const QString name = QString::fromLatin1(field.control);
        if (name == QLatin1String(kProvincia))
            location.*field.member =
                m_provincia->currentIndex() < 0 ? QString() : m_provincia->currentText().left(2);
        else if (name == QLatin1String(kDescripcion))
            location.*field.member = m_descripcion->toPlainText();
        else
            location.*field.member = m_entry->findChild<QLineEdit*>(name)->text();
    }
    return location;
}

// A multi-line box has no maximum length of its own: what was just typed or pasted beyond it is dropped, the
// text before and after the caret stays.
void frmInmuebles::elideDescription(int width) {
    // Example: width 200, 198 characters, 5 pasted with the caret left at 50; the excess is 3, so
    // the three characters before the caret, the end of the paste, are removed.
    const int excess = int(m_descripcion->toPlainText().size()) - width;
    if (excess <= 0)
        return;
    QTextCursor cursor = m_descripcion->textCursor();
    cursor.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor,
                        std::min(excess, cursor.position()));
    cursor.removeSelectedText();
    // When the caret is too close to the start to remove the whole excess, the text is cut at the
    // width instead; setting it fires textChanged again, and that call returns at once.
    if (m_descripcion->toPlainText().size() > width)
        m_descripcion->setPlainText(m_descripcion->toPlainText().left(width));
}

bool frmInmuebles::event(QEvent* event) {
    // Back from another window: the location is read again.
    if (event->type() == QEvent::WindowActivate && grid() && grid()->isEnabled() && mode() == Mode::List) {
        enterList();
        focusGrid();
    }
    return EntryScreen::event(event);
}
