/*
 * Drives the main window against a real database in a temporary folder, under Google Test. Each
 * test builds a Running fixture, which sets up the program's folder, builds frm_MenuPrincipal on
 * it and routes every modal screen and message box to recorders instead of showing them. Tests
 * then trigger menu items, click register buttons, or send keys and mouse events. They check what
 * was opened, which boxes were asked, what the status bar shows and which rows the database holds
 * afterwards. ScreenOpener's hook is global, so a test that replaces it clears it again or leaves
 * that to the fixture's destructor.
 */
#include "app/frm_MenuPrincipal.h"
#include "application/ui/frmSelPeriodo.h"
#include "mainwindow/MainWindowSession.h"
#include "mainwindow/MainWindowTexts.h"
#include "operations/AmortizationPlan.h"
#include "platform/UserPreferences.h"
#include "shell/ui/AccessKeys.h"
#include "shell/ui/HelpWindow.h"
#include "shell/ui/ScreenOpener.h"
#include "startup/ContextoTrabajo.h"
#include "storage/ApplicationDatabase.h"
#include "storage/Backup.h"
#include "storage/Database.h"
#include "storage/Statement.h"
#include "support/AccessKeyUses.h"
#include "support/ActiveApplication.h"
#include "support/ChildOf.h"
#include "support/CleanApplication.h"
#include "support/RecordingMessages.h"
#include "support/Succeeded.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QSet>
#include <QStatusBar>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Records every box and, while it is shown, whether the register is visible.
class WatchingMessages : public RecordingMessages {
  public:
    // Set by the fixture once the window exists; while it is still empty, present() records false
    // instead of calling it.
    std::function<bool()> registerVisible;
    // The n-th entry belongs to the n-th box presented, so tests read index 0 for the first box of
    // a run.
    QList<bool> registerVisibleAtBox;

  protected:
    // The reading is taken before the box is handed on, so it tells the register's state while the
    // box is up, not after its recorded answer comes back.
    Answer present(const Box& box) override {
        registerVisibleAtBox << (registerVisible && registerVisible());
        return RecordingMessages::present(box);
    }
};

// Presses the left button on the middle of the title bar and drags by `offset`.
void dragTitleBar(QWidget& frame, QPoint offset) {
    // The point is half the frame's width across and half the style's title-bar height plus 2
    // pixels down; a 24-pixel title bar, for instance, gives y = 12 + 2 = 14.
    const QPoint start(frame.width() / 2,
                       frame.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &frame) / 2 + 2);
    // Events go straight to the frame through sendEvent, so the whole drag is handled before
    // dragTitleBar returns; the global point is mapped from the frame so both positions agree.
    const auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, frame.mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(&frame, &event);
    };
    send(QEvent::MouseMove, start, Qt::NoButton);  // the hover picks the operation
    send(QEvent::MouseButtonPress, start, Qt::LeftButton);
    // The pointer reaches the full offset in two moves: an offset of (80, 60) passes through (40,
    // 30) from the start before ending at (80, 60).
    send(QEvent::MouseMove, start + offset / 2, Qt::LeftButton);
    send(QEvent::MouseMove, start + offset, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, start + offset, Qt::NoButton);
}

// Creates any missing parent folders first, so a page such as help/index.html can be written
// before its folder exists; a failed open returns only from this helper, and the caller goes on.
void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The QFile is flushed and closed when it goes out of scope at the end of the function.
    file.write(bytes);
}

// The program with its database loaded in the main window; modal screens are recorded, not run. The
// taxpayer has no application yet.
struct Running : ActiveApplication {
    WatchingMessages messages;
    QStringList opened;  // object names of the modal screens, in order
    // Held by pointer so the destructor can destroy the window while the screen hook, whose lambda
    // captures this fixture, is still in place, and only then clear that hook.
    std::unique_ptr<frm_MenuPrincipal> window;

    // Order matters: the database is set up and closed before the window is built, and the hook
    // and registerVisible are in place before Cargo(), so any screen or box raised while loading
    // is recorded.
    Running() {
        EXPECT_TRUE(create({.registered = false}));
        closeDatabase();
        messages.setHelpDesk(folder.settings().helpDeskEmail, folder.settings().helpDeskTelephone);
        // Every modal screen is answered Accepted at once and only its object name is kept; tests
        // that need more replace this hook for their own run.
        ScreenOpener::setHook([this](QDialog& dialog) {
            opened << dialog.objectName();
            return int(QDialog::Accepted);
        });
        window = std::make_unique<frm_MenuPrincipal>(context, messages, folder.settings());
        // The register is looked up through the window on each call, since it can be gone after
        // closing; a null frame counts as not visible.
        messages.registerVisible = [this] {
            return window->registerWindow() && window->registerWindow()->isVisible();
        };
        // A failed load is reported but the fixture still shows the window, so later checks fail
        // on their own terms.
        EXPECT_TRUE(window->Cargo());
        window->show();
    }
    // The window goes first, then the global hook is cleared so the next test does not inherit a
    // lambda that points at a destroyed fixture.
    ~Running() {
        window.reset();
        ScreenOpener::setHook({});
    }

    // Each call gets its own connection, released when the returned pointer goes, so helpers such
    // as rows() can read while the window holds its own.
    std::unique_ptr<Database> database() const { return folder.openDatabase(); }
    // The table name is double-quoted into the query and the single value returned is read as an
    // int; after addFinding(), for instance, rows("Tbl_Errores") gives 1.
    int rows(const QString& table) const {
        return database()->scalar(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(table)).toInt();
    }
    // One row in Tbl_Errores lets a test see whether the close path empties it.
    void addFinding() const {
        ASSERT_TRUE(database()->run(
            QStringLiteral("INSERT INTO Tbl_Errores (NREG_ERR, DESC_ERR) VALUES (0, 'hallazgo')")));
    }
    // Valid for any built Running, since the constructor always sets the lambda.
    bool registerVisible() const { return messages.registerVisible(); }
};

}  // namespace

// Checks the frame's title, maximized state and area colour, the proportions of the status panels,
// and that the register is the area's single fixed and centred child.
TEST(frm_MenuPrincipal, FrameTitleStatusBarAndTheRegisterAsItsOneFixedChild) {
    Running program;
    frm_MenuPrincipal& window = *program.window;
    EXPECT_EQ(
        window.windowTitle(),
        QStringLiteral("Ley 48217 - Gcias - Presentación de comprobantes vinculados al proyecto versión 1 "));
    EXPECT_TRUE(window.windowState() & Qt::WindowMaximized);
    EXPECT_EQ(window.area()->background().color(), QColor(0, 128, 128));

    auto* bar = childOf<QStatusBar>(window, "Estado");
    ASSERT_TRUE(bar);
    // At 1000 by 700, panel 1 must be about eight times panel 2 (within 0.5), and panels 2 and 3
    // within 2 pixels of each other; processEvents lets the bar lay out before widths are read.
    window.resize(1000, 700);
    QApplication::processEvents();
    const int first = window.statusPanel(1)->width();
    const int second = window.statusPanel(2)->width();
    EXPECT_NEAR(second, window.statusPanel(3)->width(), 2);
    EXPECT_NEAR(double(first) / second, 8.0, 0.5);

    // Exactly one subwindow after loading, and it must be the register.
    ASSERT_EQ(window.area()->subWindowList().size(), 1);
    QMdiSubWindow* frame = window.registerWindow();
    ASSERT_TRUE(frame);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("Solicitudes - C.U.I.T. 20-12345678-6"));
    // No control box, and a drag on the title bar does not move it.
    EXPECT_FALSE(frame->windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint));
    const QPoint placed = frame->pos();
    // A drag of (80, 60) from the title bar must leave the frame where it was placed.
    dragTitleBar(*frame, QPoint(80, 60));
    EXPECT_EQ(frame->pos(), placed);
    // Asking the register to close leaves it on screen.
    frame->close();
    EXPECT_TRUE(frame->isVisible());
    // Centred horizontally, in a frame wide enough for it.
    window.resize(frame->width() + 400, frame->height() + 300);
    // Events are processed after the resize so that showRegister() places the frame in the new
    // viewport; its centre must land within 1 pixel of the viewport's centre.
    QApplication::processEvents();
    window.showRegister();
    EXPECT_NEAR(frame->x() + frame->width() / 2, window.area()->viewport()->width() / 2, 1);
}

// Each menu item is identified by object name with its caption and parent menu; the test compares
// captions, rebuilds each menu's list in table order, and checks access keys per menu.
TEST(frm_MenuPrincipal, MenuTreeCaptionsAndShortcut) {
    struct Item {
        const char* name;
        const char* caption;  // "-" for a separator
        const char* menu;     // the menu that holds it; "" for the menu bar
    };
    // The order in this table is the order asserted inside each menu, so a new item goes in its
    // menu's place, not at the end.
    const Item items[] = {
        {"mFin", "&Archivo", ""},
        {"mMan", "Mantenimiento", "mFin"},
        {"mCmp", "Reducir el tamaño de la base de datos", "mMan"},
        {"mBackup", "Copia de seguridad…", "mMan"},
        {"mRestore", "Restaurar copia…", "mMan"},
        {"sArch", "-", "mFin"},
        {"mChau", "Salir", "mFin"},
        {"m1", "&Solicitud", ""},
        {"mLoc_Proy", "Localización del Proyecto", "m1"},
        {"mddjj7", "Detalle de Operaciones", "m1"},
        {"mR7_SinRet", "Comprobantes Declarados", "mddjj7"},
        {"mR7_DI", "Despachos de importación", "mddjj7"},
        {"mR7_IS", "Importación de servicios", "mddjj7"},
        {"sep1", "-", "m1"},
        {"m13", "Listar las operaciones de la solicitud", "m1"},
        {"mLis_r7", "Comprobantes declarados", "m13"},
        {"mLis_r7_di", "Despachos de importación", "m13"},
        {"mLis_r7_is", "Importación de servicios", "m13"},
        {"mTbl", "Consultar tablas del sistema", "m1"},
        {"s0", "-", "m1"},
        {"mListSec", "Listado para la Secretaría", "m1"},
        {"m14", "Generar solicitud", "m1"},
        {"Mayuda", "Ay&uda", ""},
        {"Mayu2", "Manual del Usuario", "Mayuda"},
        {"sayu", "-", "Mayuda"},
        {"mMesa", "Mesa de ayuda", "Mayuda"},
        {"sAyu2", "-", "Mayuda"},
        {"Mayu1", "Acerca de Ley48217 - Ganancias", "Mayuda"},
    };
    Running program;
    frm_MenuPrincipal& window = *program.window;
    QHash<QString, QList<QAction*>> expected;
    for (const Item& item : items) {
        SCOPED_TRACE(item.name);
        QAction* action = window.item(QString::fromLatin1(item.name));
        ASSERT_TRUE(action);
        EXPECT_EQ(action->objectName(), QString::fromLatin1(item.name));
        // Separators are matched by kind rather than caption; captions compare with every '&'
        // removed, so moving an access key does not fail here but is caught by the key check
        // below.
        if (QString::fromUtf8(item.caption) == QStringLiteral("-"))
            EXPECT_TRUE(action->isSeparator());
        else
            EXPECT_EQ(QString(action->text()).remove(QLatin1Char('&')),
                      QString::fromUtf8(item.caption).remove(QLatin1Char('&')));
        // An empty parent name files the action under the menu bar, looked up below as QString().
        expected[QString::fromLatin1(item.menu)] << action;
    }
    // Every menu holds exactly its items, in order.
    EXPECT_EQ(window.menuBar()->actions(), expected.value(QString()));
    // Only named menus are asked for through window.menu(); the empty key was compared with the
    // menu bar just above.
    for (const QString& menu : expected.keys()) {
        if (!menu.isEmpty()) {
            EXPECT_EQ(window.menu(menu)->actions(), expected.value(menu)) << menu.toStdString();
        }
    }
    // Salir is the one item whose shortcut is checked: Ctrl+Q.
    EXPECT_EQ(window.item(QStringLiteral("mChau"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+Q")));
    // Every item can be reached from the keyboard: a key of its own within its menu.
    for (const QString& menu : expected.keys()) {
        // Keys are gathered per menu, so one letter may serve in two menus but not twice in the
        // same one; the menu bar's own items are checked as one more group.
        QSet<QChar> keys;
        for (const QAction* action : expected.value(menu)) {
            if (action->isSeparator())
                continue;
            const QChar key = AccessKeys::keyOf(action->text());
            EXPECT_FALSE(key.isNull()) << action->text().toStdString();
            EXPECT_FALSE(keys.contains(key)) << action->text().toStdString() << " clashes";
            keys << key;
        }
    }
}

// For each MenuControl switch, turns it off and checks that exactly its items went grey among
// those in `all`, then turns it back on and checks that every one is enabled again.
TEST(frm_MenuPrincipal, MenuControlSwitchesItsOwnItems) {
    struct Case {
        const char* name;
        std::function<void(MenuControl&, bool)> call;
        QStringList items;
    };
    const Case cases[] = {
        {"Archivo", [](MenuControl& m, bool on) { m.enableArchivo(on); }, {"mFin"}},
        {"Solicitud", [](MenuControl& m, bool on) { m.enableSolicitud(on); }, {"m1"}},
        {"Operaciones", [](MenuControl& m, bool on) { m.enableOperaciones(on); }, {"mLoc_Proy", "mddjj7"}},
        {"Generar", [](MenuControl& m, bool on) { m.enableGenerar(on); }, {"m14"}},
    };
    Running program;
    frm_MenuPrincipal& window = *program.window;
    for (const Case& c : cases)  // the register has set them for a taxpayer without applications
        c.call(window, true);
    // The list leaves out separators and items such as mBackup and mR7_DI, so their enabled state
    // is not checked here.
    const QStringList all = {"mFin",   "mMan",       "mCmp",  "mChau", "m1",       "mLoc_Proy",
                             "mddjj7", "mR7_SinRet", "m13",   "mTbl",  "mListSec", "m14",
                             "Mayuda", "Mayu2",      "mMesa", "Mayu1"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.call(window, false);
        // For example enableOperaciones(false) must disable mLoc_Proy and mddjj7 and nothing else;
        // items inside a disabled menu, such as mMan under mFin, still report themselves enabled.
        for (const QString& name : all)
            EXPECT_EQ(window.item(name)->isEnabled(), !c.items.contains(name)) << name.toStdString();
        c.call(window, true);
        for (const QString& name : all)
            EXPECT_TRUE(window.item(name)->isEnabled()) << name.toStdString();
    }
    // The cast reaches showStatus through the MenuControl interface, the way a caller holding only
    // that interface would.
    static_cast<MenuControl&>(window).showStatus(QStringLiteral("Aguarde un momento por favor ..."));
    EXPECT_EQ(window.statusPanel(1)->text(), QStringLiteral("Aguarde un momento por favor ..."));
    // The time of each line read while the filing file is split goes to the third panel.
    window.showLineTime(QStringLiteral("10:11:12"));
    EXPECT_EQ(window.statusPanel(3)->text(), QStringLiteral("10:11:12"));
    // A picture is saved only when LEY_SCREENSHOTS names a folder; the test's outcome never
    // depends on it.
    if (const QString pictures = qEnvironmentVariable("LEY_SCREENSHOTS"); !pictures.isEmpty())
        window.grab().save(QDir(pictures).filePath(QStringLiteral("frm_MenuPrincipal-hora.png")));
    // Writing the third panel leaves the first panel's message as it was.
    EXPECT_EQ(window.statusPanel(1)->text(), QStringLiteral("Aguarde un momento por favor ..."));
}

// Each of the three ways to close runs on a fresh fixture with one finding. The closing notice
// FrmSalida must be the only screen and must open after the register is gone. The database must
// end detached, with Tbl_Errores empty.
TEST(frm_MenuPrincipal, ClosingUnloadsTheRegisterShowsTheNoticeEmptiesTheFindingsAndClosesTheDatabase) {
    const std::pair<const char*, std::function<void(frm_MenuPrincipal&)>> ways[] = {
        {"the close box", [](frm_MenuPrincipal& w) { w.close(); }},
        {"Salir", [](frm_MenuPrincipal& w) { w.item(QStringLiteral("mChau"))->trigger(); }},
        {"Ctrl+Q",
         [](frm_MenuPrincipal& w) {
             // Ctrl+Q reaches the shortcut only while the window is the active one, so it is
             // activated both on the widget and through the application before the key is sent.
             w.activateWindow();
             QApplication::setActiveWindow(&w);
             QTest::keyClick(&w, Qt::Key_Q, Qt::ControlModifier);
         }},
    };
    for (const auto& [name, closeIt] : ways) {
        SCOPED_TRACE(name);
        Running program;
        program.addFinding();
        bool registerGoneAtNotice = false;
        // Replaces the fixture's hook so that, at the moment the notice opens, the test also notes
        // whether the register frame is already gone.
        ScreenOpener::setHook([&](QDialog& dialog) {
            program.opened << dialog.objectName();
            registerGoneAtNotice = program.window->registerWindow() == nullptr;
            return int(QDialog::Accepted);
        });

        closeIt(*program.window);

        EXPECT_EQ(program.opened, QStringList{QStringLiteral("FrmSalida")});
        EXPECT_TRUE(registerGoneAtNotice);
        EXPECT_FALSE(program.window->isVisible());
        // A null BaseAplicacion in the shared context is how the test sees that the window let go
        // of the database.
        EXPECT_EQ(program.context.BaseAplicacion, nullptr);
        EXPECT_EQ(program.rows(QStringLiteral("Tbl_Errores")), 0);
        // No message box is raised on the way out: the notice is a screen, not a box.
        EXPECT_TRUE(program.messages.boxes.isEmpty());
    }
}

// Compaction must ask first; No keeps the program running, and Yes ends it whether or not the copy
// succeeds. Every row inserted beforehand must survive, and a later start must load the database
// again.
TEST(frm_MenuPrincipal, CompactingAsksFirstAndEndsTheProgramWithEveryRowKept) {
    struct Case {
        const char* name;
        Messages::Answer answer;
        bool blockCopy;  // a folder named pp.cmp that cannot be removed makes the compaction fail
        bool ends;
    };
    const Case cases[] = {
        {"answered No", Messages::Answer::No, false, false},
        {"answered Yes", Messages::Answer::Yes, false, true},
        {"answered Yes, but the copy cannot be made", Messages::Answer::Yes, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Running program;
        // One header row gives something to count afterwards; designRows keeps the preloaded
        // DisenioImportacion count to compare with after compaction.
        ASSERT_TRUE(program.database()->run(
            QStringLiteral("INSERT INTO Cabecera (CUIT, NroExpediente, RgMEP, MarcaTC, Secuencia) "
                           "VALUES (20123456786, 'S0100000122024', '00122024', 'G', '00')")));
        const int designRows = program.rows(QStringLiteral("DisenioImportacion"));
        // A folder with content under pp.cmp is what makes the compaction fail in the blockCopy
        // case, and it must still exist at the end.
        if (c.blockCopy)
            QDir().mkpath(program.folder.file(QStringLiteral("pp.cmp/dentro")));
        // The recorded answer goes to the first box, the confirmation question.
        program.messages.answers << c.answer;

        program.window->item(QStringLiteral("mCmp"))->trigger();

        ASSERT_FALSE(program.messages.boxes.isEmpty());
        const Messages::Box& question = program.messages.boxes[0];
        EXPECT_EQ(question.caption, QStringLiteral("Confirmación"));
        EXPECT_EQ(question.buttons, Messages::Buttons::YesNo);
        EXPECT_EQ(question.text,
                  QStringLiteral("Luego de compactar la base de datos el \nsistema se cerrará.\n"
                                 "Este proceso puede demorar varios minutos, \ndependiendo del "
                                 "tamaño de su Base de Datos \ny las características de su "
                                 "equipo.\n¿Desea Ud. compactar ahora?"));
        // The register is hidden while the question is asked.
        EXPECT_FALSE(program.messages.registerVisibleAtBox[0]);
        // The program ends without the closing notice.
        EXPECT_TRUE(program.opened.isEmpty());
        // When the program ends, the window hides, the context loses its database and the register
        // is no longer visible; after No all three stay as they were.
        EXPECT_EQ(program.window->hasEnded(), c.ends);
        EXPECT_EQ(program.window->isVisible(), !c.ends);
        EXPECT_EQ(program.context.BaseAplicacion != nullptr, !c.ends);
        EXPECT_EQ(program.registerVisible(), !c.ends);
        EXPECT_EQ(program.rows(QStringLiteral("Cabecera")), 1);
        EXPECT_EQ(program.rows(QStringLiteral("DisenioImportacion")), designRows);
        // pp.cmp remains only in the failing case; a successful compaction leaves none behind.
        EXPECT_EQ(QFile::exists(program.folder.file(QStringLiteral("pp.cmp"))), c.blockCopy);
        if (c.blockCopy) {
            // A failed copy adds exactly one box after the question, telling the user that the
            // database was left unchanged.
            ASSERT_EQ(program.messages.boxes.size(), 2);
            EXPECT_TRUE(program.messages.lastMessage().contains(
                QStringLiteral("La base de datos quedó sin cambios.")))
                << program.messages.lastMessage().toStdString();
        } else {
            EXPECT_EQ(program.messages.boxes.size(), 1);
        }
        if (c.answer == Messages::Answer::Yes && !c.blockCopy) {
            EXPECT_EQ(program.window->statusPanel(1)->text(),
                      QStringLiteral("La compactación ha finalizado ..."));
        }
        // The next start finds the database under its usual name.
        if (c.ends) {
            // A fresh context pointing at the same folder must load through MainWindowSession,
            // proving that the database is back under the name a start looks for.
            ContextoTrabajo next;
            next.CarpetaAplicacion = program.context.CarpetaAplicacion;
            MainWindowSession again(next, program.folder.settings(), program.messages);
            EXPECT_TRUE(again.Cargo());
        }
    }
}

TEST(frm_MenuPrincipal, RestoringACopyAsksNamingItsApplicationsAndReloadsTheRegister) {
    struct Case {
        const char* name;
        Messages::Answer answer;
        QStringList expedientes;  // in the database afterwards
    };
    const Case cases[] = {
        {"answered No", Messages::Answer::No, {"S0100000122024", "S0100000132024"}},
        {"answered Yes", Messages::Answer::Yes, {"S0100000122024"}},
    };
    // ?1 binds the expediente; the other columns are the same for every row this test inserts.
    const QString insert = QStringLiteral(
        "INSERT INTO Cabecera (CUIT, NroExpediente, RgMEP, MarcaTC, Secuencia) VALUES (20123456786, ?1, "
        "'00122024', 'G', '00')");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Running program;
        // First row, then the copy, then a second row: the copy holds only S0100000122024, so
        // restoring it drops S0100000132024.
        ASSERT_TRUE(program.database()->run(insert, {QStringLiteral("S0100000122024")}));
        QTemporaryDir copies;
        QString error;
        const Outcome<QString> copy =
            Backup::write(program.folder.path(), program.folder.settings().databasePassword, copies.path(),
                          QDateTime::currentDateTime());
        ASSERT_TRUE(succeeded(copy));
        ASSERT_TRUE(program.database()->run(insert, {QStringLiteral("S0100000132024")}));
        // The second application is made the active one, so the test can see whether a restore
        // that removes it also clears it from the context.
        program.context.NroExpedienteActivo = QStringLiteral("S0100000132024");
        program.messages.answers << c.answer;

        // restoreFrom asks first and takes the recorded answer.
        program.window->restoreFrom(copy.value());

        ASSERT_FALSE(program.messages.boxes.isEmpty());
        EXPECT_EQ(program.messages.boxes[0].buttons, Messages::Buttons::YesNo);
        // The question names the applications held in the copy; the one checked here is the first
        // row inserted.
        EXPECT_TRUE(program.messages.boxes[0].text.contains(QStringLiteral(
            "CUIT 20-12345678-6, expediente S01-0000012-2024, resolución 0012/2024, Original")))
            << program.messages.boxes[0].text.toStdString();
        QStringList expedientes;
        const std::unique_ptr<Database> db = program.database();
        // Rows are read in rowid order, so the expected lists are in insertion order.
        Statement rows = db->prepare(QStringLiteral("SELECT NroExpediente FROM Cabecera ORDER BY rowid"));
        while (rows.next())
            expedientes << rows.text(0);
        EXPECT_EQ(expedientes, c.expedientes);
        EXPECT_TRUE(program.registerVisible());
        // The application that was active exists no more after the restore.
        EXPECT_EQ(program.context.NroExpedienteActivo == QStringLiteral("S0100000132024"),
                  c.answer == Messages::Answer::No);
        // After Yes, exactly one file matching Ley48217G-antes-de-restaurar-* sits beside the
        // application database; after No there is none.
        EXPECT_EQ(QDir(QFileInfo(ApplicationDatabase::pathIn(program.folder.path())).path())
                      .entryList({QStringLiteral("Ley48217G-antes-de-restaurar-*")})
                      .size(),
                  c.answer == Messages::Answer::Yes ? 1 : 0);
    }
}

// The register's button `name`, the register activated as when the window comes back to it.
QPushButton* registerButton(Running& program, const char* name) {
    // Returns null when the window has no register; otherwise activated() is called by hand before
    // the button is looked up by object name.
    auto* registro = childOf<frmSelPeriodo>(*program.window);
    if (!registro)
        return nullptr;
    registro->activated();
    return childOf<QPushButton>(*registro, name);
}

// The classes of the modal screens that a click on `button` opens, each answered at once.
QStringList screensOpenedBy(QPushButton& button) {
    // Class names are recorded instead of object names, and each screen is answered 0; the hook is
    // then cleared, not handed back to the fixture's own.
    QStringList opened;
    ScreenOpener::setHook([&](QDialog& dialog) {
        opened << QString::fromLatin1(dialog.metaObject()->className());
        return 0;
    });
    QTest::mouseClick(&button, Qt::LeftButton);
    ScreenOpener::setHook({});
    return opened;
}

// "Revisar solicitud" on the register reviews the selected application: its findings are written for the
// report preview, which opens; an application without findings is told so and nothing opens.
TEST(frm_MenuPrincipal, TheRegisterReviewsTheSelectedApplication) {
    // Binds as ?1, ?2, ?3 in order: the CUIT as a double, then the expediente and RgMEP as text.
    const QVariantList key = {20123456786.0, QStringLiteral("S0100000122024"), QStringLiteral("00122024")};
    struct Case {
        const char* name;
        bool clean;
        QStringList opened;
        int findings;  // rows of Tbl_Errores
    };
    const Case cases[] = {
        // No investment type, no location, no items and so no benefit.
        {"header only", false, {QStringLiteral("FrmListado")}, 4},
        {"clean", true, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Running program;
        // CleanApplication::fill writes a complete application under the same key, so the review
        // finds nothing to report.
        if (c.clean)
            ASSERT_TRUE(CleanApplication::fill(*program.database(), key));
        else
            ASSERT_TRUE(program.database()->run(
                QStringLiteral("INSERT INTO Cabecera (CUIT, NroExpediente, RgMEP, MarcaTC, Secuencia) VALUES "
                               "(?1, ?2, ?3, 'G', '00')"),
                key));
        QPushButton* revisar = registerButton(program, "BtnRevisar");
        ASSERT_TRUE(revisar);
        EXPECT_EQ(revisar->text(), QStringLiteral("&Revisar solicitud"));
        // The letter r must be used as an access key exactly once in the whole window, so the
        // button's key cannot clash with another control.
        EXPECT_EQ(accessKeyUses(*program.window, QLatin1Char('r')), 1);
        ASSERT_TRUE(revisar->isEnabled());
        // The header-only case opens FrmListado and leaves four findings; the clean case opens
        // nothing and leaves none.
        EXPECT_EQ(screensOpenedBy(*revisar), c.opened);
        EXPECT_EQ(program.rows(QStringLiteral("Tbl_Errores")), c.findings);
        if (c.clean) {
            EXPECT_EQ(program.messages.lastMessage(), QStringLiteral("La solicitud no tiene observaciones."));
        }
    }
}

// "Plan de amortización" on the register opens the plan of the selected application through the screens'
// links; an application without items is told so and nothing opens.
TEST(frm_MenuPrincipal, TheRegisterOpensThePlanOfTheSelectedApplication) {
    // The same key as the review test; every run fills a complete application first.
    const QVariantList key = {20123456786.0, QStringLiteral("S0100000122024"), QStringLiteral("00122024")};
    for (const bool withItems : {true, false}) {
        SCOPED_TRACE(withItems ? "with items" : "without items");
        Running program;
        ASSERT_TRUE(CleanApplication::fill(*program.database(), key));
        if (!withItems) {
            // Deleting every Rubro7Det row leaves the application with no items, so the plan must
            // not open.
            ASSERT_TRUE(program.database()->exec(QStringLiteral("DELETE FROM Rubro7Det")));
        }
        QPushButton* plan = registerButton(program, "BtnPlan");
        ASSERT_TRUE(plan);
        // A picture of the register is saved only when LEY_PLAN_PICTURES names a folder.
        if (const QString pictures = qEnvironmentVariable("LEY_PLAN_PICTURES"); !pictures.isEmpty())
            program.window->grab().save(QDir(pictures).filePath(QStringLiteral("register.png")));
        EXPECT_EQ(accessKeyUses(*program.window, QLatin1Char('p')), 1);
        ASSERT_TRUE(plan->isEnabled());
        EXPECT_EQ(screensOpenedBy(*plan),
                  withItems ? QStringList{QStringLiteral("AmortizationPlanScreen")} : QStringList{});
        if (!withItems) {
            EXPECT_EQ(program.messages.lastMessage(), AmortizationPlan::noItems());
        }
    }
}

TEST(frm_MenuPrincipal, ItemsOpenTheirScreensModally) {
    struct Case {
        const char* item;
        const char* screen;  // class of the dialog opened
        bool hidesRegister;
    };
    // hidesRegister marks screens during which the register must not be visible; after each screen
    // closes, it must be visible again.
    const Case cases[] = {
        {"mR7_SinRet", "FrmRubro7Cab", true}, {"mR7_DI", "FrmDespaCab", true},
        {"mR7_IS", "FrmServCab", true},       {"m14", "FrmGeneracion", true},
        {"mLoc_Proy", "frmInmuebles", false}, {"mLis_r7", "FrmListado", false},
        {"mLis_r7_di", "FrmListado", false},  {"mLis_r7_is", "FrmListado", false},
        {"mListSec", "FrmListado", false},    {"mTbl", "frmTablas", false},
    };
    Running program;
    QStringList opened;
    bool registerVisible = false;
    // registerVisible is read inside the hook, that is while the screen is open, and holds that
    // value until the next screen.
    ScreenOpener::setHook([&](QDialog& dialog) {
        opened << QString::fromLatin1(dialog.metaObject()->className());
        registerVisible = program.registerVisible();
        return 0;
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        opened.clear();
        program.window->item(QString::fromLatin1(c.item))->trigger();
        // Only the first screen is compared, since an item may open more than one.
        ASSERT_FALSE(opened.isEmpty());
        EXPECT_EQ(opened.first(), QString::fromLatin1(c.screen));
        EXPECT_EQ(registerVisible, !c.hidesRegister);
        EXPECT_TRUE(program.registerVisible());
        if (c.hidesRegister) {
            // The register has the keyboard again.
            EXPECT_EQ(program.window->registerWindow(),
                      childOf<QMdiArea>(*program.window)->activeSubWindow());
            // Focus must be inside the register frame, not merely the frame made active.
            EXPECT_TRUE(program.window->registerWindow()->isAncestorOf(QApplication::focusWidget()));
        }
    }
    ScreenOpener::setHook({});
}

TEST(frm_MenuPrincipal, TheWindowComesBackWhereTheUserLeftIt) {
    UserPreferences::setWindowGeometry({});
    // Stored geometry is cleared first, so the first run starts with nothing saved.
    const QRect left(120, 90, 700, 500);
    {
        Running first;
        // With nothing saved, showAsLeft() maximizes the window.
        first.window->showAsLeft();
        EXPECT_TRUE(first.window->isMaximized());
        first.window->showNormal();
        first.window->setGeometry(left);
        // Closing while the window is normal at `left` is what the second fixture must find.
        first.window->close();
    }
    Running again;
    again.window->showAsLeft();
    EXPECT_FALSE(again.window->isMaximized());
    // Where it stood and how high; the window system may hold it wider than asked.
    EXPECT_EQ(again.window->geometry().topLeft(), left.topLeft());
    // The height must match exactly, while the width is left unchecked.
    EXPECT_EQ(again.window->height(), left.height());
}

TEST(frm_MenuPrincipal, AboutBoxShowsTheCompilationDateOnlyWithTheProgramFile) {
    for (const bool withProgramFile : {false, true}) {
        SCOPED_TRACE(withProgramFile ? "program file present" : "program file absent");
        Running program;
        // Only the date of the file time shows, as dd/MM/yyyy: 7 March 2024 at 10:30 gives
        // 07/03/2024.
        const QDate built(2024, 3, 7);
        if (withProgramFile) {
            // The file Ley48217G in the program's folder; its modification time is what the box
            // reports.
            const QString path = program.folder.file(QStringLiteral("Ley48217G"));
            writeFile(path, "programa");
            QFile file(path);
            // Opened read-write because setFileTime works only on an open file.
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            ASSERT_TRUE(file.setFileTime(QDateTime(built, QTime(10, 30)), QFileDevice::FileModificationTime));
        }
        program.window->item(QStringLiteral("Mayu1"))->trigger();

        ASSERT_EQ(program.messages.boxes.size(), 1);
        EXPECT_EQ(program.messages.lastCaption(), QStringLiteral("Acerca de Ley 48217"));
        EXPECT_EQ(program.messages.boxes[0].buttons, Messages::Buttons::Ok);
        const QStringList lines = program.messages.lastText().split(QLatin1Char('\n'));
        // Nine lines: title, version, platform, a blank line, the credits heading, three lines
        // that are not checked, and a final blank line.
        ASSERT_EQ(lines.size(), 9);
        EXPECT_EQ(lines[0],
                  QStringLiteral("Ley 48217 - Gcias - Presentación de comprobantes vinculados al proyecto "));
        EXPECT_EQ(lines[1], withProgramFile ? QStringLiteral("versión 1  (Fecha de compilación: 07/03/2024)")
                                            : QStringLiteral("versión 1 "));
        EXPECT_EQ(lines[2], QStringLiteral("para Linux."));
        EXPECT_EQ(lines[3], QString());
        EXPECT_EQ(lines[4], QStringLiteral("Desarrollado por"));
        EXPECT_EQ(lines[8], QString());
        // The register is hidden while the box shows and visible again once it is answered.
        EXPECT_FALSE(program.messages.registerVisibleAtBox[0]);
        EXPECT_TRUE(program.registerVisible());
    }
}

TEST(frm_MenuPrincipal, HelpDeskBoxShowsTheSettingsTelephoneAndEmail) {
    Running program;
    program.window->item(QStringLiteral("mMesa"))->trigger();
    ASSERT_EQ(program.messages.boxes.size(), 1);
    EXPECT_EQ(program.messages.lastCaption(), QStringLiteral("Mesa de Ayuda de Ley48217"));
    // The expected text is built from the same settings the fixture passed to the messages, so it
    // follows whatever they hold.
    const Settings settings = program.folder.settings();
    EXPECT_EQ(
        program.messages.lastText(),
        QStringLiteral("Teléfonos de la Mesa de Ayuda ORVA\n\n") + settings.helpDeskTelephone +
            QStringLiteral("\nHorario de atención de las consultas de lunes a viernes, de 08:00 a 18:00\n\n"
                           "Correo Electrónico: ") +
            settings.helpDeskEmail);
}

TEST(frm_MenuPrincipal, F1OpensThePageOfTheActiveScreenAndTheManualOpensTheContents) {
    Running program;
    // Each page holds only its own name, so which page is shown can be told from the file name.
    for (const char* page : {"index.html", "frmSelPeriodo.html", "frm_MenuPrincipal.html", "FrmPrueba.html"})
        writeFile(program.folder.file(QStringLiteral("help/") + QString::fromLatin1(page)),
                  QByteArray("<html><body>") + page + "</body></html>");
    // Empty while no help window has been created yet.
    const auto shown = [&] {
        HelpWindow* help = program.window->helpWindow();
        return help ? QFileInfo(help->currentFile()).fileName() : QString();
    };

    // Inside the register.
    QTest::keyClick(program.window->registerWindow()->widget(), Qt::Key_F1);
    // F1 inside the register opens the register's page and makes the help window visible.
    EXPECT_EQ(shown(), QStringLiteral("frmSelPeriodo.html"));
    EXPECT_TRUE(program.window->helpWindow()->isVisible());

    // Inside a screen that names its page, from one of its fields.
    QDialog screen(program.window.get());
    // A screen names its own page through the helpPage property, which F1 on any of its fields
    // follows.
    screen.setProperty("helpPage", QStringLiteral("FrmPrueba.html"));
    auto* field = new QLineEdit(&screen);
    screen.show();
    QTest::keyClick(field, Qt::Key_F1);
    EXPECT_EQ(shown(), QStringLiteral("FrmPrueba.html"));

    // A page that is not installed: the contents.
    screen.setProperty("helpPage", QStringLiteral("NoInstalada.html"));
    QTest::keyClick(field, Qt::Key_F1);
    EXPECT_EQ(shown(), QStringLiteral("index.html"));

    // The main window itself.
    QTest::keyClick(program.window.get(), Qt::Key_F1);
    // F1 on the main window itself opens the main window's page.
    EXPECT_EQ(shown(), QStringLiteral("frm_MenuPrincipal.html"));

    // The manual item opens the contents without raising any box.
    program.window->item(QStringLiteral("Mayu2"))->trigger();
    EXPECT_EQ(shown(), QStringLiteral("index.html"));
    EXPECT_TRUE(program.messages.boxes.isEmpty());

    // Without the help folder the user is told where it was looked for.
    QDir(program.folder.file(QStringLiteral("help"))).removeRecursively();
    // With the help folder removed, the manual item raises exactly one box.
    program.window->item(QStringLiteral("Mayu2"))->trigger();
    ASSERT_EQ(program.messages.boxes.size(), 1);
    EXPECT_TRUE(
        program.messages.lastText().startsWith(QStringLiteral("No se encuentran las páginas de ayuda")));
}
