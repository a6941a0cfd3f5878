#pragma once

#include "mainwindow/MainWindowSession.h"
#include "mainwindow/MainWindowView.h"
#include "mainwindow/MenuControl.h"
#include "shell/ui/ScreenLinks.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>

#include <functional>

class HelpWindow;
class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class Messages;
struct ContextoTrabajo;
struct Settings;

// The program's frame window: the multiple-document area on a teal background with the register as its one
// child, the menu, the status bar "Estado", help, the closing sequence and the compaction. The database steps
// are MainWindowSession's.
//
// Each menu item has its own slot (<item>_Click) in which it opens its screen; an item whose screen is not
// part of this version says so there.
class frm_MenuPrincipal : public QMainWindow, public MenuControl, public MainWindowView {
    Q_OBJECT
  public:
    frm_MenuPrincipal(ContextoTrabajo& context, Messages& messages, const Settings& settings,
                      QWidget* parent = nullptr);
    ~frm_MenuPrincipal() override;

    // The loading steps (database, version row, findings) and then the register. False when the database
    // cannot be opened: the boxes have been shown and the program must end.
    bool Cargo();
    // Restores the copy in `file` (the menu item's work once the file is chosen).
    void restoreFrom(const QString& file);
    // Shows the window where this user left it last time; maximized the first time.
    void showAsLeft();

    QMdiArea* area() const { return m_area; }
    // A menu item, submenu or separator by its name ("mFin", "mChau", "sArch", ...); nullptr when unknown.
    QAction* item(const QString& name) const;
    QMenu* menu(const QString& name) const;
    QLabel* statusPanel(int number) const;  // 1 to 3
    // The third panel: the time at which a line of the filing file was read while it is split onto
    // diskettes.
    void showLineTime(const QString& time);
    QMdiSubWindow* registerWindow() const;
    HelpWindow* helpWindow() const;
    bool hasEnded() const { return m_ended; }

    // Shows a help page (a file name in the help folder) in the help window.
    void showHelp(const QString& page);

    // MenuControl
    void enableArchivo(bool enabled) override;
    void enableSolicitud(bool enabled) override;
    void enableOperaciones(bool enabled) override;
    void enableGenerar(bool enabled) override;
    void showStatus(const QString& text) override;

    // MainWindowView
    void hideRegister() override;
    void showRegister() override;
    void unloadRegister() override;
    void showClosingNotice() override;

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private slots:
    // "&Archivo"
    void mCmp_Click();
    void mBackup_Click();
    void mRestore_Click();
    void mChau_Click();
    // "&Solicitud"
    void mLoc_Proy_Click();
    void mR7_SinRet_Click();
    void mR7_DI_Click();
    void mR7_IS_Click();
    void mLis_r7_Click();
    void mLis_r7_di_Click();
    void mLis_r7_is_Click();
    void mTbl_Click();
    void mListSec_Click();
    void m14_Click();
    // "Ay&uda"
    void Mayu2_Click();
    void mMesa_Click();
    void Mayu1_Click();

  private:
    void buildMenu();
    void buildStatusBar();
    QMenu* addMenu(QMenu* parent, const QString& name, const QString& caption);
    QAction* addItem(QMenu* parent, const QString& name, const QString& caption,
                     void (frm_MenuPrincipal::*slot)());
    void addSeparator(QMenu* parent, const QString& name);

    // The register, created in exactly one place.
    QWidget* createRegister();
    void loadRegister();
    void placeRegister();
    // The operation screens run modally with the register hidden.
    void withRegisterHidden(const std::function<void()>& screen);

    ContextoTrabajo& m_context;
    Messages& m_messages;
    MainWindowSession m_session;
    // What the screens opened before this window, given back when it goes.
    ScreenLinks::Links m_linksBefore;
    QMdiArea* m_area = nullptr;
    QPointer<QMdiSubWindow> m_register;
    QPointer<HelpWindow> m_help;
    QHash<QString, QAction*> m_items;
    QHash<QString, QMenu*> m_menus;
    QLabel* m_panels[3] = {};
    bool m_ended = false;
};
