/*
 * Tests the operation item screen by driving its real widgets. The fixture creates a record in
 * SetUp and opens the screen for a voucher, a dispatch or a deposit. Tests then focus, type into
 * and click children found by object name. They check the screen's mode, which widget has focus,
 * the boxes captured by RecordingMessages and the rows counted in Rubro7Det. A screen must be
 * opened before any field helper is used, and TearDown clears the static ScreenOpener hook after
 * each test.
 */
#include "operations/OperationItemService.h"
#include "operations/ui/OperationItemScreen.h"
#include "shell/ui/ScreenOpener.h"
#include "storage/Database.h"
#include "support/ActiveApplication.h"
#include "support/ChildOf.h"
#include "support/FieldWidthCheck.h"
#include "support/RecordingMessages.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "OperationItemTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

namespace {

// CUIT for every voucher opening; the list test expects the label to show it as 30-50001091-2.
const QString kVoucherCuit = QStringLiteral("30500010912");

// Fixture shared by every test. It owns the recorded messages and the open screen, and its helpers
// find widgets by object name.
class OperationItemScreenTest : public ::testing::Test, protected ActiveApplication {
  protected:
    void SetUp() override {
        // An ASSERT in SetUp stops the test before its body runs, so no test runs against a record
        // that failed to be created.
        ASSERT_TRUE(create(
            {.nroExpediente = "S0100000122024", .rgMEP = "00122024", .header = {.TipoInversion = "A"}}));
        // The figures as a system with the decimal point shows them.
        context.SeparadorDecimal = QLatin1Char('.');
        context.SeparadorMiles = QLatin1Char(',');
    }

    // The hook is process-wide, so clearing it keeps a hook installed by one test from catching
    // dialogs opened by the next.
    void TearDown() override { ScreenOpener::setHook({}); }

    void open(const QString& pTdd, const QString& pNdd, const QString& pCuit, const QString& pTNG) {
        // Assigning to the unique_ptr destroys any screen already open, so one test can open
        // several screens in turn.
        screen = OperationItemScreen::create(pTdd, pNdd, pCuit, pTNG, context, messages, folder.path(),
                                             folder.settings());
        ASSERT_TRUE(screen->isOpen()) << screen->openingError().toStdString();
        // Showing and activating the window, then processing events, makes focus changes real;
        // focused() reads QApplication::focusWidget, which reports only for the active window.
        screen->show();
        screen->activateWindow();
        QApplication::setActiveWindow(screen.get());
        QApplication::processEvents();
    }
    // Default total 1000.00 is large enough for a single 100 item.
    void openVoucher(const QString& total = QStringLiteral("1000.00")) {
        open(QStringLiteral("01"), QStringLiteral("000100001234"), kVoucherCuit, total);
    }
    void openDispatch() {
        open(QStringLiteral("66"), QStringLiteral("08073IC05001234P"), QStringLiteral("55000002206"),
             QStringLiteral("1000.00"));
    }
    // A deposit uses the informant's own CUIT, taken from the context and written as plain digits
    // through qint64.
    void openDeposit() {
        open(QStringLiteral("67"), QStringLiteral("00000000000000000045"),
             QString::number(qint64(context.CuitInformante)), QStringLiteral("1000.00"));
    }

    QLineEdit* line(const char* name) const { return childOf<QLineEdit>(*screen, name); }
    QComboBox* list(const char* name) const { return childOf<QComboBox>(*screen, name); }
    QPushButton* button(const char* name) const { return childOf<QPushButton>(*screen, name); }
    // Pending events are processed first so a focus move queued by the last keystroke is seen. An
    // empty name means nothing has focus.
    QString focused() const {
        QApplication::processEvents();
        QWidget* widget = QApplication::focusWidget();
        return widget ? widget->objectName() : QString();
    }
    // Focusing the button first makes the field being left lose focus, so its leave checks run
    // before the button's action.
    void click(const char* name) {
        QPushButton* b = button(name);
        b->setFocus(Qt::MouseFocusReason);  // leaving the field, as a mouse click does
        b->click();
        QApplication::processEvents();
    }
    // Tab focus followed by selecting all makes the typed text replace what the field holds rather
    // than append to it.
    void type(const char* name, const QString& text) {
        QLineEdit* field = line(name);
        field->setFocus(Qt::TabFocusReason);
        field->selectAll();
        // Qt Test types ASCII keys only; other letters are inserted as typed text.
        for (QChar c : text) {
            if (c.unicode() < 128)
                QTest::keyClicks(field, QString(c));
            else
                field->insert(QString(c));
        }
    }
    // The voucher's fields, complete and accepted by every rule.
    void fillVoucher(const QString& descripcion) {
        // Index 0 picks the first entry of each list. The rates and years are chosen to pass every
        // check: 10 years at the 10 % rate without benefit gives 10 x 10 = 100.
        list("cmbIdentificacion")->setCurrentIndex(0);
        type("txtDescripcion", descripcion);
        list("CmbPais")->setCurrentIndex(0);
        type("dblImportes(1)", QStringLiteral("100"));
        type("dblPorcentaje(0)", QStringLiteral("10"));
        type("dblPorcentaje(1)", QStringLiteral("20"));
        type("dblAnios(0)", QStringLiteral("10"));
    }
    // A button that is visible but disabled, such as BtnAgregar while adding, does not count as
    // shown.
    bool shown(const char* name) const { return button(name)->isVisible() && button(name)->isEnabled(); }
    // Counts stored rows straight from the table, independent of what the grid displays.
    qint64 storedItems() { return db->scalar(QStringLiteral("SELECT count(*) FROM Rubro7Det")).toLongLong(); }

    // Records every box shown and answers questions from its queue of answers.
    RecordingMessages messages;
    std::unique_ptr<OperationItemScreen> screen;
};

}  // namespace

// Opening the dispatch screen replaces the voucher screen, so each layout is checked on its own.
TEST_F(OperationItemScreenTest, EveryFieldShowsItsLongestValue) {
    openVoucher();
    expectFieldsHoldTheirLongestValues(*screen);
    openDispatch();
    expectFieldsHoldTheirLongestValues(*screen);
}

// Each opener rebuilds the screen inside the check's factory, and the lambda returns the screen it
// just opened.
TEST_F(OperationItemScreenTest, EveryButtonCanBeReachedOnASmallDisplay) {
    for (const auto& opener :
         {std::function<void()>([this] { openVoucher(); }), std::function<void()>([this] { openDispatch(); }),
          std::function<void()>([this] { openDeposit(); })})
        ScreenCheck::expectEveryButtonReachableOnASmallDisplay([&]() -> QWidget& {
            opener();
            return *screen;
        });
}

// Builds FrmDetCpte directly. The hook takes the place of running the dialog: it records that the
// dialog was reached and returns Accepted without showing anything.
TEST_F(OperationItemScreenTest, UnknownVoucherTypeShowsAnErrorAndClosesOnlyTheItemScreen) {
    bool opened = false;
    ScreenOpener::setHook([&](QDialog&) {
        opened = true;
        return int(QDialog::Accepted);
    });
    FrmDetCpte items(QStringLiteral("42"), QStringLiteral("000100001234"), kVoucherCuit,
                     QStringLiteral("10.00"), context, messages, folder.path(), folder.settings());
    // For type "42", Inicializo returns Rejected before the dialog is run, and it shows exactly
    // one critical box quoting the type.
    EXPECT_EQ(items.Inicializo(), int(QDialog::Rejected));
    EXPECT_FALSE(opened);
    ASSERT_EQ(messages.boxes.size(), 1);
    EXPECT_EQ(messages.boxes.first().icon, Messages::Icon::Critical);
    EXPECT_TRUE(messages.lastMessage().contains(QStringLiteral("\"42\"")))
        << messages.lastMessage().toStdString();

    // A known type opens as usual.
    FrmDetCpte known(QStringLiteral("01"), QStringLiteral("000100001234"), kVoucherCuit,
                     QStringLiteral("10.00"), context, messages, folder.path(), folder.settings());
    // A known type reaches the hook, whose Accepted becomes Inicializo's result.
    EXPECT_EQ(known.Inicializo(), int(QDialog::Accepted));
    EXPECT_TRUE(opened);
}

// Walks one item through the list, adding, modifying and deleting states.
TEST_F(OperationItemScreenTest, ListAddingAndModifyingStates) {
    openVoucher();
    EXPECT_EQ(screen->objectName(), QStringLiteral("FrmDetCpte"));
    EXPECT_EQ(screen->property("helpPage").toString(), QStringLiteral("FrmDetCpte.html"));
    // The voucher number 000100001234 is split into point of sale and number as 0001-00001234.
    EXPECT_EQ(childOf<QLabel>(*screen, "lblOperacion")->text(),
              QStringLiteral("Cuit: 30-50001091-2 - Tipo: [01] - Nro. Cpte.: 0001-00001234"));
    EXPECT_EQ(childOf<QGroupBox>(*screen, "fraDatos")->title(),
              QStringLiteral("Tipo y Nro. Cpte  / Cuit 0001-00001234 (30500010912)"));
    EXPECT_TRUE(shown("BtnAgregar") && shown("BtnSalir"));
    EXPECT_FALSE(button("BtnModificar")->isVisible() || button("BtnEliminar")->isVisible() ||
                 button("btnTodos")->isVisible() || button("BtnSi")->isVisible());
    // In list mode the data frame is disabled, so fields cannot be edited without choosing Agregar
    // or Modificar.
    EXPECT_FALSE(childOf<QGroupBox>(*screen, "fraDatos")->isEnabled());

    // While adding, Agregar stays visible but disabled, Salir hides and the grid is locked.
    click("BtnAgregar");
    EXPECT_EQ(screen->mode(), OperationItemScreen::Mode::Adding);
    EXPECT_TRUE(button("BtnAgregar")->isVisible());
    EXPECT_FALSE(button("BtnAgregar")->isEnabled());
    EXPECT_TRUE(shown("BtnSi") && shown("BtnNo"));
    EXPECT_FALSE(button("BtnSalir")->isVisible());
    EXPECT_FALSE(screen->grid()->isEnabled());
    EXPECT_EQ(focused(), QStringLiteral("cmbIdentificacion"));

    fillVoucher(QStringLiteral("Caño"));
    // With a type A header the years follow from the rate with benefit: 100 / 20 = 5, and the
    // field cannot be edited.
    EXPECT_EQ(line("dblAnios(1)")->text(), QStringLiteral("5")) << "years from the rate with benefit";
    EXPECT_TRUE(line("dblAnios(1)")->isReadOnly());
    click("BtnSi");
    EXPECT_EQ(storedItems(), 1) << messages.lastMessage().toStdString();
    EXPECT_EQ(screen->mode(), OperationItemScreen::Mode::List);
    EXPECT_TRUE(shown("BtnModificar") && shown("BtnEliminar") && shown("btnTodos"));
    EXPECT_EQ(focused(), QStringLiteral("grdDetalle"));
    // The stored description is upper-cased with Ñ turned into N, while the form before saving
    // shows CAÑO.
    EXPECT_EQ(line("txtDescripcion")->text(), QStringLiteral("CANO")) << "the selected row is copied";

    click("BtnModificar");
    EXPECT_EQ(screen->mode(), OperationItemScreen::Mode::Modifying);
    EXPECT_FALSE(button("BtnModificar")->isEnabled());
    EXPECT_TRUE(button("BtnModificar")->isVisible());
    // The stored 100 comes back with two decimals.
    EXPECT_EQ(line("dblImportes(1)")->text(), QStringLiteral("100.00"));
    type("dblImportes(1)", QStringLiteral("250"));
    // Quota 0 is the amount times the rate without benefit: 250 x 10 % = 25.00.
    EXPECT_EQ(line("dblCuota(0)")->text(), QStringLiteral("25.00"));
    click("BtnSi");
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT ImporteNeto FROM Rubro7Det")).toDouble(), 250.0);
    // Benefit = (rate with benefit − rate without) x amount x 0.35 x years / 100 = 10 x 250 x 0.35
    // x 5 / 100 = 43.75.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT BeneficioSoli FROM Rubro7Det")).toDouble(),
              (20.0 - 10.0) * 250 * 0.35 * 5 / 100);

    // The answer is queued before the click so the confirmation question is answered without a
    // real box.
    messages.answers.enqueue(Messages::Answer::Yes);
    click("BtnEliminar");
    EXPECT_EQ(messages.lastCaption(), QStringLiteral("CONFIRMAR"));
    EXPECT_EQ(messages.lastText(), QStringLiteral("¿Confirma la eliminación de los datos ?"));
    EXPECT_EQ(storedItems(), 0);
    // Once the only row is deleted the list is empty and Eliminar hides.
    EXPECT_FALSE(button("BtnEliminar")->isVisible());
}

// The checks run in order, country, then Mercosur code, then years rule, and each refusal leaves
// the entry in place.
TEST_F(OperationItemScreenTest, ARefusedItemKeepsItsValuesAndFocusesTheField) {
    openVoucher();
    click("BtnAgregar");
    fillVoucher(QStringLiteral("Caño"));
    // Index -1 clears the country selection.
    list("CmbPais")->setCurrentIndex(-1);
    // setText bypasses any key filtering, so an invalid code reaches the save check.
    line("txtPEAnio")->setText(QStringLiteral("84a"));
    click("BtnSi");
    EXPECT_EQ(messages.lastMessage(), QStringLiteral("Debe indicar el País de origen."));
    EXPECT_EQ(focused(), QStringLiteral("CmbPais"));
    EXPECT_EQ(screen->mode(), OperationItemScreen::Mode::Adding);
    // The form still shows the typed text upper-cased with its Ñ.
    EXPECT_EQ(line("txtDescripcion")->text(), QStringLiteral("CAÑO"));

    list("CmbPais")->setCurrentIndex(0);
    click("BtnSi");
    EXPECT_EQ(messages.lastMessage(), QStringLiteral("El Nomenclador Común del Mercosur es inválido."));
    EXPECT_EQ(focused(), QStringLiteral("txtPEAnio"));

    // The Mercosur blocks move on by themselves when full.
    type("txtPEAnio", QStringLiteral("8471"));
    EXPECT_EQ(focused(), QStringLiteral("txtPEAduana"));
    // One digit is typed, then focus leaves, and the customs block is padded to two digits, 03.
    QTest::keyClicks(line("txtPEAduana"), QStringLiteral("3"));
    line("txtPETD")->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(line("txtPEAduana")->text(), QStringLiteral("03"));
    // 3 years at the 10 % rate gives 30, not 100, so the years rule refuses the save.
    type("dblAnios(0)", QStringLiteral("3"));
    click("BtnSi");
    EXPECT_EQ(
        messages.lastMessage(),
        QStringLiteral(
            "La vida útil del bien en años por el % de Amortizacion sin beneficio solicitado debe ser 100."));
    EXPECT_EQ(focused(), QStringLiteral("dblAnios(0)"));
    EXPECT_EQ(storedItems(), 0);
}

// A storage failure is told once, with the database's text, and keeps the typed item for another try.
TEST_F(OperationItemScreenTest, AStorageFailureIsToldOnceAndKeepsTheEntry) {
    openVoucher();
    // The trigger aborts every insert into Rubro7Det with the text "disco lleno", making the save
    // fail inside the database.
    ASSERT_TRUE(
        db->exec(QStringLiteral("CREATE TRIGGER sin_items BEFORE INSERT ON Rubro7Det BEGIN "
                                "SELECT RAISE(ABORT, 'disco lleno'); END")));
    click("BtnAgregar");
    fillVoucher(QStringLiteral("Torno"));
    // Clearing earlier boxes makes the count below measure only what the failed save showed.
    messages.boxes.clear();
    click("BtnSi");
    ASSERT_EQ(messages.boxes.size(), 1);
    EXPECT_TRUE(messages.lastMessage().contains(QStringLiteral("disco lleno")))
        << messages.lastMessage().toStdString();
    // The failure leaves the screen in adding mode with the typed values, ready for another try.
    EXPECT_EQ(screen->mode(), OperationItemScreen::Mode::Adding);
    EXPECT_EQ(line("txtDescripcion")->text(), QStringLiteral("TORNO"));
    EXPECT_EQ(storedItems(), 0);
}

TEST_F(OperationItemScreenTest, TariffPositionBlocksAdvanceByThemselves) {
    openDispatch();
    EXPECT_EQ(screen->objectName(), QStringLiteral("FrmDespaDet"));
    click("BtnAgregar");
    EXPECT_EQ(focused(), QStringLiteral("txtPosAra1"));
    // Each pair is the text typed into whatever has focus and the field that must take focus next,
    // so a wrong jump also shows up at the next step.
    const std::pair<const char*, const char*> steps[] = {{"8471", "txtPosAra3"},
                                                         {"30", "txtPosAra4"},
                                                         {"12", "txtPosAra5"},
                                                         {"000", "txtPosAra6"},
                                                         {"b", "txtItem"}};
    for (const auto& [text, next] : steps) {
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(text));
        EXPECT_EQ(focused(), QString::fromLatin1(next)) << text;
    }
    // The letter typed into the last block is kept upper-cased.
    EXPECT_EQ(line("txtPosAra6")->text(), QStringLiteral("B"));
    QTest::keyClicks(line("txtItem"), QStringLiteral("7"));
    list("cmbIdentificacion")->setFocus(Qt::TabFocusReason);
    // Leaving the item field pads it to four digits, so 7 becomes 0007.
    EXPECT_EQ(line("txtItem")->text(), QStringLiteral("0007"));
    // A letter in the numeric item field is refused with a message.
    QTest::keyClicks(line("txtItem"), QStringLiteral("x"));
    EXPECT_EQ(messages.lastText(), QStringLiteral("Este campo permite únicamente el ingreso de números."));
}

TEST_F(OperationItemScreenTest, LeavingARateRecomputesOrRefusesIt) {
    openDispatch();
    click("BtnAgregar");
    // Rate 25 is left with no net amount, so focus goes back to the amount. The years are still
    // derived: 100 / 25 = 4.
    type("dblPorcentaje(1)", QStringLiteral("25"));
    line("dblAnios(0)")->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(messages.lastMessage(), QStringLiteral("Debe ingresar el Importe neto gravado sin IVA."));
    EXPECT_EQ(focused(), QStringLiteral("dblImportes(1)"));
    EXPECT_EQ(line("dblAnios(1)")->text(), QStringLiteral("4"));

    // No select-all is needed because focus already sits in the empty amount field.
    QTest::keyClicks(line("dblImportes(1)"), QStringLiteral("1000"));
    type("dblPorcentaje(0)", QStringLiteral("10"));
    line("dblAnios(0)")->setFocus(Qt::TabFocusReason);
    // Leaving reformats 10 as 10.00 and recomputes: 1000 x 10 % = 100, 1000 x 25 % = 250, and (25
    // − 10) x 1000 x 0.35 x 4 / 100 = 210.
    EXPECT_EQ(line("dblPorcentaje(0)")->text(), QStringLiteral("10.00"));
    EXPECT_EQ(line("dblCuota(0)")->text(), QStringLiteral("100.00"));
    EXPECT_EQ(line("dblCuota(1)")->text(), QStringLiteral("250.00"));
    EXPECT_EQ(line("dblImportes(0)")->text(), QStringLiteral("210.00"));

    // Counting boxes first proves the invalid rate produces exactly one message.
    const int before = int(messages.boxes.size());
    type("dblPorcentaje(1)", QStringLiteral("101"));
    line("dblAnios(0)")->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(int(messages.boxes.size()), before + 1);
    EXPECT_EQ(messages.lastMessage(), QStringLiteral("% Inválido."));
    EXPECT_EQ(focused(), QStringLiteral("dblPorcentaje(1)"));
}

// Type B lets the user type the years and drops the "(De" hint labels.
TEST_F(OperationItemScreenTest, TypeBTypesItsYears) {
    context.TipoInversionActivo = QStringLiteral("B");
    openVoucher();
    EXPECT_FALSE(line("dblAnios(1)")->isReadOnly());
    for (QLabel* label : screen->findChildren<QLabel*>())
        EXPECT_FALSE(label->text().startsWith(QStringLiteral("(De"))) << label->text().toStdString();
    click("BtnAgregar");
    fillVoucher(QStringLiteral("Obra"));
    type("dblPorcentaje(1)", QStringLiteral("33.33"));
    type("dblAnios(1)", QStringLiteral("3"));
    // 23.33 x 100 x 0.35 x 3 / 100 = 24.4965, shown with four decimals rather than rounded to two.
    EXPECT_EQ(line("dblImportes(0)")->text(), QStringLiteral("24.4965"))
        << "(33.33 - 10) x 100 x 0.35 x 3 / 100";
    click("BtnSi");
    EXPECT_EQ(storedItems(), 1) << messages.lastMessage().toStdString();
}

TEST_F(OperationItemScreenTest, LeavingChecksTheItemsAgainstTheHeaderTotal) {
    openVoucher(QStringLiteral("-150.00"));  // a subtracting voucher's total arrives negative
    // With no items the screen closes silently as Accepted, even for a negative total.
    click("BtnSalir");
    EXPECT_TRUE(messages.boxes.isEmpty()) << "no items: closes silently";
    EXPECT_EQ(screen->result(), int(QDialog::Accepted));

    // Two items of 100 make 200 against a header total of 150, so leaving is refused with the
    // totals message and the screen stays open.
    openVoucher(QStringLiteral("150.00"));
    click("BtnAgregar");
    fillVoucher(QStringLiteral("Uno"));
    click("BtnSi");
    click("BtnAgregar");
    fillVoucher(QStringLiteral("Dos"));
    click("BtnSi");
    ASSERT_EQ(storedItems(), 2);
    click("BtnSalir");
    EXPECT_TRUE(messages.lastText().startsWith(
        QStringLiteral("EL Total del Importe Neto Gravado de IVA $ 200.00\r\r")));
    EXPECT_TRUE(screen->isVisible()) << "stays open";

    messages.answers.enqueue(Messages::Answer::Yes);
    click("btnTodos");
    EXPECT_EQ(messages.lastText(),
              QStringLiteral("¿Confirma la eliminación de todos los comprobantes del rubro?"));
    EXPECT_EQ(storedItems(), 0);
}

// After adding or modifying an item the list selects that item, not the first one.
TEST_F(OperationItemScreenTest, TheStoredItemStaysSelected) {
    // The large total keeps three 100 items within the header.
    openVoucher(QStringLiteral("10000.00"));
    for (const QString& descripcion :
         {QStringLiteral("Alfa"), QStringLiteral("Beta"), QStringLiteral("Gamma")}) {
        click("BtnAgregar");
        fillVoucher(descripcion);
        click("BtnSi");
        ASSERT_EQ(screen->mode(), OperationItemScreen::Mode::List) << messages.lastMessage().toStdString();
        EXPECT_EQ(line("txtDescripcion")->text(), descripcion.toUpper());
        // After each add the current row is the last one, the item just stored.
        EXPECT_EQ(screen->grid()->currentIndex().row(), screen->grid()->model()->rowCount() - 1);
    }
    // The middle row is modified, and it must stay selected with its own description.
    screen->grid()->setCurrentIndex(screen->grid()->model()->index(1, 0));
    click("BtnModificar");
    type("dblImportes(1)", QStringLiteral("250"));
    click("BtnSi");
    EXPECT_EQ(screen->grid()->currentIndex().row(), 1);
    EXPECT_EQ(line("txtDescripcion")->text(), QStringLiteral("BETA"));
}
