#include "application/ui/frmInmuebles.h"

#include "shell/MenuControl.h"
#include "shell/Messages.h"
#include "shell/TextRules.h"
#include "shell/ui/DigitsOnlyFilter.h"
#include "shell/ui/ScreenOpener.h"
#include "shell/ui/ScreenProcedures.h"
#include "shell/ui/SelectOnFocus.h"
#include "startup/ContextoTrabajo.h"
#include "startup/StartupRules.h"
#include "storage/Database.h"
#include "storage/QueryModel.h"

#include <QApplication>

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTextCursor>
#include <QVBoxLayout>
#include <algorithm>

namespace {

const char* const kProvincia = "cmbProvincia";
const char* const kDescripcion = "txtDescripcion";

// Grid headings; the number of blanks that widen a column, as its heading would.
struct Columna {
    const char* titulo;
    int blancos;
};
constexpr Columna kColumnas[] = {
    {"Calle", 30},        {"N° Puerta", 0},  {"Piso", 0},      {"Dpto/Of/Local", 0},
    {"Sector", 0},        {"Torre", 0},      {"Manzana", 0},   {"Provincia", 0},
    {"Código Postal", 0}, {"Localidad", 30}, {"Teléfono", 10}, {"Descripción del Proyecto", 200},
};
constexpr int kColumnaProvincia = 7;

// Controls whose text is upper-cased when they lose the focus.
const QStringList& enMayusculas() {
    static const QStringList names = {QStringLiteral("txtCalle"), QStringLiteral("txtCodPos"),
                                      QStringLiteral("txtLocalidad"), QString::fromLatin1(kDescripcion)};
    return names;
}

ApplicationKey claveActiva(const ContextoTrabajo& contexto) {
    return {contexto.CuitInformante, contexto.NroExpedienteActivo, contexto.RgMEPActivo};
}

Database& baseAplicacion(const ContextoTrabajo& contexto) {
    Q_ASSERT(contexto.BaseAplicacion);
    return *contexto.BaseAplicacion;
}

}  // namespace

frmInmuebles::frmInmuebles(const QString& pTitulo, ContextoTrabajo& contexto, Messages& messages,
                           const QString& programFolder, const Settings& settings, MenuControl* menu,
                           QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_contexto(contexto),
      m_messages(messages),
      m_menu(menu),
      m_referencias(programFolder, settings),
      m_service(baseAplicacion(contexto), m_referencias, claveActiva(contexto)) {
    setObjectName(QStringLiteral("frmInmuebles"));
    setProperty("helpPage", QStringLiteral("frmInmuebles.html"));
    setWindowTitle(pTitulo);
    construyoPantalla();
    CargoIconos(*this);
    cargo();
}

int frmInmuebles::Inicializo() {
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    return ScreenOpener::exec(*this);
}

void frmInmuebles::construyoPantalla() {
    auto* izquierda = new QVBoxLayout;
    izquierda->addWidget(construyoEncabezado());
    izquierda->addWidget(construyoPlanilla(), 1);
    izquierda->addWidget(construyoDatos());
    auto* principal = new QHBoxLayout(this);
    principal->addLayout(izquierda, 1);
    principal->addWidget(construyoBotones());
    // 8760 x 5775 twips at 15 twips a pixel, grown when the fonts need more room.
    m_planilla->setMinimumWidth(0);
    setFixedSize(QSize(584, 385).expandedTo(minimumSizeHint()));
}

QWidget* frmInmuebles::construyoEncabezado() {
    auto* encabezado = new QFrame(this);
    encabezado->setFrameShape(QFrame::StyledPanel);
    auto* layout = new QHBoxLayout(encabezado);
    layout->addWidget(new QLabel(QStringLiteral(" Informante Activo "), encabezado));
    m_informante = new QLabel(encabezado);
    m_informante->setObjectName(QStringLiteral("lblInformante"));
    layout->addWidget(m_informante, 1);
    return encabezado;
}

QWidget* frmInmuebles::construyoPlanilla() {
    m_planilla = new QTableView(this);
    m_planilla->setObjectName(QStringLiteral("Planilla"));
    m_planilla->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_planilla->setSelectionMode(QAbstractItemView::SingleSelection);
    m_planilla->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_planilla->setTabKeyNavigation(false);
    m_planilla->verticalHeader()->setFixedWidth(12);
    m_planilla->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_planilla->installEventFilter(this);
    connect(m_planilla, &QTableView::clicked, this, [this] { MuevoDatos(); });
    connect(m_planilla, &QTableView::doubleClicked, this, [this] { MuevoDatos(); });
    return m_planilla;
}

QFrame* frmInmuebles::construyoDatos() {
    m_datos = new QFrame(this);
    m_datos->setObjectName(QStringLiteral("fraDatos"));
    m_datos->setFrameShape(QFrame::StyledPanel);
    auto* grid = new QGridLayout(m_datos);
    // Where each field's caption goes and where its box goes (row, column, column span): five caption and box
    // pairs a row.
    struct Lugar {
        int row, column, boxRow, boxColumn, span;
    };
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
        auto* caption = new QLabel(QString::fromUtf8(field.caption), m_datos);
        QWidget* box = nullptr;
        if (name == QLatin1String(kProvincia)) {
            m_provincia = new QComboBox(m_datos);
            box = m_provincia;
        } else if (name == QLatin1String(kDescripcion)) {
            m_descripcion = new QPlainTextEdit(m_datos);
            m_descripcion->setTabChangesFocus(true);
            m_descripcion->setFixedHeight(48);
            connect(m_descripcion, &QPlainTextEdit::textChanged, this,
                    [this, width = field.width] { recortoDescripcion(width); });
            box = m_descripcion;
        } else {
            auto* edit = new QLineEdit(m_datos);
            edit->setMaxLength(field.width);
            box = edit;
        }
        box->setObjectName(name);
        caption->setBuddy(box);
        if (enMayusculas().contains(name))
            box->installEventFilter(this);
        if (field.width <= 6 && qobject_cast<QLineEdit*>(box))
            box->setMaximumWidth(
                box->fontMetrics().horizontalAdvance(QString(field.width + 2, QLatin1Char('W'))));
        grid->addWidget(caption, lugar.row, lugar.column, 1,
                        lugar.column == 0 && lugar.boxRow > lugar.row ? 10 : 1);
        grid->addWidget(box, lugar.boxRow, lugar.boxColumn, 1, lugar.span);
    }
    SelectOnFocus::install(*m_datos);
    DigitsOnlyFilter::install(*m_datos->findChild<QLineEdit*>(QStringLiteral("txtTelefono")), m_messages);
    return m_datos;
}

QWidget* frmInmuebles::construyoBotones() {
    auto* barra = new QWidget(this);
    auto* layout = new QVBoxLayout(barra);
    m_agregar =
        screenButton(barra, QStringLiteral("BtnAgregar"), QStringLiteral("Ag"), QStringLiteral("Agregar"));
    m_modificar = screenButton(barra, QStringLiteral("BtnModificar"), QStringLiteral("Mod"),
                               QStringLiteral("Modificar"));
    m_eliminar =
        screenButton(barra, QStringLiteral("BtnEliminar"), QStringLiteral("Eli"), QStringLiteral("Eliminar"));
    m_si = screenButton(barra, QStringLiteral("BtnSi"), QStringLiteral("Si"), QStringLiteral("Aceptar"));
    m_no = screenButton(barra, QStringLiteral("BtnNo"), QStringLiteral("No"), QStringLiteral("Cancelar"));
    m_sale = screenButton(barra, QStringLiteral("BtnSale"), QStringLiteral("Salir"), QStringLiteral("Salir"));
    for (QPushButton* button : {m_agregar, m_modificar, m_eliminar, m_si, m_no})
        layout->addWidget(button);
    layout->addStretch(1);
    layout->addWidget(m_sale);
    connect(m_agregar, &QPushButton::clicked, this, &frmInmuebles::agrego);
    connect(m_modificar, &QPushButton::clicked, this, &frmInmuebles::modifico);
    connect(m_eliminar, &QPushButton::clicked, this, &frmInmuebles::elimino);
    connect(m_si, &QPushButton::clicked, this, &frmInmuebles::acepto);
    connect(m_no, &QPushButton::clicked, this, &frmInmuebles::cancelo);
    connect(m_sale, &QPushButton::clicked, this, &QDialog::accept);
    return barra;
}

void frmInmuebles::cargo() {
    if (m_menu)
        m_menu->showStatus(MuestroEstadoTexto(1, m_contexto));
    m_informante->setText(m_contexto.ApynInformante.left(25) + QLatin1Char(' ') +
                          CuitConGuiones(m_contexto.CuitInformante));
    llenoProvincias();

    QStringList headers;
    for (const Columna& columna : kColumnas)
        headers << QString::fromUtf8(columna.titulo);
    m_modelo = new QueryModel(&baseAplicacion(m_contexto), LocationService::selectSql(),
                              m_service.key().values(), headers, this);
    m_modelo->setAlignment(kColumnaProvincia, Qt::AlignCenter);
    if (!m_modelo->lastError().isEmpty())
        muestroErrorDeCarga(baseAplicacion(m_contexto).lastErrorCode(), m_modelo->lastError());
    m_planilla->setModel(m_modelo);
    const QFontMetrics metrics = m_planilla->horizontalHeader()->fontMetrics();
    for (int c = 0; c < int(std::size(kColumnas)); ++c) {
        const QString heading = headers.at(c) + QString(kColumnas[c].blancos, QLatin1Char(' '));
        m_planilla->setColumnWidth(c, metrics.horizontalAdvance(heading) + 16);
    }
    connect(m_planilla->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { MuevoDatos(); });

    RefrescoPlanilla();
    if (m_menu)
        m_menu->showStatus(MuestroEstadoTexto(2, m_contexto));
}

void frmInmuebles::llenoProvincias() {
    const ReferenceData::Entries provincias = m_referencias.provinces();
    if (!provincias.ok())
        muestroErrorDeCarga(provincias.errorNumber, provincias.error);
    LlenoCombo(*m_provincia, provincias.entries);
    m_provincia->setCurrentIndex(-1);
}

void frmInmuebles::muestroErrorDeCarga(int number, const QString& description) {
    m_messages.MuestroError(QStringLiteral("Ocurrió el siguiente error ") + QString::number(number) +
                            QStringLiteral(" - ") + description);
}

void frmInmuebles::RefrescoPlanilla() {
    if (!m_modelo->refresh())
        muestroErrorDeCarga(baseAplicacion(m_contexto).lastErrorCode(), m_modelo->lastError());
    m_estado = Estado::Consulta;
    const bool tieneLocalizacion = m_modelo->rowCount() > 0;
    m_planilla->setEnabled(true);
    HabilitoControles(false);
    m_agregar->setVisible(true);
    m_agregar->setEnabled(!tieneLocalizacion);
    MuestroControl(*m_sale, true);
    MuestroControl(*m_modificar, tieneLocalizacion);
    MuestroControl(*m_eliminar, tieneLocalizacion);
    MuestroControl(*m_si, false);
    MuestroControl(*m_no, false);
    if (tieneLocalizacion)
        m_planilla->setCurrentIndex(m_modelo->index(0, 0));
}

void frmInmuebles::MuevoDatos() {
    const QModelIndex current = m_planilla->currentIndex();
    if (!current.isValid())
        return;
    int column = 0;
    for (const LocationField& field : locationFields()) {
        const QString value = m_modelo->rawValue(current.row(), column++).toString();
        const QString name = QString::fromLatin1(field.control);
        if (name == QLatin1String(kProvincia)) {
            m_provincia->setCurrentIndex(-1);
            UbicoEnCombo(*m_provincia, value, 2);
        } else if (name == QLatin1String(kDescripcion)) {
            m_descripcion->setPlainText(value);
        } else if (auto* edit = m_datos->findChild<QLineEdit*>(name)) {
            edit->setText(value);
        }
    }
}

void frmInmuebles::HabilitoControles(bool enabled) {
    m_datos->setEnabled(enabled);
    for (QWidget* control : m_datos->findChildren<QWidget*>()) {
        if (qobject_cast<QLineEdit*>(control) || qobject_cast<QComboBox*>(control) ||
            qobject_cast<QPlainTextEdit*>(control))
            control->setEnabled(enabled);
        QCoreApplication::processEvents();
    }
}

// Adding and modifying look alike: the pressed button stays visible but disabled, the others leave, the
// entry area opens and the grid closes.
void frmInmuebles::muestroEdicion(QPushButton& activo) {
    for (QPushButton* button : {m_agregar, m_modificar, m_eliminar, m_sale})
        MuestroControl(*button, false);
    activo.setVisible(true);
    MuestroControl(*m_si, true);
    MuestroControl(*m_no, true);
    limpio();
}

void frmInmuebles::limpio() {
    LimpioFormulario(*m_datos);
}

void frmInmuebles::agrego() {
    m_estado = Estado::Agregando;
    muestroEdicion(*m_agregar);
    HabilitoControles(true);
    m_planilla->setEnabled(false);
    enfoco(QStringLiteral("txtCalle"));
}

void frmInmuebles::modifico() {
    m_estado = Estado::Modificando;
    muestroEdicion(*m_modificar);
    MuevoDatos();
    HabilitoControles(true);
    m_planilla->setEnabled(false);
    enfoco(QStringLiteral("txtCalle"));
}

void frmInmuebles::elimino() {
    m_estado = Estado::Eliminando;
    MuevoDatos();
    m_datos->setEnabled(false);
    m_planilla->setEnabled(false);
    const bool confirma = m_messages.askYesNo(QStringLiteral("ADVERTENCIA"),
                                              QStringLiteral("¿Confirma eliminar el registro seleccionado?"),
                                              Messages::Icon::Warning, Messages::Answer::No);
    if (confirma) {
        const LocationOutcome outcome = m_service.remove();
        if (!outcome.done())
            m_messages.MuestroError(outcome.message);
    }
    limpio();
    RefrescoPlanilla();
    m_planilla->setFocus();
}

void frmInmuebles::acepto() {
    const LocationOutcome outcome = m_service.save(datosTipeados());
    if (outcome.status == LocationOutcome::Status::Refused) {
        m_messages.MuestroError(outcome.message);
        enfoco(outcome.field);
        return;
    }
    if (outcome.status == LocationOutcome::Status::Failed)
        m_messages.MuestroError(outcome.message);
    limpio();
    RefrescoPlanilla();
    m_planilla->setFocus();
}

void frmInmuebles::cancelo() {
    limpio();
    RefrescoPlanilla();
    m_planilla->setFocus();
}

void frmInmuebles::reject() {
    // Escape cancels an edit; in the grid it leaves the window, as "Salir" does.
    if (m_estado == Estado::Agregando || m_estado == Estado::Modificando)
        cancelo();
    else
        QDialog::reject();
}

Location frmInmuebles::datosTipeados() const {
    Location location;
    for (const LocationField& field : locationFields()) {
        const QString name = QString::fromLatin1(field.control);
        if (name == QLatin1String(kProvincia))
            location.*field.member =
                m_provincia->currentIndex() < 0 ? QString() : m_provincia->currentText().left(2);
        else if (name == QLatin1String(kDescripcion))
            location.*field.member = m_descripcion->toPlainText();
        else
            location.*field.member = m_datos->findChild<QLineEdit*>(name)->text();
    }
    return location;
}

// A multi-line box has no maximum length of its own: what was just typed or pasted beyond it is dropped, the
// text before and after the caret stays.
void frmInmuebles::recortoDescripcion(int width) {
    const int excess = int(m_descripcion->toPlainText().size()) - width;
    if (excess <= 0)
        return;
    QTextCursor cursor = m_descripcion->textCursor();
    cursor.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor,
                        std::min(excess, cursor.position()));
    cursor.removeSelectedText();
    if (m_descripcion->toPlainText().size() > width)
        m_descripcion->setPlainText(m_descripcion->toPlainText().left(width));
}

void frmInmuebles::enfoco(const QString& control) {
    if (QWidget* widget = m_datos->findChild<QWidget*>(control))
        widget->setFocus();
}

bool frmInmuebles::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate && m_planilla && m_planilla->isEnabled() &&
        m_estado == Estado::Consulta) {
        RefrescoPlanilla();
        m_planilla->setFocus();
    }
    return QDialog::event(event);
}

bool frmInmuebles::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_planilla && event->type() == QEvent::FocusIn) {
        MuevoDatos();
    } else if (event->type() == QEvent::FocusOut) {
        if (auto* edit = qobject_cast<QLineEdit*>(watched); edit && !edit->text().isEmpty())
            edit->setText(edit->text().toUpper());
        else if (watched == m_descripcion && !m_descripcion->toPlainText().isEmpty())
            m_descripcion->setPlainText(m_descripcion->toPlainText().toUpper());
    } else if (watched == m_descripcion && event->type() == QEvent::FocusIn) {
        m_descripcion->selectAll();
    }
    return QDialog::eventFilter(watched, event);
}
