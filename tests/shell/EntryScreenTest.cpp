/*
 * Tests EntryScreen, the base for list-and-edit screens, through NamesScreen, a minimal subclass
 * whose save returns whatever the test put in next. The fixture shows the screen, makes it the
 * active window and flushes events. Tests then drive it with button clicks and key presses found
 * by object name. They read mode(), the recorded message boxes and the focused widget's object
 * name to check which buttons each mode offers, where the focus lands and what the fields hold
 * after an entry ends.
 */
#include "shell/ui/EntryScreen.h"
#include "startup/ContextoTrabajo.h"
#include "support/ChildOf.h"
#include "support/RecordingMessages.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The smallest screen on the base: two fields and a model of stored names; save answers what it is told.
class NamesScreen : public EntryScreen {
  public:
    // enterList runs last, after the grid, the fields frame and the bar exist; the opening test
    // expects the first stored row to be shown already when construction ends.
    NamesScreen(ContextoTrabajo& contexto, Messages& messages) : EntryScreen(contexto, messages) {
        model.appendRow(
            {new QStandardItem(QStringLiteral("STORED")), new QStandardItem(QStringLiteral("2"))});
        makeGrid(QStringLiteral("grdNames"), model, 20);
        auto* fields = new QFrame(this);
        fields->setObjectName(QStringLiteral("fraDatos"));
        name = new QLineEdit(fields);
        name->setObjectName(QStringLiteral("txtName"));
        other = new QLineEdit(fields);
        other->setObjectName(QStringLiteral("txtOther"));
        // Only Exit gets its object name here, as BtnSale; the tests reach the other buttons as
        // BtnAgregar, BtnModificar, BtnEliminar, BtnSi and BtnNo.
        QWidget* bar = makeButtonBar(
            {Button::Add, Button::Modify, Button::Delete, Button::Accept, Button::Cancel, Button::Exit},
            {{Button::Exit, "BtnSale"}});
        layOut({}, *fields, *bar);
        // The leaving and Enter tests observe this as "abc" turning into "ABC" once the user moves
        // on.
        upperCaseWhenLeft(*name);
        enterList();
    }

    QStandardItemModel model;
    QLineEdit* name = nullptr;
    QLineEdit* other = nullptr;
    // The outcome save hands back; each case sets it before pressing Accept.
    Outcome<> next;
    // Returned by failureEndsEntry, so that a case chooses whether a failed save ends the entry or
    // keeps it open.
    bool failureEnds = false;
    // Counts calls to save, so tests can show that Cancel and reject() never save.
    int saves = 0;

  protected:
    void refreshRows() override {}
    // Copies the first column of the grid's current row into the name field, which is how the
    // tests tell the stored "STORED" from the typed "TYPED".
    void showCurrentRow() override { name->setText(grid()->currentIndex().data().toString()); }
    QWidget* firstField() const override { return name; }
    Outcome<> save(Mode) override {
        ++saves;
        return next;
    }
    bool failureEndsEntry() const override { return failureEnds; }
};

class EntryScreenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        screen = std::make_unique<NamesScreen>(contexto, messages);
        screen->show();
        // Focus only lands in an active window, and focused() reads QApplication::focusWidget().
        QApplication::setActiveWindow(screen.get());
        QApplication::processEvents();
    }
    QPushButton* button(const char* name) const { return childOf<QPushButton>(*screen, name); }
    // Processes pending events first so that deferred focus moves have happened; returns an empty
    // name when nothing has focus.
    QString focused() const {
        QApplication::processEvents();
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    }

    ContextoTrabajo contexto;
    RecordingMessages messages;
    std::unique_ptr<NamesScreen> screen;
};

}  // namespace

// Each case adds, types "TYPED" and accepts. A refusal keeps Adding and focuses the field it
// names, txtOther. A failure with failureEnds false keeps Adding, keeps the typed text and focuses
// firstField, txtName. With failureEnds true the screen returns to List, focuses the grid and
// shows "STORED" again. One box is expected unless the outcome's message is empty, as for Done.
TEST_F(EntryScreenTest, AcceptingShowsTheOutcomeAndKeepsOrLeavesTheEntry) {
    const Failure failure{5, QStringLiteral("Nombres"), QStringLiteral("No se guardó ningún cambio.")};
    struct Case {
        const char* name;
        Outcome<> saved;
        bool failureEnds;  // the screen reads its list again after a failure
        bool staysAdding;
        QString focus;
    };
    const Case cases[] = {
        {"saved silently", Done{}, false, false, QStringLiteral("grdNames")},
        {"refused focuses its field",
         Refusal{QStringLiteral("Debe indicar otro."), QStringLiteral("txtOther")}, false, true,
         QStringLiteral("txtOther")},
        {"failed keeps the typed values", failure, false, true, QStringLiteral("txtName")},
        {"failed, shown once, back to the list", failure, true, false, QStringLiteral("grdNames")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.boxes.clear();
        button("BtnAgregar")->click();
        ASSERT_EQ(screen->mode(), EntryScreen::Mode::Adding);
        screen->name->setText(QStringLiteral("TYPED"));
        screen->next = c.saved;
        screen->failureEnds = c.failureEnds;
        button("BtnSi")->click();
        const QString shown = c.saved.message();
        EXPECT_EQ(screen->mode() == EntryScreen::Mode::Adding, c.staysAdding);
        EXPECT_EQ(messages.boxes.size(), shown.isEmpty() ? 0 : 1);
        EXPECT_EQ(messages.lastMessage(), shown);
        EXPECT_EQ(focused(), c.focus);
        EXPECT_EQ(screen->name->text(), c.staysAdding ? QStringLiteral("TYPED") : QStringLiteral("STORED"));
        // Cancels an entry still open so that the next case starts from List mode with Add
        // available.
        if (screen->editing())
            button("BtnNo")->click();
    }
}

// The bar string has one letter per button: '-' hidden, 'V' shown and enabled, 'd' shown but
// disabled. In List mode "VVV--V" offers Add, Modify, Delete and Exit. While modifying, "-d-VV-"
// keeps Modify visible but disabled and shows Accept and Cancel.
TEST_F(EntryScreenTest, EachModeOffersItsButtonsAndEscapeCancelsAnEntry) {
    auto bar = [this] {
        QString states;
        for (const char* name : {"BtnAgregar", "BtnModificar", "BtnEliminar", "BtnSi", "BtnNo", "BtnSale"}) {
            const QPushButton* b = button(name);
            states += b->isHidden() ? QLatin1Char('-') : b->isEnabled() ? QLatin1Char('V') : QLatin1Char('d');
        }
        return states;
    };
    EXPECT_EQ(bar(), QStringLiteral("VVV--V"));
    EXPECT_EQ(screen->name->text(), QStringLiteral("STORED")) << "the first row is shown on opening";
    button("BtnModificar")->click();
    EXPECT_EQ(bar(), QStringLiteral("-d-VV-"));
    EXPECT_EQ(screen->name->text(), QStringLiteral("STORED"));
    EXPECT_EQ(focused(), QStringLiteral("txtName"));
    // reject() stands for Escape here: it returns to List instead of closing the screen, and
    // nothing is saved.
    screen->reject();
    EXPECT_EQ(screen->mode(), EntryScreen::Mode::List);
    EXPECT_TRUE(screen->isVisible());
    EXPECT_EQ(bar(), QStringLiteral("VVV--V"));
    EXPECT_EQ(screen->saves, 0);
}

// A field is left when the user moves to another control while editing; not when another window or a popup
// takes the focus.
TEST_F(EntryScreenTest, LeavingAFieldRunsItsActionOnlyWhenTheUserMoves) {
    button("BtnAgregar")->click();
    screen->name->setText(QStringLiteral("abc"));
    // Focus-outs for a window change or a popup leave "abc" as typed; only the Tab move below
    // upper-cases it.
    for (Qt::FocusReason reason : {Qt::ActiveWindowFocusReason, Qt::PopupFocusReason}) {
        QFocusEvent out(QEvent::FocusOut, reason);
        QApplication::sendEvent(screen->name, &out);
    }
    EXPECT_EQ(screen->name->text(), QStringLiteral("abc"));
    screen->other->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(focused(), QStringLiteral("txtOther"));
    EXPECT_EQ(screen->name->text(), QStringLiteral("ABC"));
}

// One Enter rule: in a field Enter moves on as Tab does, on the last field it accepts, on a button it presses
// that button; in the list it moves on to the buttons. Tab leaves the list instead of walking its cells.
TEST_F(EntryScreenTest, EnterMovesOnFromFieldToFieldAndAcceptsOnTheLast) {
    // From the grid, both Tab and Return go to BtnAgregar instead of walking the cells.
    screen->grid()->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(screen->grid(), Qt::Key_Tab);
    EXPECT_EQ(focused(), QStringLiteral("BtnAgregar"));
    screen->grid()->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(screen->grid(), Qt::Key_Return);
    EXPECT_EQ(focused(), QStringLiteral("BtnAgregar"));
    QTest::keyClick(button("BtnAgregar"), Qt::Key_Return);
    ASSERT_EQ(screen->mode(), EntryScreen::Mode::Adding);
    EXPECT_EQ(focused(), QStringLiteral("txtName"));

    QTest::keyClicks(screen->name, QStringLiteral("abc"));
    QTest::keyClick(screen->name, Qt::Key_Return);
    EXPECT_EQ(focused(), QStringLiteral("txtOther"));
    EXPECT_EQ(screen->name->text(), QStringLiteral("ABC"));
    EXPECT_EQ(screen->saves, 0);
    // Keypad Enter on the last field, txtOther, accepts: save runs once and, with the outcome left
    // in next, the screen returns to List.
    QTest::keyClick(screen->other, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(screen->saves, 1);
    EXPECT_EQ(screen->mode(), EntryScreen::Mode::List);

    button("BtnAgregar")->click();
    button("BtnNo")->setFocus(Qt::TabFocusReason);
    // Return on the focused Cancel button presses that button rather than accepting.
    QTest::keyClick(button("BtnNo"), Qt::Key_Return);
    EXPECT_EQ(screen->mode(), EntryScreen::Mode::List) << "Enter on Cancelar cancels";
    EXPECT_EQ(screen->saves, 1);
}
