/*
 * Window for one kind of import. It shows the working copy of that kind's record design in a grid
 * and lets the user retype start positions, print the design, save a blank template and pick a
 * file to import. An edit in the Desde column goes from DesdeDelegate to editoDesde, on to
 * WorkingDesign::editStart, and back into DisenioModel::setRow when accepted. Examino saves the
 * checked design and runs ImportService, whose callbacks draw progress, report cancellation and
 * lock the controls. Salgo, reject and the destructor all end in dropWorkingCopy, which
 * m_copyExists keeps to a single drop.
 */
#include "import/ui/FrmImportacion.h"

#include "import/DesignPrintout.h"
#include "import/ImportService.h"
#include "import/ImportTemplate.h"
#include "import/SheetRecords.h"
#include "import/ui/DisenioModel.h"
#include "import/ui/ImportFileDialog.h"
#include "import/ui/ImportProgressBar.h"
#include "import/ui/SheetPreviewDialog.h"
#include "mainwindow/MenuControl.h"
#include "platform/Messages.h"
#include "platform/UserPreferences.h"
#include "shell/TextRules.h"
#include "shell/ui/AccessKeys.h"
#include "shell/ui/ScreenLinks.h"
#include "shell/ui/ScreenOpener.h"
#include "shell/ui/ScreenProcedures.h"
#include "shell/ui/SelectOnFocus.h"
#include "startup/ContextoTrabajo.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Preferences key under which Examino and GuardoPlantilla remember their start folder.
const QString kImportFolder = QStringLiteral("importacion");

// Width kept for the button column when ubicoPaneles halves the window for the two status panels.
constexpr int kAnchoBotonera = 70;
// The format notes wrap at about this many letters.
constexpr int kLetrasFormato = 24;
// Room a cell leaves on each side of its text.
constexpr int kMargenCelda = 4;
// How often, at most, the status text and the bar are repainted during a run (the last line always is).
constexpr qint64 kMilisegundosEntreDibujos = 50;

// The grid's editor: the start column takes at most four characters; beginning to edit any other column is
// refused by the window.
class DesdeDelegate : public QStyledItemDelegate {
  public:
    // Parented to the window, so it is deleted with it; the reference hands refusals and typed
    // text back.
    explicit DesdeDelegate(FrmImportacion& window) : QStyledItemDelegate(&window), m_window(window) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        // Returning no editor keeps the cell unedited; the window shows why.
        if (index.column() != DisenioModel::Desde) {
            m_window.rechazoColumna();
            return nullptr;
        }
        auto* editor = new QLineEdit(parent);
        editor->setObjectName(QStringLiteral("txtDesde"));
        // Four characters make 9999 the largest start that fits.
        editor->setMaxLength(4);
        editor->setGeometry(option.rect);
        return editor;
    }
    // The model is not written here. The window validates the text, stores it and updates the
    // model only when it is accepted, so a refused value leaves the cell as it was.
    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override {
        m_window.editoDesde(index.row(), static_cast<QLineEdit*>(editor)->text());
    }

  private:
    FrmImportacion& m_window;
};

// A database failure as the window shows it: its description and, in brackets, its number.
QString numbered(const Failure& failure) {
    // A failure with text "x" and number 5 reads "x (5)".
    return failure.text + QStringLiteral(" (") + QString::number(failure.number) + QLatin1Char(')');
}

// One timer shared by every window. Each run's started callback restarts it, and muestroProgreso
// reads it to space repaints.
QElapsedTimer& reloj() {
    static QElapsedTimer timer;
    return timer;
}

}  // namespace

FrmImportacion::FrmImportacion(const QString& titulo, const QString& tpro, ContextoTrabajo& contexto,
                               Messages& messages, const Settings& settings, MenuControl* menu,
                               QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      cTitulo(titulo),
      cTpro(tpro),
      m_context(contexto),
      m_messages(messages),
      m_settings(settings),
      m_menu(menu) {
    setObjectName(QStringLiteral("FrmImportacion"));
    setProperty("helpPage", QStringLiteral("FrmImportacion.html"));
    setWindowTitle(cTitulo);

    m_model = new DisenioModel(this);
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setModel(m_model);
    m_grid->setItemDelegate(new DesdeDelegate(*this));
    // Double-click, the platform edit key or any typed key opens the editor, which the delegate
    // allows only in Desde.
    m_grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->hide();
    // Every column as wide as its caption and its values; the format notes take what is left and wrap, each
    // row as high as its note needs.
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_grid->horizontalHeader()->setSectionResizeMode(DisenioModel::Formato, QHeaderView::Stretch);
    m_grid->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_grid->setWordWrap(true);
    // fitToDesign makes the grid wide enough for every column, so no horizontal bar is needed.
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    m_examinar = screenButton(this, QStringLiteral("btnExaminar"),
                              QStringLiteral("Seleccionar archivo de origen para la importación ..."),
                              QStringLiteral("Examinar"));
    QFont negrita = m_examinar->font();
    negrita.setBold(true);
    m_examinar->setFont(negrita);
    m_archivo = new QLineEdit(this);
    m_archivo->setObjectName(QStringLiteral("txtArchivo"));
    m_plantilla = new QPushButton(QStringLiteral("Plantilla..."), this);
    m_plantilla->setObjectName(QStringLiteral("btnPlantilla"));
    m_plantilla->setToolTip(QStringLiteral("Guardar un libro de Excel para completar e importar"));
    m_imprimir = screenButton(this, QStringLiteral("btnImprimir"), QStringLiteral("Imprimir"),
                              QStringLiteral("Imprimir"));
    m_salir =
        screenButton(this, QStringLiteral("BtnSalir"), QStringLiteral("Salir"), QStringLiteral("Salir"));
    for (QPushButton* boton : {m_imprimir, m_salir})
        boton->setFixedSize(50, 50);
    m_cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    m_cancelar->setObjectName(QStringLiteral("btnCancelar"));
    m_cancelar->setToolTip(QStringLiteral("Cancelar la importación: no se modifica ninguna operación"));
    m_cancelar->hide();

    m_estado = new QStatusBar(this);
    m_estado->setObjectName(QStringLiteral("Estado"));
    m_estado->setSizeGripEnabled(false);
    m_panel1 = new QLabel(m_estado);
    m_panel1->setObjectName(QStringLiteral("Panel1"));
    m_panel2 = new QLabel(m_estado);
    m_panel2->setObjectName(QStringLiteral("Panel2"));
    m_estado->addWidget(m_panel1);
    m_estado->addWidget(m_panel2);
    m_estado->addPermanentWidget(m_cancelar);
    // A child of the second panel, hidden until a run starts; ubicoPaneles places it.
    m_barra = new ImportProgressBar(m_panel2);
    m_barra->hide();

    auto* disenio = new QLabel(QStringLiteral("Diseño del registro:"), this);
    disenio->setObjectName(QStringLiteral("lblDisenio"));
    disenio->setBuddy(m_grid);
    auto* nombre = new QLabel(QStringLiteral("Archivo:"), this);
    nombre->setObjectName(QStringLiteral("lblArchivo"));
    nombre->setBuddy(m_archivo);

    auto* archivo = new QHBoxLayout;
    archivo->addWidget(m_examinar, 3);
    archivo->addWidget(nombre);
    archivo->addWidget(m_archivo, 2);
    auto* cabecera = new QHBoxLayout;
    cabecera->addWidget(disenio);
    cabecera->addStretch();
    cabecera->addWidget(m_plantilla);
    auto* izquierda = new QVBoxLayout;
    izquierda->addLayout(cabecera);
    izquierda->addWidget(m_grid);
    izquierda->addLayout(archivo);
    auto* botones = new QVBoxLayout;
    botones->addWidget(m_imprimir);
    botones->addWidget(m_salir);
    botones->addStretch();
    auto* arriba = new QHBoxLayout;
    arriba->addLayout(izquierda);
    arriba->addLayout(botones);
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(arriba);
    todo->addWidget(m_estado);

    connect(m_examinar, &QPushButton::clicked, this, &FrmImportacion::Examino);
    connect(m_imprimir, &QPushButton::clicked, this, &FrmImportacion::ImprimoDisenio);
    connect(m_plantilla, &QPushButton::clicked, this, &FrmImportacion::GuardoPlantilla);
    connect(m_salir, &QPushButton::clicked, this, &FrmImportacion::Salgo);
    connect(m_cancelar, &QPushButton::clicked, this, &FrmImportacion::Cancelo);

    CargoIconos(*this);
    // The file button is a wide text button, not a picture.
    m_examinar->setIcon(QIcon());
    m_examinar->setText(QStringLiteral("Seleccionar archivo de origen para la importación ..."));
    m_plantilla->setIcon(QIcon());
    m_plantilla->setText(QStringLiteral("Plantilla..."));
    SelectOnFocus::install(*this);

    // Without the application database, m_design stays null, and cargoGrilla, editoDesde, Examino
    // and ImprimoDisenio each check for that first.
    if (m_context.BaseAplicacion) {
        m_design = std::make_unique<WorkingDesign>(*m_context.BaseAplicacion, cTpro);
        const Outcome<> creada = m_design->create();
        // dropWorkingCopy then tries to drop only a table this window made.
        m_copyExists = creada.ok();
        if (!creada.ok())
            m_messages.MuestroError(numbered(creada.failure()));
    } else {
        m_messages.MuestroError(QStringLiteral("La base de datos de la aplicación no está abierta."));
    }
    // Loaded before fitToDesign, which measures the loaded rows.
    cargoGrilla();
    AccessKeys::assign(*this);
    fitToDesign();
}

// Adds up the width each column needs. Most take the larger of the header's and the values' size
// hints; Formato takes 24 average letters or its widest single word plus both margins. With
// 7-pixel letters, that is 168 pixels unless a word measures more, say 190, giving 198. Frame and
// vertical scroll bar are added, and the window is fixed at its minimum size, no smaller than 760
// by 480.
void FrmImportacion::fitToDesign() {
    const QHeaderView& header = *m_grid->horizontalHeader();
    const QAbstractItemView& grilla = *m_grid;  // the view's public measure of a column's values
    // The notes wrap between words; a word longer than the usual line still shows whole.
    const QFontMetrics letras = m_grid->fontMetrics();
    int formato = letras.averageCharWidth() * kLetrasFormato;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const QString nota = m_model->index(row, DisenioModel::Formato).data().toString();
        for (const QString& palabra : nota.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            formato = std::max(formato, letras.horizontalAdvance(palabra) + 2 * kMargenCelda);
    }
    int columns = 0;
    for (int column = 0; column < DisenioModel::ColumnCount; ++column)
        columns += column == DisenioModel::Formato
                       ? formato
                       : std::max(header.sectionSizeHint(column), grilla.sizeHintForColumn(column));
    m_grid->setMinimumWidth(columns + 2 * m_grid->frameWidth() +
                            m_grid->verticalScrollBar()->sizeHint().width());
    setFixedSize(minimumSizeHint().expandedTo(QSize(760, 480)));
}

// After Salgo or reject, m_copyExists is already false and this does nothing.
FrmImportacion::~FrmImportacion() {
    dropWorkingCopy();
}

// The maker captures contexto and messages by reference, so both must outlive every window it
// makes; settings is copied into it.
FrmImportacion::Factory FrmImportacion::factory(ContextoTrabajo& contexto, Messages& messages,
                                                const Settings& settings, MenuControl* menu) {
    return
        [&contexto, &messages, settings, menu](const QString& titulo, const QString& tpro, QWidget* parent) {
            return std::unique_ptr<QDialog>(
                std::make_unique<FrmImportacion>(titulo, tpro, contexto, messages, settings, menu, parent));
        };
}

// Reapplies title and icons and pops one override cursor before ScreenOpener::exec shows the
// window.
void FrmImportacion::Inicializo() {
    setWindowTitle(cTitulo);
    CargoIconos(*this);
    m_examinar->setIcon(QIcon());
    m_examinar->setText(QStringLiteral("Seleccionar archivo de origen para la importación ..."));
    m_plantilla->setIcon(QIcon());
    m_plantilla->setText(QStringLiteral("Plantilla..."));
    QApplication::restoreOverrideCursor();
    ScreenOpener::exec(*this);
}

// Panels are placed only once the window is shown and its width is final.
void FrmImportacion::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ubicoPaneles();
    MuestroControl(*m_imprimir, true);
    MuestroControl(*m_examinar, true);
}

void FrmImportacion::ubicoPaneles() {
    // At a width of 760, each half is (760 - 70) / 2 = 345. The second panel takes 245, and the
    // bar inside it is 238 wide.
    const int mitad = (width() - kAnchoBotonera) / 2;
    m_panel1->setFixedWidth(mitad);
    m_panel2->setFixedWidth(std::max(0, mitad - 100));
    // The bar stands over the second panel, a little inside its edges.
    m_barra->setGeometry(3, 2, std::max(0, m_panel2->width() - 7), std::max(0, m_panel2->height() - 4));
}

void FrmImportacion::cargoGrilla() {
    if (!m_design || !m_copyExists) {
        m_model->setRows({});
        return;
    }
    const Outcome<QList<WorkingDesign::Row>> rows = m_design->rows();
    if (!rows.ok())
        m_messages.MuestroError(numbered(rows.failure()));
    // A failed read shows its error and leaves the grid empty.
    m_model->setRows(rows.ok() ? rows.value() : QList<WorkingDesign::Row>());
}

void FrmImportacion::rechazoColumna() {
    m_messages.MuestroError(QStringLiteral("Esta columna no puede ser modificada por el usuario."));
}

// Not a number gives a warning and zero an error, both leaving the row as it was. A failed write
// gives an error, an unchanged start does nothing, and a changed one replaces the grid row and
// moves the cursor.
void FrmImportacion::editoDesde(int row, const QString& typed) {
    if (!m_design || row < 0 || row >= m_model->rowCount())
        return;
    // editStart rereads the copy and finds the row by this field number, not by grid position.
    const WorkingDesign::StartEdit edit = m_design->editStart(m_model->row(row).orden, typed);
    switch (edit.verdict) {
        case WorkingDesign::StartEdit::Verdict::NotANumber:
            m_messages.MuestroAdvertencia(edit.message);
            return;
        case WorkingDesign::StartEdit::Verdict::Zero:
            m_messages.MuestroError(edit.message);
            return;
        case WorkingDesign::StartEdit::Verdict::Accepted:
            break;
    }
    if (!edit.stored.ok()) {
        m_messages.MuestroError(edit.stored.message());
        return;
    }
    if (!edit.changed)
        return;
    m_model->setRow(row, edit.row);
    // The cursor moves down one row unless it stands on the last one; queued so that the editor has closed.
    const int siguiente = std::min(row + 1, m_model->rowCount() - 1);
    QMetaObject::invokeMethod(
        this, [this, siguiente] { m_grid->setCurrentIndex(m_model->index(siguiente, DisenioModel::Desde)); },
        Qt::QueuedConnection);
}

void FrmImportacion::muestroEstado() {
    if (m_menu)
        m_menu->showStatus(statusText(2, m_context));
}

void FrmImportacion::muestroProgreso(const ImportEngine::Progress& progress) {
    // The report at 100 or above is always drawn, so the bar ends full.
    const bool ultimo = progress.percent >= 100;
    // m_ultimoDibujo is -1 until this run draws. Drawn at 120 ms, a report at 150 ms is skipped
    // and one at 171 ms is drawn.
    if (!ultimo && m_ultimoDibujo >= 0 && reloj().elapsed() - m_ultimoDibujo < kMilisegundosEntreDibujos)
        return;
    m_ultimoDibujo = reloj().elapsed();
    m_panel1->setText(progress.status);
    m_barra->setPercent(progress.percent);
    // repaint paints at once, where update would wait for the event loop.
    m_panel1->repaint();
    m_barra->repaint();
    // The run holds the event loop; the window's other controls are disabled, so that only a click on the
    // cancel button can be answered here.
    if (m_importando)
        QCoreApplication::processEvents();
}

void FrmImportacion::habilitoDuranteImportacion(bool importando) {
    m_importando = importando;
    for (QWidget* control :
         std::initializer_list<QWidget*>{m_grid, m_examinar, m_archivo, m_plantilla, m_imprimir, m_salir})
        control->setEnabled(!importando);
    m_cancelar->setEnabled(importando);
    m_cancelar->setVisible(importando);
}

// Only sets the flag the request's cancelled callback returns; clicks outside a run change
// nothing.
void FrmImportacion::Cancelo() {
    if (m_importando)
        m_cancelado = true;
}

void FrmImportacion::listoErrores(const QString& archivo) {
    ScreenLinks::links().importErrors(archivo, m_messages, m_context, m_settings, m_menu, this);
}

// Order: choose a file, save the checked design, stop without a file, resolve the kind, confirm a
// spreadsheet's preview, then run.
void FrmImportacion::Examino() {
    const QString archivo = ImportFileDialog::choose(this, UserPreferences::startFolder(kImportFolder));
    // The folder is remembered only when a file was chosen, but the text box takes the result
    // either way.
    if (!archivo.isEmpty())
        UserPreferences::setLastFolder(kImportFolder, QFileInfo(archivo).absolutePath());
    m_archivo->setText(archivo);
    if (!m_design)
        return;
    // Runs even when no file was chosen, so closing the file dialog still saves the typed
    // positions.
    const Outcome<> check = m_design->VerificoDisenio();
    if (!check.ok()) {
        // A refusal shows its own text; a database failure adds its number.
        m_messages.MuestroError(check.refused() ? check.refusal().message : numbered(check.failure()));
        return;
    }
    if (archivo.isEmpty()) {
        m_salir->setFocus();
        return;
    }
    const std::optional<ImportKind> tipo = ImportKindRules::fromCode(cTpro);
    if (!tipo) {
        m_messages.MuestroError(QStringLiteral("El tipo de importación %1 no existe.").arg(cTpro));
        return;
    }
    // A refused preview has already shown its message; an unconfirmed one ends quietly.
    if (!confirmoPlanilla(archivo, *tipo))
        return;
    ImportService::Request request;
    request.kind = *tipo;
    request.design = ImportService::DesignSource::Working;
    request.path = archivo;
    request.progress = [this](const ImportEngine::Progress& progress) { muestroProgreso(progress); };
    request.cancelled = [this] { return m_cancelado; };
    // Separates a run that began from one stopped earlier; only a begun run has changed the cursor
    // and the controls.
    bool started = false;
    request.started = [this, &started] {
        started = true;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        ubicoPaneles();
        m_barra->setPercent(0);
        m_barra->show();
        reloj().start();
        // Makes the first report of this run draw at once.
        m_ultimoDibujo = -1;
        // Cleared here so a click from an earlier run cannot cancel this one.
        m_cancelado = false;
        habilitoDuranteImportacion(true);
    };
    const Outcome<ImportService::Result> outcome =
        ImportService::run(*m_context.BaseAplicacion, m_context, m_settings, m_messages, request);
    // started stays false when the service returned before calling it, so cursor and controls need
    // no restoring.
    if (!started) {
        // Cancelar before replacing the stored operations: nothing was done, nothing to say.
        if (outcome.ok())
            return;
        m_messages.MuestroError(outcome.message());
        // A refusal that names a field puts the focus on the file name.
        if (outcome.refused() && !outcome.refusal().field.isEmpty())
            m_archivo->setFocus();
        return;
    }
    // Undoes what the started callback set.
    habilitoDuranteImportacion(false);
    QApplication::restoreOverrideCursor();
    if (outcome.ok() && outcome->status == ImportEngine::RunResult::Status::Cancelled) {
        m_messages.MuestroAdvertencia(outcome->message);
        return;
    }
    if (outcome.ok() && outcome->imported()) {
        m_messages.MuestroAdvertencia(QStringLiteral("La importación de datos se ha realizado con éxito."));
        return;
    }
    // A run stopped by a failure still lists the findings table, as one with findings does.
    const QString stopped = outcome.ok() ? outcome->message : outcome.message();
    // An empty message shows nothing, but the findings list still opens.
    if (!stopped.isEmpty())
        m_messages.MuestroError(stopped);
    listoErrores(archivo);
}

// Files that are not spreadsheets for this kind pass at once. A spreadsheet is previewed with
// SheetPreviewDialog::Rows rows; a refusal is shown and stops the import, and otherwise the user's
// answer decides.
bool FrmImportacion::confirmoPlanilla(const QString& archivo, ImportKind tipo) {
    if (!SheetRecords::isSheet(archivo, tipo))
        return true;
    const SheetRecords::Preview preview = SheetRecords::preview(archivo, {}, tipo, SheetPreviewDialog::Rows);
    if (!preview.refusal.isEmpty()) {
        m_messages.MuestroError(preview.refusal);
        return false;
    }
    return SheetPreviewDialog::confirm(preview, archivo, this);
}

// An unknown kind code or a cancelled save dialog does nothing.
void FrmImportacion::GuardoPlantilla() {
    const std::optional<ImportKind> tipo = ImportKindRules::fromCode(cTpro);
    if (!tipo)
        return;
    // Suggested in the same start folder Examino uses.
    const QString sugerido =
        QDir(UserPreferences::startFolder(kImportFolder)).filePath(ImportTemplate::fileName(*tipo));
    const QString destino = TemplateFileDialog::choose(this, sugerido);
    if (destino.isEmpty())
        return;
    const Outcome<> escrita = ImportTemplate::write(*tipo, destino);
    if (!escrita.ok()) {
        m_messages.MuestroError(escrita.message());
        return;
    }
    m_messages.MuestroInformacion(
        QStringLiteral("La plantilla se guardó en %1. Complétela desde la segunda fila (reemplace la fila de "
                       "ejemplo) e impórtela con el botón de selección de archivo.")
            .arg(QDir::toNativeSeparators(destino)));
}

void FrmImportacion::ImprimoDisenio() {
    // The status is shown before and after printing.
    muestroEstado();
    if (!m_design)
        return;
    const Outcome<QList<WorkingDesign::Row>> rows = m_design->storedOrder();
    if (!rows.ok()) {
        m_messages.MuestroError(rows.message());
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const Outcome<QString> impreso = ScreenLinks::links().print(
        m_settings, QStringLiteral("Diseño de registro de importación"),
        [&rows](QPagedPaintDevice& dispositivo) -> Outcome<> {
            const Outcome<int> printed = DesignPrintout::ImprimoDisenio(rows.value(), dispositivo);
            if (printed.ok())
                return {};
            // The printed count is dropped; only a failure is passed on.
            return printed.failure();
        },
        false);
    QApplication::restoreOverrideCursor();
    muestroEstado();
    if (!impreso.ok()) {
        m_messages.MuestroError(impreso.message());
        return;
    }
    // Non-empty text returned by print is shown below the success line, after a blank line.
    const QString pdf = impreso->isEmpty() ? QString() : QStringLiteral("\n\n") + impreso.value();
    m_messages.MuestroInformacion(QStringLiteral("La impresión finalizó correctamente.") + pdf);
}

// The drop's result is ignored; clearing m_copyExists makes later calls do nothing.
void FrmImportacion::dropWorkingCopy() {
    if (!m_copyExists || !m_design)
        return;
    m_design->drop();
    m_copyExists = false;
}

void FrmImportacion::Salgo() {
    // The copy is dropped before the window closes, whether or not the drop succeeded.
    dropWorkingCopy();
    accept();
}

void FrmImportacion::reject() {
    // Escape or the window's close during a run would drop the design the run reads.
    if (m_importando)
        return;
    // Outside a run, Escape and the window's close both drop the copy before closing.
    dropWorkingCopy();
    QDialog::reject();
}
