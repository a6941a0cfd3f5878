/*
 * Runs the application's main window: an MDI area holding a fixed, centred register, a three-panel
 * status bar and the menus. The constructor builds the status bar and menus, fills
 * `m_items`/`m_menus` by name, and installs screen links that point back at this window; the
 * destructor puts the previous links back. `Cargo` must follow construction: it loads the session
 * and only then creates the register. Menu items open their screens, often hiding the register
 * while the screen runs and restoring it afterwards. Closing saves the geometry and closes the
 * session at most once, guarded by `m_ended`.
 */
#include "app/frm_MenuPrincipal.h"

#include "app/ScreenWiring.h"
#include "application/ui/frmInmuebles.h"
#include "application/ui/frmSelPeriodo.h"
#include "filing/ui/FrmGeneracion.h"
#include "mainwindow/MainWindowHelp.h"
#include "mainwindow/MainWindowTexts.h"
#include "operations/ui/FrmDespaCab.h"
#include "operations/ui/FrmRubro7Cab.h"
#include "operations/ui/FrmServCab.h"
#include "platform/Messages.h"
#include "platform/Settings.h"
#include "platform/UserPreferences.h"
#include "reports/ui/ListingMenu.h"
#include "shell/ui/AccessKeys.h"
#include "shell/ui/FileDialogs.h"
#include "shell/ui/HelpKeyFilter.h"
#include "shell/ui/HelpWindow.h"
#include "shell/ui/ImageList.h"
#include "shell/ui/ScreenOpener.h"
#include "startup/ContextoTrabajo.h"
#include "startup/StartupRules.h"
#include "startup/ui/FrmSalida.h"
#include "storage/ReferenceData.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>

#include <algorithm>

namespace {

constexpr int TwipsPerPixel = 15;
// The register sits 500 / 15 = 33 pixels (integer division) above the centre of the work area.
constexpr int RegisterAboveCentreTwips = 500;

// The register's frame: a fixed border without control box that the user can neither move, resize nor
// close; the main window places it and removes it.
class FixedSubWindow : public QMdiSubWindow {
  public:
    // The hints leave only a title bar, without minimize, maximize or close buttons; removing the
    // system menu also takes away its Close entry.
    FixedSubWindow() : QMdiSubWindow(nullptr, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
        setSystemMenu(nullptr);
    }

  protected:
    // The frame and the title bar take no mouse: nothing to drag, resize or double-click.
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void mouseMoveEvent(QMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent* event) override { event->accept(); }
    void mouseDoubleClickEvent(QMouseEvent* event) override { event->accept(); }
    // Ignoring close keeps the register open whatever asks for it; `unloadRegister` deletes the
    // frame instead.
    void closeEvent(QCloseEvent* event) override { event->ignore(); }
};

}  // namespace

frm_MenuPrincipal::frm_MenuPrincipal(ContextoTrabajo& context, Messages& messages, const Settings& settings,
                                     QWidget* parent)
    : QMainWindow(parent),
      m_context(context),
      m_messages(messages),
      m_session(context, settings, messages),
      m_linksBefore(ScreenLinks::links()) {
    setObjectName(QStringLiteral("frm_MenuPrincipal"));
    setProperty(MainWindowHelp::Property, QStringLiteral("frm_MenuPrincipal.html"));
    setWindowTitle(MainWindowTexts::title());
    setWindowState(Qt::WindowMaximized);

    m_area = new QMdiArea(this);
    m_area->setObjectName(QStringLiteral("mdiArea"));
    m_area->setBackground(QColor(0, 128, 128));
    // Resizes of the viewport reach `eventFilter`, which re-centres the register.
    m_area->viewport()->installEventFilter(this);
    setCentralWidget(m_area);

    buildStatusBar();
    buildMenu();

    // The import opened from the operation screens writes its progress into this window's status bar.
    ScreenLinks::setLinks(ScreenWiring::desktop(this));

    // The filter watches the whole application and is parented to this window, so it is deleted
    // with the window.
    qApp->installEventFilter(
        new HelpKeyFilter([this](QObject* receiver) { showHelp(MainWindowHelp::pageFor(receiver)); }, this));
}

frm_MenuPrincipal::~frm_MenuPrincipal() {
    ScreenLinks::setLinks(m_linksBefore);
    // `m_help` may belong to a modal screen rather than to this window, so it is deleted
    // explicitly; deleting the null pointer is harmless.
    delete m_help.data();
}

bool frm_MenuPrincipal::Cargo() {
    // If the session does not load, no register is created and the caller gets false.
    if (!m_session.Cargo())
        return false;
    loadRegister();
    return true;
}

void frm_MenuPrincipal::loadRegister() {
    auto* frame = new FixedSubWindow;
    frame->setWidget(createRegister());
    m_area->addSubWindow(frame);
    // Activating the register re-centres it, as a resize of the viewport does.
    connect(frame, &QMdiSubWindow::aboutToActivate, this, &frm_MenuPrincipal::placeRegister);
    m_register = frame;
    showRegister();
}

// ---------------------------------------------------------------------------------------------------------
// The register: the one place where it is created.
QWidget* frm_MenuPrincipal::createRegister() {
    // The reference lists are read once, while the register is built.
    const ReferenceData reference(m_context.CarpetaAplicacion, m_session.settings().databasePassword);
    auto* registro = new frmSelPeriodo(m_context, m_messages, *this, reference);
    connect(registro, &frmSelPeriodo::reviewRequested, this,
            [this] { ListingMenu::showReview(m_messages, m_context, m_session.settings(), this, this); });
    return registro;
}
// ---------------------------------------------------------------------------------------------------------

QAction* frm_MenuPrincipal::item(const QString& name) const {
    // Returns null for an unknown name; the `enable…` methods dereference it unchecked, so their
    // names must match those registered in `buildMenu`.
    return m_items.value(name);
}

QMenu* frm_MenuPrincipal::menu(const QString& name) const {
    return m_menus.value(name);
}

QLabel* frm_MenuPrincipal::statusPanel(int number) const {
    // Panels are numbered 1 to 3; any other number gives null.
    return number >= 1 && number <= 3 ? m_panels[number - 1] : nullptr;
}

QMdiSubWindow* frm_MenuPrincipal::registerWindow() const {
    return m_register;
}

HelpWindow* frm_MenuPrincipal::helpWindow() const {
    return m_help;
}

void frm_MenuPrincipal::buildStatusBar() {
    auto* bar = new QStatusBar(this);
    bar->setObjectName(QStringLiteral("Estado"));
    bar->setSizeGripEnabled(false);
    // 80 %, 10 % and 10 % of the width.
    const int shares[3] = {8, 1, 1};
    for (int i = 0; i < 3; ++i) {
        m_panels[i] = new QLabel(bar);
        m_panels[i]->setObjectName(QStringLiteral("Panel%1").arg(i + 1));
        m_panels[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        m_panels[i]->setMinimumWidth(1);
        // The second argument is the stretch factor that gives the 8:1:1 split.
        bar->addWidget(m_panels[i], shares[i]);
    }
    setStatusBar(bar);
}

QMenu* frm_MenuPrincipal::addMenu(QMenu* parent, const QString& name, const QString& caption) {
    // With no parent the menu goes on the menu bar.
    QMenu* created = parent ? parent->addMenu(caption) : menuBar()->addMenu(caption);
    created->setObjectName(name);
    created->menuAction()->setObjectName(name);
    m_menus.insert(name, created);
    // A submenu is also stored as an item through its menu action, so `item("m1")` can disable the
    // whole menu.
    m_items.insert(name, created->menuAction());
    return created;
}

QAction* frm_MenuPrincipal::addItem(QMenu* parent, const QString& name, const QString& caption,
                                    void (frm_MenuPrincipal::*slot)()) {
    QAction* action = parent->addAction(caption);
    action->setObjectName(name);
    // The slot is a member of this class, so every item calls back into this window.
    connect(action, &QAction::triggered, this, slot);
    m_items.insert(name, action);
    return action;
}

void frm_MenuPrincipal::addSeparator(QMenu* parent, const QString& name) {
    QAction* separator = parent->addSeparator();
    separator->setObjectName(name);
    // Separators are registered by name like items, so `item` can reach them too.
    m_items.insert(name, separator);
}

void frm_MenuPrincipal::buildMenu() {
    QMenu* mFin = addMenu(nullptr, QStringLiteral("mFin"), QStringLiteral("&Archivo"));
    QMenu* mMan = addMenu(mFin, QStringLiteral("mMan"), QStringLiteral("Mantenimiento"));
    addItem(mMan, QStringLiteral("mCmp"), QStringLiteral("Reducir el tamaño de la base de datos"),
            &frm_MenuPrincipal::mCmp_Click);
    addItem(mMan, QStringLiteral("mBackup"), QStringLiteral("Copia de seguridad…"),
            &frm_MenuPrincipal::mBackup_Click)
        ->setIcon(ImageList::shared().icon(QStringLiteral("backup")));
    addItem(mMan, QStringLiteral("mRestore"), QStringLiteral("Restaurar copia…"),
            &frm_MenuPrincipal::mRestore_Click)
        ->setIcon(ImageList::shared().icon(QStringLiteral("restore")));
    addSeparator(mFin, QStringLiteral("sArch"));
    addItem(mFin, QStringLiteral("mChau"), QStringLiteral("Salir"), &frm_MenuPrincipal::mChau_Click)
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));

    QMenu* m1 = addMenu(nullptr, QStringLiteral("m1"), QStringLiteral("&Solicitud"));
    addItem(m1, QStringLiteral("mLoc_Proy"), QStringLiteral("Localización del Proyecto"),
            &frm_MenuPrincipal::mLoc_Proy_Click);
    QMenu* mddjj7 = addMenu(m1, QStringLiteral("mddjj7"), QStringLiteral("Detalle de Operaciones"));
    addItem(mddjj7, QStringLiteral("mR7_SinRet"), QStringLiteral("Comprobantes Declarados"),
            &frm_MenuPrincipal::mR7_SinRet_Click);
    addItem(mddjj7, QStringLiteral("mR7_DI"), QStringLiteral("Despachos de importación"),
            &frm_MenuPrincipal::mR7_DI_Click);
    addItem(mddjj7, QStringLiteral("mR7_IS"), QStringLiteral("Importación de servicios"),
            &frm_MenuPrincipal::mR7_IS_Click);
    addSeparator(m1, QStringLiteral("sep1"));
    QMenu* m13 = addMenu(m1, QStringLiteral("m13"), QStringLiteral("Listar las operaciones de la solicitud"));
    addItem(m13, QStringLiteral("mLis_r7"), QStringLiteral("Comprobantes declarados"),
            &frm_MenuPrincipal::mLis_r7_Click);
    addItem(m13, QStringLiteral("mLis_r7_di"), QStringLiteral("Despachos de importación"),
            &frm_MenuPrincipal::mLis_r7_di_Click);
    addItem(m13, QStringLiteral("mLis_r7_is"), QStringLiteral("Importación de servicios"),
            &frm_MenuPrincipal::mLis_r7_is_Click);
    addItem(m1, QStringLiteral("mTbl"), QStringLiteral("Consultar tablas del sistema"),
            &frm_MenuPrincipal::mTbl_Click);
    addSeparator(m1, QStringLiteral("s0"));
    addItem(m1, QStringLiteral("mListSec"), QStringLiteral("Listado para la Secretaría"),
            &frm_MenuPrincipal::mListSec_Click);
    addItem(m1, QStringLiteral("m14"), QStringLiteral("Generar solicitud"), &frm_MenuPrincipal::m14_Click);

    QMenu* Mayuda = addMenu(nullptr, QStringLiteral("Mayuda"), QStringLiteral("Ay&uda"));
    addItem(Mayuda, QStringLiteral("Mayu2"), QStringLiteral("Manual del Usuario"),
            &frm_MenuPrincipal::Mayu2_Click);
    addSeparator(Mayuda, QStringLiteral("sayu"));
    addItem(Mayuda, QStringLiteral("mMesa"), QStringLiteral("Mesa de ayuda"),
            &frm_MenuPrincipal::mMesa_Click);
    addSeparator(Mayuda, QStringLiteral("sAyu2"));
    addItem(Mayuda, QStringLiteral("Mayu1"), QStringLiteral("Acerca de Ley48217 - Ganancias"),
            &frm_MenuPrincipal::Mayu1_Click);
    // Access keys are assigned only after every menu and item exists.
    for (QMenu* menu : {mFin, m1, Mayuda})
        AccessKeys::assignMenu(*menu);
}

// MenuControl --------------------------------------------------------------------------------------------

void frm_MenuPrincipal::enableArchivo(bool enabled) {
    // Disabling a menu's action disables the whole menu and its submenus.
    item(QStringLiteral("mFin"))->setEnabled(enabled);
}

void frm_MenuPrincipal::enableSolicitud(bool enabled) {
    item(QStringLiteral("m1"))->setEnabled(enabled);
}

void frm_MenuPrincipal::enableOperaciones(bool enabled) {
    item(QStringLiteral("mLoc_Proy"))->setEnabled(enabled);
    // Only these two entries change; listings, tables and generation keep their own state.
    item(QStringLiteral("mddjj7"))->setEnabled(enabled);
}

void frm_MenuPrincipal::enableGenerar(bool enabled) {
    item(QStringLiteral("m14"))->setEnabled(enabled);
}

void frm_MenuPrincipal::showLineTime(const QString& time) {
    // Called for every line of a long file: only a new second is painted.
    if (m_panels[2]->text() == time)
        return;
    m_panels[2]->setText(time);
    // Repaints at once, for the same reason as `showStatus` below.
    m_panels[2]->repaint();
}

void frm_MenuPrincipal::showStatus(const QString& text) {
    m_panels[0]->setText(text);
    m_panels[0]->repaint();  // long operations follow without returning to the event loop
}

// MainWindowView -----------------------------------------------------------------------------------------

void frm_MenuPrincipal::hideRegister() {
    if (m_register)
        m_register->hide();
}

void frm_MenuPrincipal::showRegister() {
    if (!m_register)
        return;
    // The frame must be visible before placing, since `placeRegister` skips hidden frames.
    m_register->show();
    placeRegister();
    m_area->setActiveSubWindow(m_register);
    // Back from a screen the user goes on typing in the register, where they left it.
    QWidget* content = m_register->widget();
    // `focusWidget` gives the child that last had focus inside the register, even while the
    // register was hidden.
    QWidget* last = content ? content->focusWidget() : nullptr;
    if (last)
        last->setFocus(Qt::OtherFocusReason);
    else if (content)
        content->setFocus(Qt::OtherFocusReason);
}

void frm_MenuPrincipal::unloadRegister() {
    // Deleting clears the guarded pointer, so later `showRegister`/`hideRegister` calls do nothing
    // until `loadRegister` runs again.
    delete m_register.data();
}

void frm_MenuPrincipal::showClosingNotice() {
    FrmSalida notice(this);
    ScreenOpener::exec(notice);
}

void frm_MenuPrincipal::placeRegister() {
    if (!m_register || !m_register->isVisible())
        return;
    // Fits the frame to its content first, then clamps it to the viewport.
    m_register->adjustSize();
    const QSize room = m_area->viewport()->size();
    // On a small display the register shrinks to the work area and its form scrolls.
    m_register->resize(m_register->size().boundedTo(room));
    const QSize own = m_register->size();
    const int left = std::max(0, (room.width() - own.width()) / 2);
    // For example, a 1200×800 viewport and a 600×400 register give left 300 and top 200 − 33 =
    // 167. A register as tall as the viewport gives top max(0, −33) = 0.
    const int top =
        std::max(0, (room.height() - own.height()) / 2 - RegisterAboveCentreTwips / TwipsPerPixel);
    m_register->move(left, top);
}

// Closing ------------------------------------------------------------------------------------------------

void frm_MenuPrincipal::showAsLeft() {
    // With no saved geometry, or one that cannot be restored, the window opens maximized.
    if (restoreGeometry(UserPreferences::windowGeometry()))
        show();
    else
        showMaximized();
}

void frm_MenuPrincipal::closeEvent(QCloseEvent* event) {
    UserPreferences::setWindowGeometry(saveGeometry());
    // `m_ended` keeps `m_session.close` to a single call and skips it when compaction or a restore
    // has already ended the program.
    if (!m_ended) {
        m_ended = true;
        m_session.close(*this);
    }
    if (m_help)
        m_help->close();
    event->accept();
}

bool frm_MenuPrincipal::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_area->viewport() && event->type() == QEvent::Resize)
        placeRegister();
    return QMainWindow::eventFilter(watched, event);
}

// Help ---------------------------------------------------------------------------------------------------

void frm_MenuPrincipal::showHelp(const QString& page) {
    // Over a modal screen the help window must belong to it, or the screen would block it.
    QWidget* owner = QApplication::activeModalWidget();
    if (!owner)
        owner = this;
    // The help window is recreated whenever its owner changes, because a widget's parent decides
    // which modal screen it sits over.
    if (m_help && m_help->parentWidget() != owner)
        delete m_help.data();
    if (!m_help)
        m_help = new HelpWindow(m_context.CarpetaAplicacion, owner);
    // If the page cannot be shown, the window is discarded and the warning names the help folder.
    if (!m_help->showPage(page)) {
        delete m_help.data();
        m_messages.MuestroAdvertencia(
            QStringLiteral("No se encuentran las páginas de ayuda en la carpeta %1.")
                .arg(QDir::toNativeSeparators(
                    MainWindowHelp::pathOf(m_context.CarpetaAplicacion, QString()))));
        return;
    }
    m_help->show();
    m_help->raise();
    m_help->activateWindow();
}

// Menu items: each opens its screen here -----------------------------------------------------------------

void frm_MenuPrincipal::withRegisterHidden(const std::function<void()>& screen) {
    hideRegister();
    screen();
    // The register comes back once `screen` returns, with its last focused field focused again.
    showRegister();
}

void frm_MenuPrincipal::mCmp_Click() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const MainWindowSession::CompactionOutcome outcome = m_session.compact(*this);
    // The wait cursor is restored before the outcome is checked, so every path leaves the cursor
    // normal.
    QApplication::restoreOverrideCursor();
    if (outcome == MainWindowSession::CompactionOutcome::Declined)
        return;
    // The program ends at once, without the closing notice.
    m_ended = true;
    // Goes through `closeEvent`, which still saves the geometry but skips the session's close.
    close();
}

void frm_MenuPrincipal::mBackup_Click() {
    const QString folder =
        FileDialogs::existingFolder(this, QStringLiteral("Copia de seguridad: carpeta"),
                                    UserPreferences::startFolder(QStringLiteral("copias")));
    if (folder.isEmpty())
        return;
    // Backup and restore share the "copias" folder, so each dialog starts where the other last
    // went.
    UserPreferences::setLastFolder(QStringLiteral("copias"), folder);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_session.backUp(folder);
    QApplication::restoreOverrideCursor();
}

void frm_MenuPrincipal::mRestore_Click() {
    const QString file = FileDialogs::openFile(
        this, QStringLiteral("Restaurar copia"), UserPreferences::startFolder(QStringLiteral("copias")),
        QStringLiteral("Copias de seguridad (*.bak);;Todos los archivos (*)"));
    if (file.isEmpty())
        return;
    UserPreferences::setLastFolder(QStringLiteral("copias"), QFileInfo(file).absolutePath());
    restoreFrom(file);
}

void frm_MenuPrincipal::restoreFrom(const QString& file) {
    switch (m_session.restore(*this, file)) {
        case MainWindowSession::RestoreOutcome::Declined:
            break;
        case MainWindowSession::RestoreOutcome::Restored:
        case MainWindowSession::RestoreOutcome::NotRestored:
            // Both outcomes build a new register through `loadRegister`.
            loadRegister();
            break;
        case MainWindowSession::RestoreOutcome::MustEnd:
            m_ended = true;
            close();
            break;
    }
}

void frm_MenuPrincipal::mChau_Click() {
    close();
}

void frm_MenuPrincipal::mLoc_Proy_Click() {
    // This screen opens over the register without hiding it.
    frmInmuebles screen(QStringLiteral("Detalle de la Localización del Proyecto"), m_context, m_messages,
                        m_context.CarpetaAplicacion, m_session.settings(), this, this);
    screen.Inicializo();
}

void frm_MenuPrincipal::mR7_SinRet_Click() {
    withRegisterHidden([this] {
        FrmRubro7Cab screen(m_messages, m_context, m_session.settings(), this);
        screen.Inicializo();
    });
}

void frm_MenuPrincipal::mR7_DI_Click() {
    withRegisterHidden([this] {
        FrmDespaCab screen(m_messages, m_context, m_session.settings(), this);
        screen.Inicializo();
    });
}

void frm_MenuPrincipal::mR7_IS_Click() {
    withRegisterHidden([this] {
        FrmServCab screen(m_messages, m_context, m_session.settings(), this);
        screen.Inicializo();
    });
}

void frm_MenuPrincipal::mLis_r7_Click() {
    ListingMenu::openListing(OperationListing::Vouchers, m_messages, m_context, m_session.settings(), this,
                             this);
}

void frm_MenuPrincipal::mLis_r7_di_Click() {
    ListingMenu::openListing(OperationListing::Dispatches, m_messages, m_context, m_session.settings(), this,
                             this);
}

void frm_MenuPrincipal::mLis_r7_is_Click() {
    ListingMenu::openListing(OperationListing::Deposits, m_messages, m_context, m_session.settings(), this,
                             this);
}

void frm_MenuPrincipal::mTbl_Click() {
    // The viewer is released when it returns.
    ListingMenu::openTables(m_messages, m_context, m_session.settings(), this, this);
}

void frm_MenuPrincipal::mListSec_Click() {
    ListingMenu::openListing(OperationListing::Secretariat, m_messages, m_context, m_session.settings(), this,
                             this);
}

void frm_MenuPrincipal::m14_Click() {
    withRegisterHidden([this] {
        // The generation's per-line time goes to the third status panel through `showLineTime`.
        FrmGeneracion dialog(m_context, m_messages, m_context.CarpetaAplicacion, m_session.settings(),
                             FrmGeneracion::desktopSteps(m_context, m_messages, m_session.settings(), this,
                                                         [this](const QString& time) { showLineTime(time); }),
                             this);
        dialog.Inicializo();
    });
    // The register shows the new verification number and closes the screens of a generated filing.
    if (m_register)
        if (auto* registro = qobject_cast<frmSelPeriodo*>(m_register->widget()))
            registro->activated();
}

void frm_MenuPrincipal::Mayu2_Click() {
    showHelp(QString::fromLatin1(MainWindowHelp::ContentsPage));
}

void frm_MenuPrincipal::mMesa_Click() {
    m_messages.show(Messages::Icon::Information, MainWindowTexts::helpDeskCaption(),
                    MainWindowTexts::helpDesk(m_session.settings()));
}

void frm_MenuPrincipal::Mayu1_Click() {
    // The register is hidden only while the about message is shown.
    hideRegister();
    m_messages.show(Messages::Icon::Information, MainWindowTexts::aboutCaption(),
                    MainWindowTexts::about(m_context.CarpetaAplicacion));
    showRegister();
}
