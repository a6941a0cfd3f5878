/*
 * Drives the three operation-header screens through QTest as a user would, with clicks, typed keys
 * and focus moves, and reads back the visible buttons, the focused widget's object name, the list
 * model and the recorded message boxes. Each test opens its screen from the fixture's active
 * application. Item and import windows go through the static item-screen factory and the
 * ScreenOpener hook, which tests replace to capture what is opened and TearDown clears.
 * Confirmations are answered from messages.answers, queued before the click that asks.
 */
#include "import/ui/FrmImportacion.h"
#include "operations/OperationHeaderList.h"
#include "operations/ui/FrmDespaCab.h"
#include "operations/ui/FrmRubro7Cab.h"
#include "operations/ui/FrmServCab.h"
#include "operations/ui/OperationItemScreen.h"
#include "shell/ui/CuitBox.h"
#include "shell/ui/DateBox.h"
#include "shell/ui/ScreenOpener.h"

#include "OperationHeaderFixture.h"
#include "support/ChildOf.h"
#include "support/FieldWidthCheck.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <tuple>

namespace {

class OperationHeaderScreenTest : public OperationHeaderFixture {
  protected:
    void TearDown() override {
        // Factory and hook are static, so clearing them keeps a lambda that captures one test's
        // locals from reaching the next test.
        OperationHeaderScreen::setItemScreenFactory({});
        ScreenOpener::setHook({});
    }

    template <class Screen>
    std::unique_ptr<Screen> open() {
        // Focus checks only mean something once the window is active; EXPECT rather than ASSERT
        // still returns the screen if it never activates.
        auto screen = std::make_unique<Screen>(messages, context, settings);
        screen->show();
        screen->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(screen.get()));
        return screen;
    }

    static QPushButton* button(QWidget& screen, const char* name) {
        return childOf<QPushButton>(screen, name);
    }

    static QString focused() {
        // Processing events first lets queued focus changes land before the name is read; with no
        // focus widget the result is empty.
        QApplication::processEvents();
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    }

    // Types into a field that has the focus, then leaves it as the Tab key would.
    static void typeAndLeave(QWidget& screen, const char* name, const QString& text) {
        QWidget* widget = childOf<QWidget>(screen, name);
        widget->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(widget, text);
        // Moving the focus to BtnNo is what fires the field's leaving checks and formatting, as
        // Tab would.
        childOf<QPushButton>(screen, "BtnNo")->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }

    // Visible and enabled, per button.
    static QString buttonBar(QWidget& screen) {
        QStringList shown;
        // The order is fixed, so an expected bar is one string: hidden buttons are left out and a
        // disabled visible one carries (off).
        for (const char* name : {"BtnAgregar", "BtnModificar", "BtnEliminar", "btnTodos", "BtnSi", "BtnNo",
                                 "btnImportar", "btnDetallar", "BtnSalir"}) {
            const QPushButton* b = button(screen, name);
            if (!b->isHidden())
                shown << QString::fromLatin1(name) + (b->isEnabled() ? QString() : QStringLiteral("(off)"));
        }
        return shown.join(QLatin1Char(' '));
    }

    void typeVoucher(FrmRubro7Cab& screen, const QString& tipo, const QString& total) {
        // Starts with Agregar so the fields are enabled, then leaves each field in turn so that
        // each one's leaving checks run.
        QTest::mouseClick(button(screen, "BtnAgregar"), Qt::LeftButton);
        typeAndLeave(screen, "txtTcom", tipo);
        typeAndLeave(screen, "dteFechaComprobante", QStringLiteral("10032020"));
        typeAndLeave(screen, "dblPtoVenta", QStringLiteral("1"));
        typeAndLeave(screen, "dblNroComprobante", QStringLiteral("123"));
        typeAndLeave(screen, "dblCuitEmisor", kSupplier);
        typeAndLeave(screen, "txtDenoEmisor", QStringLiteral("Acme"));
        typeAndLeave(screen, "dblImpNetoTotal", total);
    }
};

}  // namespace

TEST_F(OperationHeaderScreenTest, EveryFieldShowsItsLongestValue) {
    expectFieldsHoldTheirLongestValues(*open<FrmRubro7Cab>());
    expectFieldsHoldTheirLongestValues(*open<FrmDespaCab>());
    expectFieldsHoldTheirLongestValues(*open<FrmServCab>());
}

TEST_F(OperationHeaderScreenTest, EveryButtonCanBeReachedOnASmallDisplay) {
    // screen outlives each opener call, so the widget the check holds stays alive until the next
    // opener replaces it, which destroys the one before.
    std::unique_ptr<QWidget> screen;
    const QList<std::function<std::unique_ptr<QWidget>()>> openers = {
        [this] { return open<FrmRubro7Cab>(); },
        [this] { return open<FrmDespaCab>(); },
        [this] { return open<FrmServCab>(); },
    };
    for (const auto& opener : openers)
        ScreenCheck::expectEveryButtonReachableOnASmallDisplay([&]() -> QWidget& {
            screen = opener();
            return *screen;
        });
}

TEST_F(OperationHeaderScreenTest, ListAndAddingStatesShowTheirButtons) {
    auto screen = open<FrmRubro7Cab>();
    EXPECT_EQ(screen->windowTitle(),
              QStringLiteral("Detalle de operaciones- comprobantes vinculados al proyecto -Ley 48.217"));
    EXPECT_EQ(childOf<QLabel>(*screen, "lblInformante")->text(),
              QStringLiteral("20-12345678-6 COOPERATIVA AGRICOLA Y GA"));
    // An empty list offers no deletion and no items.
    EXPECT_EQ(buttonBar(*screen), QStringLiteral("BtnAgregar btnImportar BtnSalir"));
    EXPECT_FALSE(childOf<QFrame>(*screen, "fraDatos")->isEnabled());

    // Adding enables the field frame, disables the grid, leaves only Agregar (off), Si and No, and
    // puts the focus on the type code.
    QTest::mouseClick(button(*screen, "BtnAgregar"), Qt::LeftButton);
    EXPECT_EQ(buttonBar(*screen), QStringLiteral("BtnAgregar(off) BtnSi BtnNo"));
    EXPECT_TRUE(childOf<QFrame>(*screen, "fraDatos")->isEnabled());
    EXPECT_FALSE(screen->grid()->isEnabled());
    EXPECT_EQ(focused(), QStringLiteral("txtTcom"));

    QTest::mouseClick(button(*screen, "BtnNo"), Qt::LeftButton);
    EXPECT_EQ(screen->mode(), OperationHeaderScreen::Mode::List);
    EXPECT_EQ(buttonBar(*screen), QStringLiteral("BtnAgregar btnImportar BtnSalir"));

    // From here the factory gives an empty dialog, so any item screen opened once the voucher is
    // stored is that dialog.
    OperationHeaderScreen::setItemScreenFactory(
        [](const OperationHeaderHandOver&, QWidget*) { return std::make_unique<QDialog>(); });
    typeVoucher(*screen, QStringLiteral("1"), QStringLiteral("10"));
    QTest::mouseClick(button(*screen, "BtnSi"), Qt::LeftButton);
    ASSERT_EQ(screen->list()->rowCount(), 1) << messages.lastMessage().toStdString();
    EXPECT_EQ(buttonBar(*screen),
              QStringLiteral("BtnAgregar BtnEliminar btnTodos btnImportar btnDetallar BtnSalir"));
    EXPECT_EQ(focused(), QStringLiteral("grdDatos"));
    // The selected row is shown in the fields.
    EXPECT_EQ(childOf<QLineEdit>(*screen, "dblNroComprobante")->text(), QStringLiteral("00000123"));
    EXPECT_EQ(childOf<QComboBox>(*screen, "cmbTipoComprobante")->currentText(),
              QStringLiteral("01-FACTURAS A"));
}

// An imported voucher is stored with a number of up to 20 digits; the list and the field show it as a typed
// one, unless its digits go beyond 8, and typing still stops at 8 digits.
TEST_F(OperationHeaderScreenTest, AStoredVoucherNumberIsShownAsATypedOne) {
    struct Case {
        const char* stored;
        const char* shown;
    };
    // 12345 has five significant digits and is shown in eight; 123456789 has nine, more than a
    // typed number keeps, so all twenty stored digits are shown; a stored eight-digit number is
    // shown as it is.
    const Case cases[] = {
        {"00000000000000012345", "00012345"},
        {"00000000000123456789", "00000000000123456789"},
        {"00012345", "00012345"},
    };
    for (const Case& c : cases)
        storeHeader(QStringLiteral("01"), QString::fromLatin1(c.stored));
    auto screen = open<FrmRubro7Cab>();
    screen->refreshList();
    QLineEdit* numero = childOf<QLineEdit>(*screen, "dblNroComprobante");
    // Selecting a row fills the number field, and column 2 joins the fixed point of sale 0001 to
    // the number; the field must also be wide enough, with 4 pixels to spare, for the text it
    // shows.
    for (int row = 0; row < 3; ++row) {
        const QString shown = QString::fromLatin1(cases[row].shown);
        screen->grid()->setCurrentIndex(screen->list()->index(row, 0));
        EXPECT_EQ(screen->list()->index(row, 2).data().toString(), QStringLiteral("0001-") + shown);
        EXPECT_EQ(numero->text(), shown);
        EXPECT_GE(numero->width(), numero->fontMetrics().horizontalAdvance(shown) + 4);
    }
    // Saves a picture only when LEY_SCREENSHOTS names a folder.
    if (const QString pictures = qEnvironmentVariable("LEY_SCREENSHOTS"); !pictures.isEmpty())
        screen->grab().save(QDir(pictures).filePath(QStringLiteral("FrmRubro7Cab-importado.png")));

    QTest::mouseClick(button(*screen, "BtnAgregar"), Qt::LeftButton);
    numero->setFocus(Qt::TabFocusReason);
    // Twelve digits typed into a new number: only the first eight are taken.
    QTest::keyClicks(numero, QStringLiteral("123456789012"));
    EXPECT_EQ(numero->text(), QStringLiteral("12345678"));
}

TEST_F(OperationHeaderScreenTest, TypeCodeAndTypeListFollowEachOther) {
    auto screen = open<FrmRubro7Cab>();
    QTest::mouseClick(button(*screen, "BtnAgregar"), Qt::LeftButton);
    QLineEdit* code = childOf<QLineEdit>(*screen, "txtTcom");
    auto* types = childOf<QComboBox>(*screen, "cmbTipoComprobante");
    // One digit is enough to pick 03; after the backspace, 42 matches no type and the list goes to
    // index -1.
    QTest::keyClicks(code, QStringLiteral("3"));
    EXPECT_EQ(types->currentText(), QStringLiteral("03-NOTAS DE CREDITO A"));
    QTest::keyClick(code, Qt::Key_Backspace);
    QTest::keyClicks(code, QStringLiteral("42"));
    EXPECT_EQ(types->currentIndex(), -1);
    typeAndLeave(*screen, "txtTcom", QString());
    EXPECT_EQ(code->text(), QString());  // no type chosen: the code goes too

    types->setFocus();
    // Moving down the list writes the chosen type's two-character code back into the code field
    // and copies its text into the tooltip.
    QTest::keyClick(types, Qt::Key_Down);
    QApplication::processEvents();
    EXPECT_EQ(code->text(), types->currentText().left(2));
    EXPECT_EQ(types->toolTip(), types->currentText());
}

TEST_F(OperationHeaderScreenTest, RefusalShowsItsMessageAndFocusesItsField) {
    auto screen = open<FrmRubro7Cab>();
    // Total 0 is shown as 0,00 and point of sale 1 as 0001 once left; the zero total is then the
    // refusal.
    typeVoucher(*screen, QStringLiteral("01"), QStringLiteral("0"));
    EXPECT_EQ(childOf<QLineEdit>(*screen, "dblImpNetoTotal")->text(), QStringLiteral("0,00"));
    EXPECT_EQ(childOf<QLineEdit>(*screen, "dblPtoVenta")->text(), QStringLiteral("0001"));
    QTest::mouseClick(button(*screen, "BtnSi"), Qt::LeftButton);
    EXPECT_EQ(messages.lastMessage(),
              QStringLiteral("El Importe Neto Gravado Total debe ser distinto de 0(Cero)."));
    EXPECT_EQ(focused(), QStringLiteral("dblImpNetoTotal"));
    EXPECT_EQ(screen->mode(), OperationHeaderScreen::Mode::Adding);

    // Each refusal keeps Adding mode and puts the focus on the field it names, so fixing them one
    // at a time walks through the checks: zero total, empty date, then 31/02/2020.
    childOf<DateBox>(*screen, "dteFechaComprobante")->clear();
    QTest::mouseClick(button(*screen, "BtnSi"), Qt::LeftButton);
    EXPECT_EQ(messages.lastMessage(), QStringLiteral("Debe ingresar la Fecha del Comprobante."));
    EXPECT_EQ(focused(), QStringLiteral("dteFechaComprobante"));

    childOf<DateBox>(*screen, "dteFechaComprobante")->setValue(QStringLiteral("31/02/2020"));
    QTest::mouseClick(button(*screen, "BtnSi"), Qt::LeftButton);
    EXPECT_EQ(messages.lastMessage(), QStringLiteral("La Fecha del Comprobante es inválida."));
    // None of the three refused attempts wrote a header row.
    EXPECT_EQ(count(QStringLiteral("Rubro7Cab")), 0);
}

TEST_F(OperationHeaderScreenTest, LeavingTheCuitProposesTheRememberedName) {
    // A name remembered for the supplier's CUIT in Informados is proposed when that CUIT is left.
    ASSERT_TRUE(db->run(QStringLiteral("INSERT INTO Informados (CUIT, Denominacion) VALUES (?1, 'ACME SA')"),
                        {kSupplier}));
    auto screen = open<FrmRubro7Cab>();
    QTest::mouseClick(button(*screen, "BtnAgregar"), Qt::LeftButton);
    typeAndLeave(*screen, "dblCuitEmisor", kSupplier);
    EXPECT_EQ(childOf<QLineEdit>(*screen, "txtDenoEmisor")->text(), QStringLiteral("ACME SA"));
    childOf<CuitBox>(*screen, "dblCuitEmisor")->clear();
    typeAndLeave(*screen, "dblCuitEmisor", QStringLiteral("20123456786"));
    // For the taxpayer's own CUIT the proposal is the taxpayer name cut to 40 characters.
    EXPECT_EQ(childOf<QLineEdit>(*screen, "txtDenoEmisor")->text(), context.ApynInformante.left(40));
}

TEST_F(OperationHeaderScreenTest, TabbingThroughAnUnchangedCuitKeepsTheTypedName) {
    ASSERT_TRUE(db->run(QStringLiteral("INSERT INTO Informados (CUIT, Denominacion) VALUES (?1, 'ACME SA')"),
                        {kSupplier}));
    // Focuses the CUIT without typing and presses Tab, so the CUIT is left unchanged.
    const auto passThroughCuit = [](QWidget& screen) {
        childOf<QWidget>(screen, "dblCuitEmisor")->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QApplication::processEvents();
    };
    // A country's CUIT has no remembered name, and a supplier's remembered name is not the one typed now.
    auto dispatch = open<FrmDespaCab>();
    QTest::mouseClick(button(*dispatch, "BtnAgregar"), Qt::LeftButton);
    typeAndLeave(*dispatch, "dblCuitEmisor", kCountry);
    // The name typed for a country CUIT is upper-cased on leaving, and passing through the
    // unchanged CUIT does not replace it.
    typeAndLeave(*dispatch, "txtDenoEmisor", QStringLiteral("maschinenbau gmbh"));
    passThroughCuit(*dispatch);
    EXPECT_EQ(childOf<QLineEdit>(*dispatch, "txtDenoEmisor")->text(), QStringLiteral("MASCHINENBAU GMBH"));
    dispatch->close();

    auto voucher = open<FrmRubro7Cab>();
    QTest::mouseClick(button(*voucher, "BtnAgregar"), Qt::LeftButton);
    typeAndLeave(*voucher, "dblCuitEmisor", kSupplier);
    // setText skips typing; the remembered ACME SA is not put back over it when the CUIT is passed
    // through unchanged.
    childOf<QLineEdit>(*voucher, "txtDenoEmisor")->setText(QStringLiteral("ACME SOCIEDAD ANONIMA"));
    passThroughCuit(*voucher);
    EXPECT_EQ(childOf<QLineEdit>(*voucher, "txtDenoEmisor")->text(), QStringLiteral("ACME SOCIEDAD ANONIMA"));
}

TEST_F(OperationHeaderScreenTest, DispatchBlocksAdvanceByThemselvesAndRefuseEnye) {
    auto screen = open<FrmDespaCab>();
    QTest::mouseClick(button(*screen, "BtnAgregar"), Qt::LeftButton);
    // Each block moves the focus on once full: two year digits, three office digits, four
    // destination characters, six number digits and one check character.
    EXPECT_EQ(focused(), QStringLiteral("txtPEAnio"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("08"));
    EXPECT_EQ(focused(), QStringLiteral("txtPEAduana"));
    // The customs office moves on like the other parts: the letters typed next land in the destination.
    for (const QChar key : QStringLiteral("073ic05"))
        QTest::keyClicks(QApplication::focusWidget(), QString(key));
    // With keys sent one at a time to whichever widget has the focus, each block's advance decides
    // where the next key lands, and the lower-case ic arrives upper-cased.
    EXPECT_EQ(focused(), QStringLiteral("txtPENPE"));
    EXPECT_EQ(childOf<QLineEdit>(*screen, "txtPETD")->text(), QStringLiteral("IC05"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("001234"));
    EXPECT_EQ(focused(), QStringLiteral("txtPEDV"));

    // Ñ is refused at the key with a message, and the field stays empty with the focus.
    QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_Ntilde, QStringLiteral("ñ"),
                        Qt::NoModifier);
    EXPECT_EQ(messages.lastMessage(), QStringLiteral("El Caracter ingresado es inválido."));
    EXPECT_EQ(childOf<QLineEdit>(*screen, "txtPEDV")->text(), QString());
    EXPECT_EQ(focused(), QStringLiteral("txtPEDV"));

    // A lower-case p is taken as P and, filling its block, moves the focus on to the date.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("p"));
    EXPECT_EQ(focused(), QStringLiteral("dteFechaComprobante"));
    EXPECT_EQ(childOf<QLineEdit>(*screen, "txtPEDV")->text(), QStringLiteral("P"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("20052020"));
    typeAndLeave(*screen, "dblCuitEmisor", kCountry);
    typeAndLeave(*screen, "txtDenoEmisor", QStringLiteral("proveedor"));
    typeAndLeave(*screen, "dblImpNetoTotal", QStringLiteral("2000"));
    QTest::mouseClick(button(*screen, "BtnSi"), Qt::LeftButton);
    ASSERT_EQ(screen->list()->rowCount(), 1) << messages.lastMessage().toStdString();
    // The stored number joins the five blocks into the sixteen-character dispatch number, and the
    // name is upper-cased.
    EXPECT_EQ(screen->list()->header(0).NroComprobante, QStringLiteral("08073IC05001234P"));
    EXPECT_EQ(screen->list()->header(0).DenoEmisor, QStringLiteral("PROVEEDOR"));
}

TEST_F(OperationHeaderScreenTest, DeletionsAskToConfirmAndEndInListMode) {
    // Two service headers for the taxpayer plus one item; the first row is selected when the
    // screen opens.
    storeHeader(QStringLiteral("67"), QStringLiteral("00000000000000000001"), kTaxpayer);
    storeHeader(QStringLiteral("67"), QStringLiteral("00000000000000000002"), kTaxpayer);
    storeItem(QStringLiteral("67"), QStringLiteral("0000"), QStringLiteral("00000000000000000001"),
              kTaxpayer);
    auto screen = open<FrmServCab>();
    ASSERT_EQ(screen->list()->rowCount(), 2);
    EXPECT_EQ(childOf<QLineEdit>(*screen, "txtNroDeposito")->text(), QStringLiteral("00000000000000000001"));

    // Each queued answer is used by the next confirmation box, so it is queued before the click
    // that asks.
    messages.answers.enqueue(Messages::Answer::No);
    QTest::mouseClick(button(*screen, "btnTodos"), Qt::LeftButton);
    EXPECT_EQ(messages.lastCaption(), QStringLiteral("CONFIRMAR"));
    EXPECT_EQ(messages.lastText(),
              QStringLiteral("¿Confirma la eliminación de todos los comprobantes del rubro?"));
    EXPECT_EQ(screen->list()->rowCount(), 2);

    messages.answers.enqueue(Messages::Answer::Yes);
    // Yes on Eliminar deletes the selected row and leaves the item table empty, then returns to
    // List mode with the focus on the grid.
    QTest::mouseClick(button(*screen, "BtnEliminar"), Qt::LeftButton);
    EXPECT_EQ(messages.lastText(), QStringLiteral("¿Confirma la eliminación de los datos ?"));
    EXPECT_EQ(screen->mode(), OperationHeaderScreen::Mode::List);
    EXPECT_EQ(screen->list()->rowCount(), 1);
    EXPECT_EQ(count(QStringLiteral("Rubro7Det")), 0);
    EXPECT_EQ(focused(), QStringLiteral("grdDatos"));
}

// While a deletion is asked about, "Det" stays as it was; afterwards the list decides it, as it does every
// other button.
TEST_F(OperationHeaderScreenTest, DeletionsLeaveDetAsItWasUntilTheListDecides) {
    const QString fullBar =
        QStringLiteral("BtnAgregar BtnEliminar btnTodos btnImportar btnDetallar BtnSalir");
    const QString emptyBar = QStringLiteral("BtnAgregar btnImportar BtnSalir");
    struct Case {
        const char* name;
        int stored;
        const char* pressed;
        Messages::Answer answer;
        QString whileAsked;
        QString after;
    };
    // While the box is up, only the pressed button (disabled) and btnDetallar are visible;
    // afterwards the bar depends on whether any rows remain.
    const Case cases[] = {
        {"one declined", 2, "BtnEliminar", Messages::Answer::No,
         QStringLiteral("BtnEliminar(off) btnDetallar"), fullBar},
        {"one of two deleted", 2, "BtnEliminar", Messages::Answer::Yes,
         QStringLiteral("BtnEliminar(off) btnDetallar"), fullBar},
        {"the last one deleted", 1, "BtnEliminar", Messages::Answer::Yes,
         QStringLiteral("BtnEliminar(off) btnDetallar"), emptyBar},
        {"all declined", 2, "btnTodos", Messages::Answer::No, QStringLiteral("btnTodos(off) btnDetallar"),
         fullBar},
        {"all deleted", 2, "btnTodos", Messages::Answer::Yes, QStringLiteral("btnTodos(off) btnDetallar"),
         emptyBar},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty header table and a fresh screen, so one case's deletions
        // do not carry over.
        ASSERT_TRUE(db->run(QStringLiteral("DELETE FROM Rubro7Cab")));
        for (int n = 1; n <= c.stored; ++n)
            storeHeader(QStringLiteral("67"), QString::number(n).rightJustified(20, QLatin1Char('0')),
                        kTaxpayer);
        auto screen = open<FrmServCab>();
        ASSERT_EQ(buttonBar(*screen), fullBar);
        QString whileAsked;
        // Runs while the box is shown, the only moment the bar can be read in the middle of a
        // confirmation.
        messages.whileShown = [&](const Messages::Box&) {
            whileAsked = buttonBar(*screen);
            if (const QString pictures = qEnvironmentVariable("LEY_SCREENSHOTS"); !pictures.isEmpty())
                screen->grab().save(QDir(pictures).filePath(QStringLiteral("FrmServCab-eliminando.png")));
        };
        messages.answers.enqueue(c.answer);
        QTest::mouseClick(button(*screen, c.pressed), Qt::LeftButton);
        // Cleared before screen is destroyed at the end of the iteration, since the lambda holds a
        // reference to it.
        messages.whileShown = {};
        EXPECT_EQ(whileAsked, c.whileAsked);
        EXPECT_EQ(buttonBar(*screen), c.after);
    }
}

TEST_F(OperationHeaderScreenTest, DetailHandsTheSelectedOperationToTheItemScreen) {
    auto screen = open<FrmRubro7Cab>();
    typeVoucher(*screen, QStringLiteral("03"), QStringLiteral("150,5"));
    QTest::mouseClick(button(*screen, "BtnSi"), Qt::LeftButton);
    ASSERT_EQ(screen->list()->rowCount(), 1) << messages.lastMessage().toStdString();
    // A 03 credit note is listed negated, -150,50, in column 5.
    EXPECT_EQ(screen->list()->index(0, 5).data().toString(), QStringLiteral("-150,50"));

    std::optional<OperationHeaderHandOver> handed;
    bool opened = false;
    OperationHeaderScreen::setItemScreenFactory([&](const OperationHeaderHandOver& operation, QWidget*) {
        handed = operation;
        return std::make_unique<QDialog>();
    });
    ScreenOpener::setHook([&](QDialog&) {
        opened = true;
        return int(QDialog::Accepted);
    });
    screen->refreshList();
    QTest::mouseClick(button(*screen, "btnDetallar"), Qt::LeftButton);
    ASSERT_TRUE(handed);
    EXPECT_TRUE(opened);
    EXPECT_EQ(handed->pTdd, QStringLiteral("03"));
    // The number handed over is the point of sale 0001 joined to the eight-digit 00000123, and the
    // amount keeps its negative sign.
    EXPECT_EQ(handed->pNdd, QStringLiteral("000100000123"));
    EXPECT_EQ(handed->pCuit, kSupplier);
    EXPECT_EQ(handed->pTNG, QStringLiteral("-150,50"));
    EXPECT_GT(screen->width(), 1);  // put back as it was
}

// Typed fast: a code, Tab or Enter, the date. The code chose the type, so the key goes on to the date and the
// date's digits never reach the type list; without a chosen type, Tab goes to the list to choose one there.
TEST_F(OperationHeaderScreenTest, TabAfterATypeCodeGoesOnToTheDate) {
    struct Case {
        const char* code;
        Qt::Key moving;
        const char* focusAfterTab;
        const char* type;
    };
    // With a chosen type, Tab and Return both pass the list by and land on the date, and the
    // date's digits must leave the type at 01; with no code the focus goes to the list and the
    // type stays empty.
    const Case cases[] = {
        {"01", Qt::Key_Tab, "dteFechaComprobante", "01-FACTURAS A"},
        {"01", Qt::Key_Return, "dteFechaComprobante", "01-FACTURAS A"},
        {"", Qt::Key_Tab, "cmbTipoComprobante", ""},
    };
    for (const Case& c : cases) {
        auto screen = open<FrmRubro7Cab>();
        QTest::mouseClick(button(*screen, "BtnAgregar"), Qt::LeftButton);
        QWidget* code = childOf<QWidget>(*screen, "txtTcom");
        code->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(code, QString::fromLatin1(c.code));
        QTest::keyClick(QApplication::focusWidget(), c.moving);
        EXPECT_EQ(focused(), QString::fromLatin1(c.focusAfterTab)) << c.code << " " << c.moving;
        // Date digits are typed only when a code chose the type, since otherwise the focus is on
        // the list.
        if (*c.code)
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("10022024"));
        EXPECT_EQ(childOf<QComboBox>(*screen, "cmbTipoComprobante")->currentText(),
                  QString::fromLatin1(c.type))
            << c.code;
    }
}

// The item screen opens centred on the operation screen that owns it, wherever that stands.
TEST_F(OperationHeaderScreenTest, TheItemScreenOpensCentredOnItsOwner) {
    storeHeader(QStringLiteral("67"), QStringLiteral("00000000000000000045"));
    auto screen = open<FrmServCab>();
    // The factory parents a 500 by 300 dialog to the owner, and the hook records where that dialog
    // would open.
    OperationHeaderScreen::setItemScreenFactory([](const OperationHeaderHandOver&, QWidget* owner) {
        auto items = std::make_unique<QDialog>(owner);
        items->resize(500, 300);
        return items;
    });
    QPoint opened;
    ScreenOpener::setHook([&](QDialog& dialog) {
        opened = dialog.geometry().center();
        return int(QDialog::Accepted);
    });
    // Two places far apart, so a dialog fixed at one spot would miss one of them; within 40 pixels
    // of the owner's frame centre, summed over both axes, counts as centred.
    for (const QPoint& place : {QPoint(40, 30), QPoint(700, 350)}) {
        screen->move(place);
        QApplication::processEvents();
        const QPoint owner = screen->frameGeometry().center();
        QTest::mouseClick(button(*screen, "btnDetallar"), Qt::LeftButton);
        EXPECT_LE((opened - owner).manhattanLength(), 40)
            << "owner centred at " << owner.x() << "," << owner.y() << "; items at " << opened.x() << ","
            << opened.y();
    }
}

TEST_F(OperationHeaderScreenTest, ClosingTheItemScreenGivesTheKeyboardBackToItsOwner) {
    storeHeader(QStringLiteral("67"), QStringLiteral("00000000000000000045"));
    auto screen = open<FrmServCab>();
    OperationHeaderScreen::setItemScreenFactory(
        [](const OperationHeaderHandOver&, QWidget* owner) { return std::make_unique<QDialog>(owner); });
    // As a window manager may do when the item screen closes: the keyboard goes to some other window.
    QWidget elsewhere;
    // Shows the item dialog, hides it and activates another window, so the owner must take the
    // keyboard back by itself once the hook returns.
    ScreenOpener::setHook([&elsewhere](QDialog& dialog) {
        dialog.show();
        dialog.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
        dialog.hide();
        elsewhere.show();
        elsewhere.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
        return int(QDialog::Accepted);
    });
    QTest::mouseClick(button(*screen, "btnDetallar"), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitForWindowActive(screen.get()));
    EXPECT_EQ(QApplication::activeWindow(), screen.get());
}

TEST_F(OperationHeaderScreenTest, DetailOpensTheKindsItemScreenByDefault) {
    // A stored dispatch header and no factory set: Detallar builds the kind's own item screen,
    // FrmDespaDet, which must already be open when the hook sees it.
    storeHeader(QStringLiteral("66"), QStringLiteral("08073IC05001234P"), 50000000016.0);
    auto screen = open<FrmDespaCab>();
    QString opened;
    bool ready = false;
    ScreenOpener::setHook([&](QDialog& dialog) {
        opened = dialog.objectName();
        auto* items = qobject_cast<OperationItemScreen*>(&dialog);
        ready = items && items->isOpen();
        return int(QDialog::Accepted);
    });
    QTest::mouseClick(button(*screen, "btnDetallar"), Qt::LeftButton);
    EXPECT_EQ(opened, QStringLiteral("FrmDespaDet"));
    EXPECT_TRUE(ready) << messages.lastMessage().toStdString();
}

TEST_F(OperationHeaderScreenTest, ImportOpensTheKindsImportWindowThenSelectsTheLastRow) {
    storeHeader(QStringLiteral("67"), QStringLiteral("00000000000000000001"), kTaxpayer);
    auto screen = open<FrmServCab>();
    QString title;
    QString kind;
    // The hook reads the import window's title and kind, then stores a second header as an import
    // would, before returning Accepted.
    ScreenOpener::setHook([&](QDialog& dialog) {
        if (auto* window = qobject_cast<FrmImportacion*>(&dialog)) {
            title = window->cTitulo;
            kind = window->cTpro;
        }
        storeHeader(QStringLiteral("67"), QStringLiteral("00000000000000000002"), kTaxpayer);  // imported
        return int(QDialog::Accepted);
    });
    QTest::mouseClick(button(*screen, "btnImportar"), Qt::LeftButton);
    EXPECT_EQ(title, QStringLiteral("Importación de Servicios vinculados al proyecto"));
    EXPECT_EQ(kind, QStringLiteral("72"));
    EXPECT_EQ(screen->mode(), OperationHeaderScreen::Mode::List);
    // After the import the list is reread and its last row, the new one, is selected and shown.
    EXPECT_EQ(screen->grid()->currentIndex().row(), 1);
    EXPECT_EQ(childOf<QLineEdit>(*screen, "txtNroDeposito")->text(), QStringLiteral("00000000000000000002"));
    EXPECT_EQ(focused(), QStringLiteral("grdDatos"));
}

// Typed from the keyboard alone: Enter goes from field to field as Tab does and, on the last field, accepts.
// No key is taken for a refused one, so the amount arrives whole.
TEST_F(OperationHeaderScreenTest, EnterTakesAVoucherFromFieldToFieldAndStoresItWhole) {
    auto screen = open<FrmRubro7Cab>();
    // Return on the grid moves to the buttons, and Return on Agregar starts adding with the focus
    // on the type code.
    QTest::keyClick(screen->grid(), Qt::Key_Return);  // the list moves on to the buttons
    EXPECT_EQ(focused(), QStringLiteral("BtnAgregar"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_EQ(focused(), QStringLiteral("txtTcom"));
    const std::pair<const char*, QString> typed[] = {
        {"txtTcom", QStringLiteral("1")},  // the code chose the type: the list is passed by
        {"dteFechaComprobante", QStringLiteral("10032020")},
        {"dblPtoVenta", QStringLiteral("3")},
        {"dblNroComprobante", QStringLiteral("12345")},
        {"dblCuitEmisor", kSupplier},
        {"txtDenoEmisor", QStringLiteral("Acme")},
        {"dblImpNetoTotal", QStringLiteral("150000")},
    };
    // Each field takes its text and then Return, which must move the focus as Tab would; the name
    // check before typing fails if any Return went elsewhere. Return on the amount, the last
    // field, accepts.
    for (const auto& [name, text] : typed) {
        ASSERT_EQ(focused(), QString::fromLatin1(name)) << messages.lastMessage().toStdString();
        QTest::keyClicks(QApplication::focusWidget(), text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    EXPECT_TRUE(messages.boxes.isEmpty()) << messages.lastMessage().toStdString();
    ASSERT_EQ(screen->list()->rowCount(), 1);
    // No keystroke was lost, so the amount has all six digits, and 12345 is stored padded to
    // eight.
    EXPECT_EQ(screen->list()->header(0).ImpNetototal, 150000.0);
    EXPECT_EQ(screen->list()->header(0).NroComprobante, QStringLiteral("00012345"));
    EXPECT_EQ(screen->mode(), OperationHeaderScreen::Mode::List);
}

// A value the box refuses when it is left keeps the focus; an issuer CUIT the box refuses is never stored.
TEST_F(OperationHeaderScreenTest, ARefusedCuitOrDateKeepsTheFocusAndIsNotStored) {
    const QString refused = QStringLiteral("30500010913");  // a wrong check digit
    // The same refusals are checked on the voucher screen and on the dispatch screen.
    for (const bool dispatch : {false, true}) {
        SCOPED_TRACE(dispatch ? "dispatch" : "voucher");
        messages.boxes.clear();
        std::unique_ptr<OperationHeaderScreen> screen;
        if (dispatch)
            screen = open<FrmDespaCab>();
        else
            screen = open<FrmRubro7Cab>();
        QTest::mouseClick(button(*screen, "BtnAgregar"), Qt::LeftButton);
        auto* date = childOf<DateBox>(*screen, "dteFechaComprobante");
        auto leaveWith = [&](QWidget& field, const QString& text) {
            field.setFocus(Qt::TabFocusReason);
            QTest::keyClicks(&field, text);
            QTest::keyClick(&field, Qt::Key_Tab);
        };
        // 31/02/2020 is refused on leaving, with a message, and the focus stays on the date; a
        // valid date is then set directly so that only the CUIT is left wrong.
        leaveWith(*date, QStringLiteral("31022020"));
        EXPECT_EQ(messages.lastText(), QStringLiteral("La fecha ingresada es inválida."));
        EXPECT_EQ(focused(), QStringLiteral("dteFechaComprobante"));
        date->setValue(QStringLiteral("10/03/2020"));
        leaveWith(*childOf<CuitBox>(*screen, "dblCuitEmisor"), refused);
        EXPECT_EQ(messages.lastText(), QStringLiteral("CUIT INVALIDA"));
        EXPECT_EQ(focused(), QStringLiteral("dblCuitEmisor"));

        if (dispatch) {
            // The remaining fields are filled by setText with values each kind accepts, so the
            // CUIT is the only reason left to refuse.
            for (const auto& [name, text] :
                 {std::pair{"txtPEAnio", "08"}, std::pair{"txtPEAduana", "073"}, std::pair{"txtPETD", "IC05"},
                  std::pair{"txtPENPE", "001234"}, std::pair{"txtPEDV", "P"}})
                childOf<QLineEdit>(*screen, name)->setText(QString::fromLatin1(text));
        } else {
            childOf<QLineEdit>(*screen, "txtTcom")->setText(QStringLiteral("01"));
            childOf<QLineEdit>(*screen, "dblPtoVenta")->setText(QStringLiteral("0001"));
            childOf<QLineEdit>(*screen, "dblNroComprobante")->setText(QStringLiteral("00000123"));
        }
        childOf<QLineEdit>(*screen, "txtDenoEmisor")->setText(QStringLiteral("ACME"));
        childOf<QLineEdit>(*screen, "dblImpNetoTotal")->setText(QStringLiteral("100,00"));
        // Aceptar repeats the CUIT refusal as an ERROR box, keeps Adding mode and stores nothing.
        QTest::mouseClick(button(*screen, "BtnSi"), Qt::LeftButton);
        EXPECT_EQ(messages.lastCaption(), QStringLiteral("ERROR")) << "the refusal of Aceptar";
        EXPECT_EQ(messages.lastMessage(), QStringLiteral("CUIT INVALIDA"));
        EXPECT_EQ(focused(), QStringLiteral("dblCuitEmisor"));
        EXPECT_EQ(screen->mode(), OperationHeaderScreen::Mode::Adding);
        EXPECT_EQ(count(QStringLiteral("Rubro7Cab")), 0);
    }
}
