#include "filing/ui/frmSoportes.h"

#include "filing/FilingFields.h"
#include "platform/Messages.h"
#include "shell/ui/AccessKeys.h"
#include "shell/ui/ScreenOpener.h"
#include "shell/ui/ScreenProcedures.h"
#include "startup/ContextoTrabajo.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

constexpr int TwipsPorPixel = 15;
constexpr int RutaRole = Qt::UserRole + 1;

// A folder as the folder text shows it: ending in its separator.
QString conSeparador(const QString& ruta) {
    return ruta.endsWith(QLatin1Char('/')) ? ruta : ruta + QLatin1Char('/');
}

// The caption of a field; its access key is given when the window is built.
QLabel* etiqueta(QWidget* padre, const char* nombre, const char* texto, QWidget& campo) {
    auto* label = new QLabel(QString::fromUtf8(texto), padre);
    label->setObjectName(QString::fromLatin1(nombre));
    label->setBuddy(&campo);
    return label;
}

}  // namespace

frmSoportes::frmSoportes(Messages& messages, ContextoTrabajo& contexto, const Settings& settings,
                         Unidades unidades, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_messages(messages),
      m_context(contexto),
      m_settings(settings),
      m_salida(messages, contexto, settings),
      m_unidades(unidades ? unidades() : Drives::mounted()) {
    setObjectName(QStringLiteral("frmSoportes"));
    setProperty("helpPage", QStringLiteral("frmSoportes.html"));
    setWindowTitle(QStringLiteral("Generar Disquete"));
    pidoTexto = [this](const QString& titulo, const QString& texto) {
        return QInputDialog::getText(this, titulo, texto);
    };
    // Qt's own picker: a file manager to launch may not exist.
    eligoCarpeta = [this](const QString& desde) {
        return QFileDialog::getExistingDirectory(this, QStringLiteral("Examinar"), desde);
    };
    herramientaFormato = [](const QString& montaje) { return DrivesFormat::toolFor(montaje); };
    runFormat = &DrivesFormat::run;
    m_salida.setEstado([this](const QString& texto) { muestroEstado(texto); });
    construyo();

    // On load: the diskette tab with its one drive, the machine's drives on the folder tab, the folder text
    // "A:".
    m_cmbUnidades->addItem(QString::fromLatin1(MediaOutput::UnidadDisquete));
    m_cmbUnidades->setCurrentIndex(0);
    m_cmbUnidades2->addItems(LlenocmbUnidades2(m_unidades));
    m_cmbUnidades2->setCurrentIndex(-1);
    m_solapas->setCurrentIndex(0);
    m_carpeta->setText(QString::fromLatin1(MediaOutput::UnidadDisquete));
    connect(m_solapas, &QTabWidget::currentChanged, this, &frmSoportes::cambioSolapa);
    connect(m_cmbUnidades2, &QComboBox::activated, this, &frmSoportes::eligoUnidad);
}

QStringList frmSoportes::LlenocmbUnidades2(const QList<Drive>& unidades) {
    QStringList nombres;
    for (const Drive& unidad : unidades)
        nombres << unidad.name;
    return nombres;
}

void frmSoportes::construyo() {
    m_solapas = new QTabWidget(this);
    m_solapas->setObjectName(QStringLiteral("SSTab1"));
    m_solapas->addTab(construyoDisquete(), QStringLiteral("Vía disquete"));
    m_solapas->addTab(construyoCarpeta(), QStringLiteral("Generación de Archivo"));

    m_verificador = new QLabel(this);
    m_verificador->setObjectName(QStringLiteral("Label2"));
    m_estado = new QStatusBar(this);
    m_estado->setObjectName(QStringLiteral("Estado"));
    m_estado->setSizeGripEnabled(false);

    auto* cuerpo = new QHBoxLayout;
    auto* izquierda = new QVBoxLayout;
    izquierda->addWidget(m_solapas);
    izquierda->addWidget(m_verificador);
    cuerpo->addLayout(izquierda, 1);
    cuerpo->addWidget(construyoBotones());
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(cuerpo);
    layout->addWidget(m_estado);
    AccessKeys::assign(*this);
    setFixedSize(QSize(7410 / TwipsPorPixel, 5040 / TwipsPorPixel).expandedTo(sizeHint()));
}

QWidget* frmSoportes::construyoDisquete() {
    auto* solapa = new QWidget;
    auto* marco = new QGroupBox(QStringLiteral("Unidad de destino"), solapa);
    m_cmbUnidades = new QComboBox(marco);
    m_cmbUnidades->setObjectName(QStringLiteral("cmbUnidades"));
    m_formatear = screenButton(marco, QStringLiteral("btnFormatear"), QStringLiteral("Formatear unidad a:"));
    connect(m_formatear, &QPushButton::clicked, this, &frmSoportes::formateo);
    auto* filas = new QGridLayout(marco);
    filas->addWidget(etiqueta(marco, "lblUnidad", "Unidad:", *m_cmbUnidades), 0, 0);
    filas->addWidget(m_cmbUnidades, 0, 1);
    filas->addWidget(m_formatear, 1, 0, 1, 2);
    filas->setRowStretch(2, 1);
    filas->setColumnStretch(1, 1);
    auto* layout = new QVBoxLayout(solapa);
    layout->addWidget(marco);
    return solapa;
}

QWidget* frmSoportes::construyoCarpeta() {
    auto* solapa = new QWidget;
    auto* marco = new QGroupBox(QStringLiteral("Destino"), solapa);
    m_carpeta = new QLineEdit(marco);
    m_carpeta->setObjectName(QStringLiteral("txtCarpeta"));
    connect(m_carpeta, &QLineEdit::returnPressed, this, &frmSoportes::escriboCarpeta);
    m_examinar = screenButton(marco, QStringLiteral("btnExaminar"), QStringLiteral("..."));
    m_examinar->setToolTip(QStringLiteral("Examinar"));
    m_examinar->setFixedWidth(30);
    m_cmbUnidades2 = new QComboBox(marco);
    m_cmbUnidades2->setObjectName(QStringLiteral("cmbUnidades2"));
    m_dir = new QListWidget(marco);
    m_dir->setObjectName(QStringLiteral("Dir1"));
    m_crear = screenButton(marco, QStringLiteral("btnCrear"), QStringLiteral("Crear carpeta"));
    m_internet = new QCheckBox(QStringLiteral("presentación por Internet "), marco);
    m_internet->setObjectName(QStringLiteral("chkInternet"));
    m_internet->hide();
    connect(m_examinar, &QPushButton::clicked, this, &frmSoportes::examino);
    connect(m_crear, &QPushButton::clicked, this, &frmSoportes::creoCarpeta);
    connect(m_dir, &QListWidget::itemClicked, this, &frmSoportes::tocoCarpeta);
    connect(m_dir, &QListWidget::itemActivated, this, &frmSoportes::entroCarpeta);

    auto* ruta = new QHBoxLayout;
    ruta->addWidget(m_carpeta);
    ruta->addWidget(m_examinar);
    auto* filas = new QGridLayout(marco);
    filas->addWidget(etiqueta(marco, "lblCarpeta", "Carpeta:", *m_carpeta), 0, 0);
    filas->addLayout(ruta, 0, 1);
    filas->addWidget(etiqueta(marco, "lblUnidad2", "Unidad:", *m_cmbUnidades2), 1, 0);
    filas->addWidget(m_cmbUnidades2, 1, 1);
    filas->addWidget(etiqueta(marco, "lblDir", "Subcarpetas:", *m_dir), 2, 0, Qt::AlignTop);
    filas->addWidget(m_dir, 2, 1);
    filas->addWidget(m_crear, 3, 1);
    filas->addWidget(m_internet, 4, 1);
    filas->setColumnStretch(1, 1);
    auto* layout = new QVBoxLayout(solapa);
    layout->addWidget(marco);
    return solapa;
}

QWidget* frmSoportes::construyoBotones() {
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("picBotones"));
    m_si = screenButton(panel, QStringLiteral("BtnSi"), QStringLiteral("Si"));
    m_si->setToolTip(QStringLiteral("Aceptar"));
    m_no = screenButton(panel, QStringLiteral("BtnNo"), QStringLiteral("No"));
    m_no->setToolTip(QStringLiteral("Salir"));
    connect(m_si, &QPushButton::clicked, this, &frmSoportes::acepto);
    connect(m_no, &QPushButton::clicked, this, &frmSoportes::salgo);
    auto* layout = new QVBoxLayout(panel);
    for (QPushButton* b : {m_si, m_no}) {
        b->setFixedSize(50, 50);
        layout->addWidget(b);
    }
    layout->addStretch();
    return panel;
}

Outcome<MediaOutput::End> frmSoportes::Inicializo() {
    // Only the button bar carries pictures: the captions of the tabs' buttons stay.
    if (QWidget* panel = findChild<QWidget*>(QStringLiteral("picBotones")))
        CargoIconos(*panel);
    QApplication::restoreOverrideCursor();
    ScreenOpener::exec(*this);
    return m_resultado;
}

void frmSoportes::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    MuestroControl(*m_formatear, true);
    m_verificador->setText(QStringLiteral("N° Verificador: ") +
                           FilingFields::Z(m_context.NroVerificadorActivo, 6));
}

QString frmSoportes::carpetaPrograma() const {
    return MediaOutput::offeredFolder(m_context.CarpetaAplicacion);
}

void frmSoportes::cambioSolapa(int solapa) {
    if (solapa == 0) {
        // Back on the diskette tab the diskette is the destination again.
        m_carpeta->setText(QString::fromLatin1(MediaOutput::UnidadDisquete));
        return;
    }
    m_crear->setText(QStringLiteral("Crear carpeta"));
    m_cmbUnidades2->setCurrentIndex(MediaOutput::driveOf(m_unidades, carpetaPrograma()));
    apuntoLista(carpetaPrograma());
}

void frmSoportes::eligoUnidad(int indice) {
    if (indice < 0 || indice >= m_unidades.size())
        return;
    const Drive& unidad = m_unidades.at(indice);
    const Outcome<MediaOutput::DriveChoice> eleccion = MediaOutput::chooseDrive(unidad);
    if (!eleccion.ok()) {
        m_messages.MuestroError(eleccion.message());
        return;
    }
    if (!eleccion->warning.isEmpty())
        m_messages.MuestroError(eleccion->warning);
    apuntoLista(unidad.rootPath);
    m_crear->setEnabled(eleccion->canCreate);
    m_examinar->setEnabled(eleccion->canBrowse);
    // A drive that cannot be browsed takes the program folder: no other folder may be typed either.
    m_carpeta->setReadOnly(!eleccion->canBrowse);
    if (eleccion->takesOfferedFolder)
        m_carpeta->setText(carpetaPrograma());
}

void frmSoportes::apuntoLista(const QString& ruta) {
    m_ruta = QDir::cleanPath(ruta);
    m_dir->clear();
    const QDir carpeta(m_ruta);
    if (!carpeta.isRoot()) {
        auto* arriba = new QListWidgetItem(QStringLiteral(".."), m_dir);
        arriba->setData(RutaRole, QFileInfo(m_ruta).path());
    }
    for (const QFileInfo& sub :
         carpeta.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase)) {
        auto* item = new QListWidgetItem(sub.fileName(), m_dir);
        item->setData(RutaRole, sub.absoluteFilePath());
    }
    m_dir->setProperty("path", m_ruta);
    m_carpeta->setText(conSeparador(m_ruta));
}

void frmSoportes::tocoCarpeta(QListWidgetItem* item) {
    if (item)
        m_carpeta->setText(conSeparador(item->data(RutaRole).toString()));
}

void frmSoportes::entroCarpeta(QListWidgetItem* item) {
    if (item)
        apuntoLista(item->data(RutaRole).toString());
}

void frmSoportes::creoCarpeta() {
    const QString nombre =
        pidoTexto ? pidoTexto(QStringLiteral("Crear Carpeta"),
                              QStringLiteral("Introduzca el nombre de la carpeta que quiere crear"))
                  : QString();
    const Outcome<QString> nueva = MediaOutput::createFolder(m_carpeta->text(), nombre);
    if (nueva.ok()) {
        apuntoLista(nueva.value());
        return;
    }
    if (!nueva.message().isEmpty())
        m_messages.MuestroError(nueva.message());
    apuntoLista(m_ruta);
}

void frmSoportes::examino() {
    const QString elegida = eligoCarpeta ? eligoCarpeta(m_carpeta->text()) : QString();
    if (!elegida.isEmpty())
        apuntoLista(elegida);
}

void frmSoportes::escriboCarpeta() {
    const QString escrita = m_carpeta->text().trimmed();
    if (QFileInfo(escrita).isDir()) {
        apuntoLista(escrita);
        return;
    }
    m_messages.MuestroError(QStringLiteral("No existe la carpeta ") + escrita);
    m_carpeta->setFocus();
}

void frmSoportes::formateo() {
    const std::optional<FormatTool> herramienta =
        herramientaFormato ? herramientaFormato(m_settings.disketteMountPoint) : std::nullopt;
    FormatResult resultado;
    if (herramienta) {
        if (!m_messages.askYesNo(
                QStringLiteral("CONFIRMAR"),
                QStringLiteral("Se abrirá la herramienta de discos del sistema para dar formato al "
                               "disquete de la unidad A:. Dar formato borra todo su contenido. ¿Confirma?"),
                Messages::Icon::Question, Messages::Answer::No)) {
            resultado.end = FormatResult::End::Cancelled;
        } else {
            // The window waits for the system's tool: nothing of it may be used meanwhile.
            setEnabled(false);
            muestroEstado(QStringLiteral("Dando formato al disquete ..."));
            resultado = runFormat ? runFormat(*herramienta) : FormatResult{};
            muestroEstado({});
            setEnabled(true);
        }
    }
    m_messages.show(Messages::Icon::None, {}, MediaOutput::formatReport(resultado));
}

void frmSoportes::acepto() {
    const Outcome<MediaOutput::End> resultado = m_salida.Acepto(m_carpeta->text(), datos);
    if (!resultado.ok() || resultado.value() == MediaOutput::End::Copied)
        termino(resultado);
    else if (resultado.value() == MediaOutput::End::FirstTab)
        m_solapas->setCurrentIndex(0);
}

void frmSoportes::salgo() {
    m_salida.Salgo();
    termino(MediaOutput::End::Stopped);
}

void frmSoportes::termino(const Outcome<MediaOutput::End>& resultado) {
    m_resultado = resultado;
    m_cerrando = true;
    done(resultado.ok() && resultado.value() == MediaOutput::End::Copied ? QDialog::Accepted
                                                                         : QDialog::Rejected);
}

void frmSoportes::muestroEstado(const QString& texto) {
    if (texto.isEmpty())
        m_estado->clearMessage();
    else
        m_estado->showMessage(texto);
    m_estado->repaint();
}

void frmSoportes::closeEvent(QCloseEvent* event) {
    // No control box: the window closes through its buttons only.
    if (m_cerrando)
        QDialog::closeEvent(event);
    else
        event->ignore();
}

void frmSoportes::reject() {
    if (m_cerrando)
        QDialog::reject();
}
