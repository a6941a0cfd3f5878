/*
 * A modal window that sends the filing file either to the diskette drive (first tab) or to a
 * folder picked on the second tab, and reports how that ended. The folder text is the single
 * destination: tab changes, drive choices, list clicks, the picker, new folders and typed paths
 * all rewrite it, and the accept button hands it with `summary` to MediaOutput::accept. The window
 * closes only through finish(), which stores the outcome and sets m_closing. Until then close
 * requests and Escape are ignored. The platform services (input box, folder picker, format tool)
 * are function members set in the constructor so they can be replaced.
 */
#include "filing/ui/frmSoportes.h"

#include "filing/FilingFields.h"
#include "platform/Messages.h"
#include "shell/ui/AccessKeys.h"
#include "shell/ui/EnterKey.h"
#include "shell/ui/FileDialogs.h"
#include "shell/ui/ScreenOpener.h"
#include "shell/ui/ScreenProcedures.h"
#include "startup/ContextoTrabajo.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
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

// Divides the window's base size in build(): 7410 by 5040 gives 494 by 336 pixels.
constexpr int TwipsPerPixel = 15;
// Item data role holding the full path of each entry in the subfolder list, including the parent
// path of the ".." entry.
constexpr int PathRole = Qt::UserRole + 1;

// A folder as the folder text shows it: ending in its separator.
QString withSeparator(const QString& path) {
    // "C:/data" becomes "C:/data/"; a root such as "/" is left as it is.
    return path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
}

// The caption of a field; its access key is given when the window is built.
QLabel* fieldLabel(QWidget* parent, const char* objectName, const char* text, QWidget& field) {
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setObjectName(QString::fromLatin1(objectName));
    // The buddy lets the label's access key move the focus to its field.
    label->setBuddy(&field);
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
        return FileDialogs::existingFolder(this, QStringLiteral("Examinar"), from);
    };
    formatTool = [](const QString& mountPoint) { return DrivesFormat::toolFor(mountPoint); };
    runFormat = &DrivesFormat::run;
    // Progress text from media output goes to this window's status bar.
    m_output.setStatus([this](const QString& text) { showStatus(text); });
    // Every widget pointer is created here, so it must run before the lines below fill the combos
    // and the tabs.
    build();
    // The lambda reads m_yes when Enter is pressed, so it always gets the button that build()
    // created.
    EnterKey::install(*this, [this] { return m_yes; });

    // On load: the diskette tab with its one drive, the machine's drives on the folder tab, the folder text
    // "A:".
    m_disketteDrives->addItem(QString::fromLatin1(MediaOutput::DisketteDrive));
    m_disketteDrives->setCurrentIndex(0);
    m_folderDrives->addItems(LlenocmbUnidades2(m_drives));
    // No folder drive is selected at first. driveChosen runs only when the user picks one, because
    // `activated` is not emitted for changes made in code.
    m_folderDrives->setCurrentIndex(-1);
    m_tabs->setCurrentIndex(0);
    m_folder->setText(QString::fromLatin1(MediaOutput::DisketteDrive));
    // The connections are made after the initial setup so the setup's index changes do not reach
    // the handlers.
    connect(m_tabs, &QTabWidget::currentChanged, this, &frmSoportes::tabChanged);
    connect(m_folderDrives, &QComboBox::activated, this, &frmSoportes::driveChosen);
}

// An empty drive list gives an empty list of names. Names are not deduplicated.
QStringList frmSoportes::LlenocmbUnidades2(const QList<Drive>& drives) {
    QStringList names;
    for (const Drive& drive : drives)
        names << drive.name;
    return names;
}

void frmSoportes::build() {
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("SSTab1"));
    // The diskette tab must stay at index 0: tabChanged and acceptChosen's FirstTab case both rely
    // on it.
    m_tabs->addTab(buildDiskette(), QStringLiteral("Vía disquete"));
    m_tabs->addTab(buildFolder(), QStringLiteral("Generación de Archivo"));

    m_verificationNumber = new QLabel(this);
    m_verificationNumber->setObjectName(QStringLiteral("Label2"));
    m_statusBar = new QStatusBar(this);
    m_statusBar->setObjectName(QStringLiteral("Estado"));
    m_statusBar->setSizeGripEnabled(false);

    auto* body = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(m_tabs);
    left->addWidget(m_verificationNumber);
    body->addLayout(left, 1);
    body->addWidget(buildButtons());
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body);
    layout->addWidget(m_statusBar);
    // Runs after every captioned widget exists so that each one can receive an access key.
    AccessKeys::assign(*this);
    // The window is fixed at 494 by 336 pixels, or at the layout's size hint where that is larger.
    setFixedSize(QSize(7410 / TwipsPerPixel, 5040 / TwipsPerPixel).expandedTo(sizeHint()));
}

QWidget* frmSoportes::buildDiskette() {
    auto* tab = new QWidget;
    auto* frame = new QGroupBox(QStringLiteral("Unidad de destino"), tab);
    m_disketteDrives = new QComboBox(frame);
    m_disketteDrives->setObjectName(QStringLiteral("cmbUnidades"));
    m_formatButton =
        screenButton(frame, QStringLiteral("btnFormatear"), QStringLiteral("Formatear unidad a:"));
    connect(m_formatButton, &QPushButton::clicked, this, &frmSoportes::format);
    auto* rows = new QGridLayout(frame);
    rows->addWidget(fieldLabel(frame, "lblUnidad", "Unidad:", *m_disketteDrives), 0, 0);
    rows->addWidget(m_disketteDrives, 0, 1);
    rows->addWidget(m_formatButton, 1, 0, 1, 2);
    // The empty stretching row keeps the drive and the format button at the top of the frame.
    rows->setRowStretch(2, 1);
    rows->setColumnStretch(1, 1);
    auto* layout = new QVBoxLayout(tab);
    layout->addWidget(frame);
    return tab;
}

QWidget* frmSoportes::buildFolder() {
    auto* tab = new QWidget;
    auto* frame = new QGroupBox(QStringLiteral("Destino"), tab);
    m_folder = new QLineEdit(frame);
    m_folder->setObjectName(QStringLiteral("txtCarpeta"));
    // Enter in the folder text is handled by this field: returnPressed lists the typed folder
    // instead of pressing the default "Si" button.
    m_folder->setProperty(EnterKey::kOwnsEnter, true);
    connect(m_folder, &QLineEdit::returnPressed, this, &frmSoportes::folderTyped);
    m_browseButton = screenButton(frame, QStringLiteral("btnExaminar"), QStringLiteral("..."));
    m_browseButton->setToolTip(QStringLiteral("Examinar"));
    m_browseButton->setFixedWidth(30);
    m_folderDrives = new QComboBox(frame);
    m_folderDrives->setObjectName(QStringLiteral("cmbUnidades2"));
    m_folderList = new QListWidget(frame);
    m_folderList->setObjectName(QStringLiteral("Dir1"));
    m_createButton = screenButton(frame, QStringLiteral("btnCrear"), QStringLiteral("Crear carpeta"));
    m_internet = new QCheckBox(QStringLiteral("presentación por Internet "), frame);
    m_internet->setObjectName(QStringLiteral("chkInternet"));
    m_internet->hide();
    connect(m_browseButton, &QPushButton::clicked, this, &frmSoportes::browse);
    connect(m_createButton, &QPushButton::clicked, this, &frmSoportes::makeFolder);
    // A single click only puts the folder in the text, while activation (a double click or Enter)
    // opens it in the list.
    connect(m_folderList, &QListWidget::itemClicked, this, &frmSoportes::folderClicked);
    connect(m_folderList, &QListWidget::itemActivated, this, &frmSoportes::folderEntered);

    auto* path = new QHBoxLayout;
    path->addWidget(m_folder);
    path->addWidget(m_browseButton);
    auto* rows = new QGridLayout(frame);
    rows->addWidget(fieldLabel(frame, "lblCarpeta", "Carpeta:", *m_folder), 0, 0);
    rows->addLayout(path, 0, 1);
    rows->addWidget(fieldLabel(frame, "lblUnidad2", "Unidad:", *m_folderDrives), 1, 0);
    rows->addWidget(m_folderDrives, 1, 1);
    rows->addWidget(fieldLabel(frame, "lblDir", "Subcarpetas:", *m_folderList), 2, 0, Qt::AlignTop);
    rows->addWidget(m_folderList, 2, 1);
    rows->addWidget(m_createButton, 3, 1);
    rows->addWidget(m_internet, 4, 1);
    rows->setColumnStretch(1, 1);
    auto* layout = new QVBoxLayout(tab);
    layout->addWidget(frame);
    return tab;
}

QWidget* frmSoportes::buildButtons() {
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("picBotones"));
    m_yes = screenButton(panel, QStringLiteral("BtnSi"), QStringLiteral("Si"));
    m_yes->setToolTip(QStringLiteral("Aceptar"));
    m_no = screenButton(panel, QStringLiteral("BtnNo"), QStringLiteral("No"));
    m_no->setToolTip(QStringLiteral("Salir"));
    connect(m_yes, &QPushButton::clicked, this, &frmSoportes::acceptChosen);
    connect(m_no, &QPushButton::clicked, this, &frmSoportes::leave);
    auto* layout = new QVBoxLayout(panel);
    for (QPushButton* b : {m_yes, m_no}) {
        b->setFixedSize(50, 50);
        layout->addWidget(b);
    }
    // The stretch keeps the two 50-by-50 buttons at the top of the bar.
    layout->addStretch();
    return panel;
}

Outcome<MediaOutput::End> frmSoportes::Inicializo() {
    // Only the button bar carries pictures: the captions of the tabs' buttons stay.
    if (QWidget* panel = findChild<QWidget*>(QStringLiteral("picBotones")))
        CargoIconos(*panel);
    QApplication::restoreOverrideCursor();
    ScreenOpener::exec(*this);
    // Stays Stopped unless finish() has stored another outcome.
    return m_result;
}

void frmSoportes::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The date-independent parts are set here rather than in the constructor, so the verification
    // number reflects the context each time the window is shown.
    MuestroControl(*m_formatButton, true);
    m_verificationNumber->setText(QStringLiteral("N° Verificador: ") +
                                  FilingFields::Z(m_context.NroVerificadorActivo, 6));
}

QString frmSoportes::programFolder() const {
    // Used as both the folder that is listed and the text proposed when the folder tab opens.
    return MediaOutput::offeredFolder(m_context.CarpetaAplicacion);
}

void frmSoportes::tabChanged(int tab) {
    // Index 0 is the diskette tab and index 1 the folder tab.
    if (tab == 0) {
        // Back on the diskette tab the diskette is the destination again.
        m_folder->setText(QString::fromLatin1(MediaOutput::DisketteDrive));
        return;
    }
    m_createButton->setText(QStringLiteral("Crear carpeta"));
    // Only the combo's index changes here. Because `activated` is not emitted for this,
    // driveChosen's enable and read-only rules are not applied.
    m_folderDrives->setCurrentIndex(MediaOutput::driveOf(m_drives, programFolder()));
    listFolder(programFolder());
}

void frmSoportes::driveChosen(int index) {
    // The combo was filled from m_drives in the same order, so a valid index names the same drive.
    if (index < 0 || index >= m_drives.size())
        return;
    const Drive& drive = m_drives.at(index);
    const Outcome<MediaOutput::DriveChoice> choice = MediaOutput::chooseDrive(drive);
    // A refused drive leaves the list, the buttons and the folder text as they were.
    if (!choice.ok()) {
        m_messages.MuestroError(choice.message());
        return;
    }
    // A warning is shown, but the drive is still used.
    if (!choice->warning.isEmpty())
        m_messages.MuestroError(choice->warning);
    listFolder(drive.rootPath);
    m_createButton->setEnabled(choice->canCreate);
    m_browseButton->setEnabled(choice->canBrowse);
    // A drive that cannot be browsed takes the program folder: no other folder may be typed either.
    m_folder->setReadOnly(!choice->canBrowse);
    // This must follow listFolder, which has just set the text to the drive's root: the offered
    // folder replaces that text.
    if (choice->takesOfferedFolder)
        m_folder->setText(programFolder());
}

void frmSoportes::listFolder(const QString& path) {
    // cleanPath drops a trailing separator and resolves "." and "..", so "C:/a/b/.." is stored as
    // "C:/a".
    m_path = QDir::cleanPath(path);
    m_folderList->clear();
    const QDir folder(m_path);
    // A root gets no ".." entry. For "C:/a/b" the ".." entry holds "C:/a".
    if (!folder.isRoot()) {
        auto* up = new QListWidgetItem(QStringLiteral(".."), m_folderList);
        up->setData(PathRole, QFileInfo(m_path).path());
    }
    for (const QFileInfo& sub :
         folder.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase)) {
        auto* item = new QListWidgetItem(sub.fileName(), m_folderList);
        item->setData(PathRole, sub.absoluteFilePath());
    }
    m_folderList->setProperty("path", m_path);
    // Listing a folder always makes it the destination text.
    m_folder->setText(withSeparator(m_path));
}

void frmSoportes::folderClicked(QListWidgetItem* item) {
    if (item)
        m_folder->setText(withSeparator(item->data(PathRole).toString()));
}

void frmSoportes::folderEntered(QListWidgetItem* item) {
    if (item)
        listFolder(item->data(PathRole).toString());
}

// With no input box, an empty name is passed and MediaOutput::createFolder decides what that
// means.
void frmSoportes::makeFolder() {
    const QString name = askText
                             ? askText(QStringLiteral("Crear Carpeta"),
                                       QStringLiteral("Introduzca el nombre de la carpeta que quiere crear"))
                             : QString();
    // The new folder goes under the folder text, which a single click may have moved away from the
    // listed folder m_path.
    const Outcome<QString> created = MediaOutput::createFolder(m_folder->text(), name);
    if (created.ok()) {
        listFolder(created.value());
        return;
    }
    // A failure without a message is treated as a silent cancel.
    if (!created.message().isEmpty())
        m_messages.MuestroError(created.message());
    // Re-listing m_path also resets the folder text to the listed folder.
    listFolder(m_path);
}

void frmSoportes::browse() {
    const QString chosen = chooseFolder ? chooseFolder(m_folder->text()) : QString();
    // An empty answer means nothing was chosen, and the window stays as it was.
    if (!chosen.isEmpty())
        listFolder(chosen);
}

void frmSoportes::folderTyped() {
    const QString typed = m_folder->text().trimmed();
    // Only an existing folder is accepted. Anything else keeps the typed text and returns the
    // focus to it for correction.
    if (QFileInfo(typed).isDir()) {
        listFolder(typed);
        return;
    }
    m_messages.MuestroError(QStringLiteral("No existe la carpeta ") + typed);
    m_folder->setFocus();
}

void frmSoportes::format() {
    const std::optional<FormatTool> tool =
        formatTool ? formatTool(m_settings.disketteMountPoint) : std::nullopt;
    FormatResult result;
    if (tool) {
        if (!m_messages.askYesNo(
                QStringLiteral("CONFIRMAR"),
                QStringLiteral("Se abrirá la herramienta de discos del sistema para dar formato al "
                               "disquete de la unidad A:. Dar formato borra todo su contenido. ¿Confirma?"),
                Messages::Icon::Question, Messages::Answer::No)) {
            result.end = FormatResult::End::Cancelled;
        } else {
            // The window waits for the system's tool: nothing of it may be used meanwhile.
            setEnabled(false);
            showStatus(QStringLiteral("Dando formato al disquete ..."));
            result = runFormat ? runFormat(*tool) : FormatResult{};
            // runFormat blocks until the tool ends, so the status text is cleared and the window
            // re-enabled only after it returns.
            showStatus({});
            setEnabled(true);
        }
    }
    // The report is shown in every case: no tool, declined, or run.
    m_messages.show(Messages::Icon::None, {}, MediaOutput::formatReport(result));
}

void frmSoportes::acceptChosen() {
    const Outcome<MediaOutput::End> result = m_output.accept(m_folder->text(), summary);
    // A refusal keeps the window open so that the destination can be changed.
    if (result.refused())
        m_messages.MuestroError(result.message());
    else if (result.failed() || result.value() == MediaOutput::End::Copied)
        finish(result);
    else if (result.value() == MediaOutput::End::FirstTab)
        m_tabs->setCurrentIndex(0);
}

void frmSoportes::leave() {
    // MediaOutput is told first, and then the window closes with Stopped.
    m_output.leave();
    finish(MediaOutput::End::Stopped);
}

void frmSoportes::finish(const Outcome<MediaOutput::End>& result) {
    m_result = result;
    // Set before done() so that closeEvent and reject let the window go.
    m_closing = true;
    // The dialog's result code is Accepted only for a finished copy. Refusals never get here, and
    // failures end as Rejected.
    done(result.ok() && result.value() == MediaOutput::End::Copied ? QDialog::Accepted : QDialog::Rejected);
}

void frmSoportes::showStatus(const QString& text) {
    if (text.isEmpty())
        m_statusBar->clearMessage();
    else
        m_statusBar->showMessage(text);
    // repaint paints at once, because format() blocks the event loop while the tool runs and the
    // text would otherwise not appear.
    m_statusBar->repaint();
}

void frmSoportes::closeEvent(QCloseEvent* event) {
    // No control box: the window closes through its buttons only.
    if (m_closing)
        QDialog::closeEvent(event);
    else
        event->ignore();
}

void frmSoportes::reject() {
    // Escape reaches QDialog::reject, so without this check it would close the window without an
    // outcome.
    if (m_closing)
        QDialog::reject();
}
