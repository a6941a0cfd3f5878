/*
 * Shows a Qt window that reads the registered taxpayers from the host folder, registers new ones
 * and starts the desktop program with the chosen CUIT. The constructor loads the settings once,
 * and their database password serves every HostReader and HostWriter it creates. refresh()
 * rebuilds the list when the window opens and after each registration. The list's current item
 * drives the start button. The injected Starter takes the place of QProcess, so a start can be
 * observed without launching anything.
 */
#include "host/ui/LauncherWindow.h"

#include "mainwindow/MainWindowHelp.h"
#include "mainwindow/MainWindowTexts.h"
#include "platform/Messages.h"
#include "shell/ui/HelpWindow.h"
#include "storage/HostReader.h"
#include "storage/HostWriter.h"

#include <QCheckBox>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QShortcut>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <utility>

namespace {

// Creates an edit owned by parent, with an object name for lookup. Its minimum width is measured
// on a sample text in the edit's own font, plus 24 pixels of margin.
QLineEdit* lineEdit(QWidget* parent, const char* name, int maxLength, const QString& widest) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setMaxLength(maxLength);
    // Wide enough for its longest usual value, so that nothing typed hides behind the frame.
    const int width = edit->fontMetrics().horizontalAdvance(widest) + 24;
    edit->setMinimumWidth(width);
    return edit;
}

// The default Starter is QProcess::startDetached, so the started program keeps running after the
// launcher exits.
bool startDetached(const QString& program, const QStringList& arguments) {
    return QProcess::startDetached(program, arguments);
}

}  // namespace

// An empty Starter falls back to startDetached, so m_starter is always callable.
LauncherWindow::LauncherWindow(QString programFolder, QString hostFolder, Messages& messages, Starter starter,
                               QWidget* parent)
    : QWidget(parent),
      m_programFolder(std::move(programFolder)),
      m_hostFolder(std::move(hostFolder)),
      m_settings(Settings::load(m_programFolder)),
      m_messages(messages),
      m_starter(starter ? std::move(starter) : Starter(&startDetached)) {
    setObjectName(QStringLiteral("LauncherWindow"));
    setWindowTitle(QStringLiteral("Ley 48217 - Ganancias: inicio"));
    setProperty(MainWindowHelp::Property, QString::fromLatin1(HelpPage));
    // The help desk contact from the settings goes to the shared Messages before this window can
    // show any message.
    m_messages.setHelpDesk(m_settings.helpDeskEmail, m_settings.helpDeskTelephone);

    auto* listLabel = new QLabel(QStringLiteral("&Contribuyentes registrados:"), this);
    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("lstContribuyentes"));
    m_list->setColumnCount(2);
    m_list->setHeaderLabels({QStringLiteral("CUIT"), QStringLiteral("Apellido y nombre o razón social")});
    m_list->setRootIsDecorated(false);
    m_list->setAllColumnsShowFocus(true);
    m_list->header()->setStretchLastSection(true);
    // The CUIT column is sized on a dashed sample so a full CUIT stays visible, and the list is at
    // least eight text lines high.
    m_list->setColumnWidth(0, m_list->fontMetrics().horizontalAdvance(QStringLiteral("00-00000000-00")) + 24);
    m_list->setMinimumHeight(m_list->fontMetrics().height() * 8);
    listLabel->setBuddy(m_list);
    m_start = new QPushButton(QStringLiteral("&Iniciar el programa"), this);
    m_start->setObjectName(QStringLiteral("cmdIniciar"));
    // The button stays disabled until the list has a current item; the currentItemChanged
    // connection below keeps it in step.
    m_start->setEnabled(false);

    auto* form = new QGroupBox(QStringLiteral("Registrar un contribuyente"), this);
    // A typed CUIT may be dashed, so up to 13 characters are accepted; the month and province
    // fields take at most two.
    m_cuit = lineEdit(form, "txtCuit", 13, QStringLiteral("00-00000000-00"));
    m_name = lineEdit(form, "txtNombre", 60, QStringLiteral("ESTABLECIMIENTO DEMOSTRACION S.A."));
    m_closingMonth = lineEdit(form, "txtMesCierre", 2, QStringLiteral("000"));
    m_closingMonth->setPlaceholderText(QStringLiteral("12"));
    m_street = lineEdit(form, "txtCalle", 60, QStringLiteral("AV. DEL LIBERTADOR GRAL. SAN MARTIN"));
    m_number = lineEdit(form, "txtNumero", 10, QStringLiteral("000000"));
    m_locality = lineEdit(form, "txtLocalidad", 60, QStringLiteral("VILLA MARIA"));
    m_postalCode = lineEdit(form, "txtCodigoPostal", 8, QStringLiteral("X0000XXX"));
    m_province = lineEdit(form, "txtProvincia", 2, QStringLiteral("000"));
    // Short values keep short fields, so that the eye finds them at once.
    for (QLineEdit* edit : {m_closingMonth, m_number, m_postalCode, m_province})
        edit->setMaximumWidth(edit->minimumWidth());
    // The boxes state an absence: when checked, the entry is written without a domicile or an
    // activity. Both start unchecked and are unchecked again after each registration.
    m_noDomicile = new QCheckBox(QStringLiteral("Sin &domicilio fiscal"), form);
    m_noDomicile->setObjectName(QStringLiteral("chkSinDomicilio"));
    m_noActivity = new QCheckBox(QStringLiteral("Sin ac&tividad"), form);
    m_noActivity->setObjectName(QStringLiteral("chkSinActividad"));
    m_register = new QPushButton(QStringLiteral("&Registrar"), form);
    m_register->setObjectName(QStringLiteral("cmdRegistrar"));

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("C&UIT:"), m_cuit);
    fields->addRow(QStringLiteral("&Nombre:"), m_name);
    fields->addRow(QStringLiteral("&Mes de cierre:"), m_closingMonth);
    fields->addRow(QStringLiteral("C&alle:"), m_street);
    // Number, postal code and province share one form row under the number's label, and a stretch
    // keeps them to the left.
    auto* numberRow = new QHBoxLayout;
    numberRow->addWidget(m_number);
    auto* postalLabel = new QLabel(QStringLiteral("Código &postal:"), form);
    postalLabel->setBuddy(m_postalCode);
    numberRow->addWidget(postalLabel);
    numberRow->addWidget(m_postalCode);
    auto* provinceLabel = new QLabel(QStringLiteral("Pro&vincia:"), form);
    provinceLabel->setBuddy(m_province);
    numberRow->addWidget(provinceLabel);
    numberRow->addWidget(m_province);
    numberRow->addStretch();
    auto* numberLabel = new QLabel(QStringLiteral("Núm&ero:"), form);
    numberLabel->setBuddy(m_number);
    fields->addRow(numberLabel, numberRow);
    fields->addRow(QStringLiteral("&Localidad:"), m_locality);
    auto* flags = new QHBoxLayout;
    flags->addWidget(m_noDomicile);
    flags->addWidget(m_noActivity);
    flags->addStretch();
    flags->addWidget(m_register);
    fields->addRow(flags);
    form->setLayout(fields);

    auto* help = new QPushButton(QStringLiteral("Ayuda (F1)"), this);
    help->setObjectName(QStringLiteral("cmdAyuda"));
    auto* close = new QPushButton(QStringLiteral("&Salir"), this);
    close->setObjectName(QStringLiteral("cmdSalir"));
    // Shows the host folder as an absolute, cleaned path with native separators, selectable so
    // that it can be copied.
    auto* folder =
        new QLabel(QStringLiteral("Carpeta del sistema anfitrión: %1")
                       .arg(QDir::toNativeSeparators(QDir::cleanPath(QDir(m_hostFolder).absolutePath()))),
                   this);
    folder->setObjectName(QStringLiteral("lblCarpetaHost"));
    folder->setTextInteractionFlags(Qt::TextSelectableByMouse);
    folder->setWordWrap(true);

    auto* startRow = new QHBoxLayout;
    startRow->addStretch();
    startRow->addWidget(m_start);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(help);
    bottom->addStretch();
    bottom->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(listLabel);
    layout->addWidget(m_list, 1);
    layout->addLayout(startRow);
    layout->addWidget(form);
    layout->addWidget(folder);
    layout->addLayout(bottom);

    // Tab order follows the on-screen layout rather than the order of creation, so the postal code
    // and province come before the locality.
    setTabOrder(m_list, m_start);
    setTabOrder(m_start, m_cuit);
    setTabOrder(m_cuit, m_name);
    setTabOrder(m_name, m_closingMonth);
    setTabOrder(m_closingMonth, m_street);
    setTabOrder(m_street, m_number);
    setTabOrder(m_number, m_postalCode);
    setTabOrder(m_postalCode, m_province);
    setTabOrder(m_province, m_locality);
    setTabOrder(m_locality, m_noDomicile);
    setTabOrder(m_noDomicile, m_noActivity);
    setTabOrder(m_noActivity, m_register);
    setTabOrder(m_register, help);
    setTabOrder(help, close);

    connect(m_list, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current) { m_start->setEnabled(current != nullptr); });
    // Activating a row, by double-click or Enter, starts the program with that row's CUIT.
    connect(m_list, &QTreeWidget::itemActivated, this, [this] { startProgram(); });
    connect(m_start, &QPushButton::clicked, this, &LauncherWindow::startProgram);
    connect(m_register, &QPushButton::clicked, this, &LauncherWindow::registerTaxpayer);
    // Return in any text field submits the form, just like the Register button.
    for (QLineEdit* edit :
         {m_cuit, m_name, m_closingMonth, m_street, m_number, m_locality, m_postalCode, m_province})
        connect(edit, &QLineEdit::returnPressed, this, &LauncherWindow::registerTaxpayer);
    connect(help, &QPushButton::clicked, this, &LauncherWindow::showHelp);
    connect(new QShortcut(QKeySequence::HelpContents, this), &QShortcut::activated, this,
            &LauncherWindow::showHelp);
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    // Focus goes to the list when a taxpayer exists, so Enter starts the first one; otherwise it
    // goes to the CUIT field.
    refresh();
    (m_list->topLevelItemCount() > 0 ? static_cast<QWidget*>(m_list) : m_cuit)->setFocus();
}

// Each call creates a new HostReader, so it sees whatever was written since the last read. The
// list is cleared even when reading fails, so an unreadable database leaves it empty, with an
// error that names the folder.
bool LauncherWindow::refresh() {
    const Outcome<QList<HostReader::Registered>> taxpayers =
        HostReader(m_hostFolder, m_settings.databasePassword).listTaxpayers();
    m_list->clear();
    if (taxpayers.ok()) {
        for (const HostReader::Registered& taxpayer : taxpayers.value())
            new QTreeWidgetItem(m_list, {taxpayer.cuit, taxpayer.descrip});
    }
    // Making the first row current enables the start button through the currentItemChanged
    // connection.
    if (m_list->topLevelItemCount() > 0)
        m_list->setCurrentItem(m_list->topLevelItem(0));
    if (!taxpayers.ok())
        m_messages.MuestroError(QStringLiteral("No se pueden leer los contribuyentes registrados en %1: %2")
                                    .arg(QDir::toNativeSeparators(m_hostFolder), taxpayers.message()));
    return taxpayers.ok();
}

QStringList LauncherWindow::listedCuits() const {
    QStringList cuits;
    for (int row = 0; row < m_list->topLevelItemCount(); ++row)
        cuits << m_list->topLevelItem(row)->text(0);
    return cuits;
}

// Maps a checked field to its edit. None, which a failed check() never sets, falls back to the
// CUIT field.
QLineEdit* LauncherWindow::field(TaxpayerEntry::Field which) const {
    switch (which) {
        case TaxpayerEntry::Field::Cuit:
            return m_cuit;
        case TaxpayerEntry::Field::Name:
            return m_name;
        case TaxpayerEntry::Field::ClosingMonth:
            return m_closingMonth;
        case TaxpayerEntry::Field::None:
            break;
    }
    return m_cuit;
}

// Reads the raw texts, because check() does all the trimming and validation; the form therefore
// refuses the same entries that the command line does.
void LauncherWindow::registerTaxpayer() {
    TaxpayerEntry entry;
    entry.cuit = m_cuit->text();
    entry.name = m_name->text();
    entry.closingMonth = m_closingMonth->text();
    entry.withDomicile = !m_noDomicile->isChecked();
    entry.street = m_street->text();
    entry.number = m_number->text();
    entry.locality = m_locality->text();
    entry.postalCode = m_postalCode->text();
    entry.province = m_province->text();
    entry.withActivity = !m_noActivity->isChecked();
    const TaxpayerEntry::Checked checked = entry.check();
    if (!checked.ok()) {
        m_messages.MuestroAdvertencia(checked.problem);
        // After the warning, the offending field gets the focus with its text selected, ready for
        // retyping.
        field(checked.field)->setFocus();
        field(checked.field)->selectAll();
        return;
    }
    const Outcome<> stored =
        HostWriter(m_hostFolder, m_settings.databasePassword).addTaxpayer(checked.taxpayer);
    // On a storage failure, the typed values stay in the form so the user can retry.
    if (!stored.ok()) {
        m_messages.MuestroError(
            QStringLiteral("No se pudo registrar al contribuyente: %1").arg(stored.message()));
        return;
    }
    // If the list cannot be read back, refresh() shows its own error.
    refresh();
    // The new row is looked up by its trimmed CUIT in column 0; when no row matches, the first row
    // stays current.
    const QList<QTreeWidgetItem*> added = m_list->findItems(checked.taxpayer.cuit, Qt::MatchExactly, 0);
    if (!added.isEmpty())
        m_list->setCurrentItem(added.first());
    // The form is emptied only after a successful write, and focus moves to the list so that Enter
    // can start the new taxpayer.
    for (QLineEdit* edit :
         {m_cuit, m_name, m_closingMonth, m_street, m_number, m_locality, m_postalCode, m_province})
        edit->clear();
    m_noDomicile->setChecked(false);
    m_noActivity->setChecked(false);
    m_list->setFocus();
}

// Does nothing without a current item. The program path joins the program folder and the program's
// file name, and the CUIT in column 0 is the only argument.
void LauncherWindow::startProgram() {
    const QTreeWidgetItem* chosen = m_list->currentItem();
    if (!chosen)
        return;
    const QString program =
        QDir(m_programFolder).filePath(QString::fromLatin1(MainWindowTexts::ProgramFileName));
    if (!m_starter(program, {chosen->text(0)})) {
        m_messages.MuestroError(
            QStringLiteral("No se pudo iniciar el programa %1.").arg(QDir::toNativeSeparators(program)));
        return;
    }
    // The launcher closes only when the start succeeded; otherwise it stays open with the error
    // shown.
    close();
}

// Each call opens a new help window owned by this one. The window is deleted at once when the help
// page cannot be shown.
void LauncherWindow::showHelp() {
    auto* window = new HelpWindow(m_programFolder, this);
    if (!window->showPage(QString::fromLatin1(HelpPage))) {
        delete window;
        m_messages.MuestroError(QStringLiteral("No se encuentran las páginas de ayuda del programa."));
        return;
    }
    window->show();
}
