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
QString conSeparador(const QString& path) {
    return path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
}

// The caption of a field; its access key is given when the window is built.
QLabel* etiqueta(QWidget* padre, const char* nombre, const char* text, QWidget& campo) {
    auto* label = new QLabel(QString::fromUtf8(text), padre);
    label->setObjectName(QString::fromLatin1(nombre));
    label->setBuddy(&campo);
    return label;
}

}  // namespace

frmSoportes::frmSoportes(Messages& messages, ContextoTrabajo& context, const Settings& settings,
                         DriveList drives, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_messages(messages),
      m_context(context),
      m_settings(settings),
      m_output(messages, context, settings),
      m_drives(drives ? drives() : Drives::mounted()) {
    setObjectName(QStringLiteral("frmSoportes"));
    setProperty("helpPage", QStringLiteral("frmSoportes.html"));
    setWindowTitle(QStringLiteral("Generar Disquete"));
    askText = [this](const QString& title, const QString& text) {
        return QInputDialog::getText(this, title, text);
    };
    // Qt's own picker: a file manager to launch may not exist.
    chooseFolder = [this](const QString& from) {
        return QFileDialog::getExistingDirectory(this, QStringLiteral("Examinar"), from);
    };
    formatTool = [](const QString& mountPoint) { return DrivesFormat::toolFor(mountPoint); };
    runFormat = &DrivesFormat::run;
    m_output.setStatus([this](const QString& text) { showStatus(text); });
    build();

    // On load: the diskette tab with its one drive, the machine's drives on the folder tab, the folder text
    // "A:".
    m_cmbUnidades->addItem(QString::fromLatin1(MediaOutput::DisketteDrive));
    m_cmbUnidades->setCurrentIndex(0);
    m_cmbUnidades2->addItems(LlenocmbUnidades2(m_drives));
    m_cmbUnidades2->setCurrentIndex(-1);
    m_solapas->setCurrentIndex(0);
    m_carpeta->setText(QString::fromLatin1(MediaOutput::DisketteDrive));
    connect(m_solapas, &QTabWidget::currentChanged, this, &frmSoportes::tabChanged);
    connect(m_cmbUnidades2, &QComboBox::activated, this, &frmSoportes::driveChosen);
}

QStringList frmSoportes::LlenocmbUnidades2(const QList<Drive>& drives) {
    QStringList nombres;
    for (const Drive& unidad : drives)
        nombres << unidad.name;
    return nombres;
}

void frmSoportes::build() {
    m_solapas = new QTabWidget(this);
    m_solapas->setObjectName(QStringLiteral("SSTab1"));
    m_solapas->addTab(buildDiskette(), QStringLiteral("Vía disquete"));
    m_solapas->addTab(buildFolder(), QStringLiteral("Generación de Archivo"));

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
    cuerpo->addWidget(buildButtons());
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(cuerpo);
    layout->addWidget(m_estado);
    AccessKeys::assign(*this);
    setFixedSize(QSize(7410 / TwipsPorPixel, 5040 / TwipsPorPixel).expandedTo(sizeHint()));
}

QWidget* frmSoportes::buildDiskette() {
    auto* tab = new QWidget;
    auto* marco = new QGroupBox(QStringLiteral("Unidad de destino"), tab);
    m_cmbUnidades = new QComboBox(marco);
    m_cmbUnidades->setObjectName(QStringLiteral("cmbUnidades"));
    m_formatear = screenButton(marco, QStringLiteral("btnFormatear"), QStringLiteral("Formatear unidad a:"));
    connect(m_formatear, &QPushButton::clicked, this, &frmSoportes::format);
    auto* filas = new QGridLayout(marco);
    filas->addWidget(etiqueta(marco, "lblUnidad", "Unidad:", *m_cmbUnidades), 0, 0);
    filas->addWidget(m_cmbUnidades, 0, 1);
    filas->addWidget(m_formatear, 1, 0, 1, 2);
    filas->setRowStretch(2, 1);
    filas->setColumnStretch(1, 1);
    auto* layout = new QVBoxLayout(tab);
    layout->addWidget(marco);
    return tab;
}

QWidget* frmSoportes::buildFolder() {
    auto* tab = new QWidget;
    auto* marco = new QGroupBox(QStringLiteral("Destino"), tab);
    m_carpeta = new QLineEdit(marco);
    m_carpeta->setObjectName(QStringLiteral("txtCarpeta"));
    connect(m_carpeta, &QLineEdit::returnPressed, this, &frmSoportes::folderTyped);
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
    connect(m_examinar, &QPushButton::clicked, this, &frmSoportes::browse);
    connect(m_crear, &QPushButton::clicked, this, &frmSoportes::makeFolder);
    connect(m_dir, &QListWidget::itemClicked, this, &frmSoportes::folderClicked);
    connect(m_dir, &QListWidget::itemActivated, this, &frmSoportes::folderEntered);

    auto* path = new QHBoxLayout;
    path->addWidget(m_carpeta);
    path->addWidget(m_examinar);
    auto* filas = new QGridLayout(marco);
    filas->addWidget(etiqueta(marco, "lblCarpeta", "Carpeta:", *m_carpeta), 0, 0);
    filas->addLayout(path, 0, 1);
    filas->addWidget(etiqueta(marco, "lblUnidad2", "Unidad:", *m_cmbUnidades2), 1, 0);
    filas->addWidget(m_cmbUnidades2, 1, 1);
    filas->addWidget(etiqueta(marco, "lblDir", "Subcarpetas:", *m_dir), 2, 0, Qt::AlignTop);
    filas->addWidget(m_dir, 2, 1);
    filas->addWidget(m_crear, 3, 1);
    filas->addWidget(m_internet, 4, 1);
    filas->setColumnStretch(1, 1);
    auto* layout = new QVBoxLayout(tab);
    layout->addWidget(marco);
    return tab;
}

QWidget* frmSoportes::buildButtons() {
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("picBotones"));
    m_si = screenButton(panel, QStringLiteral("BtnSi"), QStringLiteral("Si"));
    m_si->setToolTip(QStringLiteral("Aceptar"));
    m_no = screenButton(panel, QStringLiteral("BtnNo"), QStringLiteral("No"));
    m_no->setToolTip(QStringLiteral("Salir"));
    connect(m_si, &QPushButton::clicked, this, &frmSoportes::acceptChosen);
    connect(m_no, &QPushButton::clicked, this, &frmSoportes::leave);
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
    return m_result;
}

void frmSoportes::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    MuestroControl(*m_formatear, true);
    m_verificador->setText(QStringLiteral("N° Verificador: ") +
                           FilingFields::Z(m_context.NroVerificadorActivo, 6));
}

QString frmSoportes::programFolder() const {
    return MediaOutput::offeredFolder(m_context.CarpetaAplicacion);
}

void frmSoportes::tabChanged(int tab) {
    if (tab == 0) {
        // Back on the diskette tab the diskette is the destination again.
        m_carpeta->setText(QString::fromLatin1(MediaOutput::DisketteDrive));
        return;
    }
    m_crear->setText(QStringLiteral("Crear carpeta"));
    m_cmbUnidades2->setCurrentIndex(MediaOutput::driveOf(m_drives, programFolder()));
    listFolder(programFolder());
}

void frmSoportes::driveChosen(int index) {
    if (index < 0 || index >= m_drives.size())
        return;
    const Drive& unidad = m_drives.at(index);
    const Outcome<MediaOutput::DriveChoice> eleccion = MediaOutput::chooseDrive(unidad);
    if (!eleccion.ok()) {
        m_messages.MuestroError(eleccion.message());
        return;
    }
    if (!eleccion->warning.isEmpty())
        m_messages.MuestroError(eleccion->warning);
    listFolder(unidad.rootPath);
    m_crear->setEnabled(eleccion->canCreate);
    m_examinar->setEnabled(eleccion->canBrowse);
    // A drive that cannot be browsed takes the program folder: no other folder may be typed either.
    m_carpeta->setReadOnly(!eleccion->canBrowse);
    if (eleccion->takesOfferedFolder)
        m_carpeta->setText(programFolder());
}

void frmSoportes::listFolder(const QString& path) {
    m_path = QDir::cleanPath(path);
    m_dir->clear();
    const QDir carpeta(m_path);
    if (!carpeta.isRoot()) {
        auto* arriba = new QListWidgetItem(QStringLiteral(".."), m_dir);
        arriba->setData(RutaRole, QFileInfo(m_path).path());
    }
    for (const QFileInfo& sub :
         carpeta.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase)) {
        auto* item = new QListWidgetItem(sub.fileName(), m_dir);
        item->setData(RutaRole, sub.absoluteFilePath());
    }
    m_dir->setProperty("path", m_path);
    m_carpeta->setText(conSeparador(m_path));
}

void frmSoportes::folderClicked(QListWidgetItem* item) {
    if (item)
        m_carpeta->setText(conSeparador(item->data(RutaRole).toString()));
}

void frmSoportes::folderEntered(QListWidgetItem* item) {
    if (item)
        listFolder(item->data(RutaRole).toString());
}

void frmSoportes::makeFolder() {
    const QString nombre =
        askText ? askText(QStringLiteral("Crear Carpeta"),
                          QStringLiteral("Introduzca el nombre de la carpeta que quiere crear"))
                : QString();
    const Outcome<QString> nueva = MediaOutput::createFolder(m_carpeta->text(), nombre);
    if (nueva.ok()) {
        listFolder(nueva.value());
        return;
    }
    if (!nueva.message().isEmpty())
        m_messages.MuestroError(nueva.message());
    listFolder(m_path);
}

void frmSoportes::browse() {
    const QString elegida = chooseFolder ? chooseFolder(m_carpeta->text()) : QString();
    if (!elegida.isEmpty())
        listFolder(elegida);
}

void frmSoportes::folderTyped() {
    const QString escrita = m_carpeta->text().trimmed();
    if (QFileInfo(escrita).isDir()) {
        listFolder(escrita);
        return;
    }
    m_messages.MuestroError(QStringLiteral("No existe la carpeta ") + escrita);
    m_carpeta->setFocus();
}

void frmSoportes::format() {
    const std::optional<FormatTool> tool =
        formatTool ? formatTool(m_settings.disketteMountPoint) : std::nullopt;
    FormatResult resultado;
    if (tool) {
        if (!m_messages.askYesNo(
                QStringLiteral("CONFIRMAR"),
                QStringLiteral("Se abrirá la herramienta de discos del sistema para dar formato al "
                               "disquete de la unidad A:. Dar formato borra todo su contenido. ¿Confirma?"),
                Messages::Icon::Question, Messages::Answer::No)) {
            resultado.end = FormatResult::End::Cancelled;
        } else {
            // The window waits for the system's tool: nothing of it may be used meanwhile.
            setEnabled(false);
            showStatus(QStringLiteral("Dando formato al disquete ..."));
            resultado = runFormat ? runFormat(*tool) : FormatResult{};
            showStatus({});
            setEnabled(true);
        }
    }
    m_messages.show(Messages::Icon::None, {}, MediaOutput::formatReport(resultado));
}

void frmSoportes::acceptChosen() {
    const Outcome<MediaOutput::End> resultado = m_output.accept(m_carpeta->text(), summary);
    if (!resultado.ok() || resultado.value() == MediaOutput::End::Copied)
        finish(resultado);
    else if (resultado.value() == MediaOutput::End::FirstTab)
        m_solapas->setCurrentIndex(0);
}

void frmSoportes::leave() {
    m_output.leave();
    finish(MediaOutput::End::Stopped);
}

void frmSoportes::finish(const Outcome<MediaOutput::End>& result) {
    m_result = result;
    m_closing = true;
    done(result.ok() && result.value() == MediaOutput::End::Copied ? QDialog::Accepted : QDialog::Rejected);
}

void frmSoportes::showStatus(const QString& text) {
    if (text.isEmpty())
        m_estado->clearMessage();
    else
        m_estado->showMessage(text);
    m_estado->repaint();
}

void frmSoportes::closeEvent(QCloseEvent* event) {
    // No control box: the window closes through its buttons only.
    if (m_closing)
        QDialog::closeEvent(event);
    else
        event->ignore();
}

void frmSoportes::reject() {
    if (m_closing)
        QDialog::reject();
}
