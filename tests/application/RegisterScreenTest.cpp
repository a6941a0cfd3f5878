/*
 * Drives the frmSelPeriodo screen as a user would, with button clicks, key presses through QTest
 * and combo choices. It then checks the visible buttons, the flags and statuses recorded by
 * RecordingMenus, the messages recorded by the fixture, the active-application fields of the
 * shared context, and the rows stored in Cabecera. open() builds and shows the screen over the
 * fixture's context, messages, menus and reference data, and pumps events so that focus settles.
 * TearDown destroys the screen before the fixture tears down. The buttons() and menuStates()
 * helpers fold the state of several widgets or flags into one string that a single comparison can
 * check.
 */
#include "RegisterTestSupport.h"

#include "application/ui/frmSelPeriodo.h"
#include "shell/ui/DateBox.h"
#include "storage/ReferenceData.h"
#include "support/ChildOf.h"
#include "support/FieldWidthCheck.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {

class RegisterScreen : public RegisterFixture {
  protected:
    void open() {
        // The screen is given references to the fixture's context, messages, menus and reference
        // data, so these members must outlive it.
        screen = std::make_unique<frmSelPeriodo>(context, messages, menus, reference, nullptr);
        screen->show();
        // Qt only hands focus to widgets of the active window, so the screen is made active and
        // events are processed before any test checks focus.
        QApplication::setActiveWindow(screen.get());
        QApplication::processEvents();
    }
    void TearDown() override {
        // The screen is reset first so it is gone before RegisterFixture::TearDown releases the
        // objects it was built over.
        screen.reset();
        RegisterFixture::TearDown();
    }

    template <typename W>
    W* find(const char* name) {
        return childOf<W>(*screen, name);
    }
    QPushButton* button(const char* name) { return find<QPushButton>(name); }
    QLineEdit* edit(const char* name) { return find<QLineEdit>(name); }
    QTableView* grid() { return find<QTableView>("Planilla"); }

    // Agregar, Modificar, Eliminar, Aceptar, Cancelar: "V" shown and enabled, "d" shown but disabled, "-"
    // hidden.
    QString buttons() {
        // For example, while adding the result is d--VV: Agregar is disabled, Modificar and
        // Eliminar are hidden, and Aceptar and Cancelar are enabled.
        QString states;
        for (const char* name : {"BtnAgregar", "BtnModificar", "BtnBorrar", "BtnSi", "BtnNo"}) {
            QPushButton* b = button(name);
            states += !b->isVisible()  ? QLatin1Char('-')
                      : b->isEnabled() ? QLatin1Char('V')
                                       : QLatin1Char('d');
        }
        return states;
    }
    // "&Archivo", "&Solicitud", location and operations, "Generar solicitud": 1 enabled, 0 disabled.
    QString menuStates() const {
        QString states;
        // Reads the flags as RecordingMenus last recorded them. The order matches expectations
        // such as 1101, where only the operations menu is closed.
        for (bool enabled : {menus.archivo, menus.solicitud, menus.operaciones, menus.generar})
            states += enabled ? QLatin1Char('1') : QLatin1Char('0');
        return states;
    }

    void type(const char* name, const QString& text) {
        QLineEdit* field = edit(name);
        // Focus is given first so that the field's focus handling runs as it would for a user.
        // keyClicks then sends each character as a separate key event, which the digit filter sees
        // one key at a time.
        field->setFocus();
        QTest::keyClicks(field, text);
    }
    void choose(const char* name, int index) { find<QComboBox>(name)->setCurrentIndex(index); }
    // Fills every field with the valid original of the fixture, leaving each text field as a user does.
    void fillValid() {
        // The combo indexes pick the list entries, and fuel 0 gives the MarcaTC 1 that the saved
        // row shows.
        choose("cmbCombustible", 0);
        choose("CmbInversion", 0);
        choose("CmbPromovido", 1);
        type("txtNroRG", QStringLiteral("12"));
        type("txtAnioRG", QStringLiteral("2020"));
        choose("cmbSecuencia", 0);
        type("txtExp2", QStringLiteral("123"));
        type("txtExp3", QStringLiteral("2020"));
        type("txtFechaPresentacion", QStringLiteral("10032021"));
        // Moving focus to chkPyme takes it from txtFechaPresentacion, the last text field typed
        // in, so that field also goes through its leave handling before accepting.
        find<QCheckBox>("chkPyme")->setFocus();
    }
    QWidget* focused() {
        // Pending events are processed first, so that focus changes posted by the screen have
        // taken effect.
        QApplication::processEvents();
        return QApplication::focusWidget();
    }

    RecordingMenus menus;
    ReferenceData reference{folder.path(), folder.settings().databasePassword};
    std::unique_ptr<frmSelPeriodo> screen;
};

}  // namespace

TEST_F(RegisterScreen, EveryFieldShowsItsLongestValue) {
    open();
    expectFieldsHoldTheirLongestValues(*screen);
}

TEST_F(RegisterScreen, EveryButtonCanBeReachedOnASmallDisplay) {
    ScreenCheck::expectEveryButtonReachableOnASmallDisplay([this]() -> QWidget& {
        open();
        return *screen;
    });
}

TEST_F(RegisterScreen, OpensBrowsingWithItsListsAndNoApplications) {
    open();
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("Solicitudes - C.U.I.T. 20-00000000-1"));
    EXPECT_EQ(screen->property("helpPage").toString(), QStringLiteral("frmSelPeriodo.html"));
    // With no stored row, only Agregar is shown, as V----.
    EXPECT_EQ(buttons(), QStringLiteral("V----"));
    EXPECT_EQ(grid()->model()->rowCount(), 0);
    EXPECT_EQ(grid()->model()->columnCount(), 10);
    EXPECT_EQ(grid()->model()->headerData(4, Qt::Horizontal).toString(), QStringLiteral("N° Expediente"));
    EXPECT_FALSE(menus.solicitud);
    EXPECT_TRUE(menus.archivo);
    // The list has 100 entries: Original plus Rectificativa 1 to 99, matching
    // RegisterService::LlenoSecuencia.
    EXPECT_EQ(find<QComboBox>("cmbSecuencia")->count(), 100);
    EXPECT_EQ(find<QComboBox>("cmbCombustible")->itemText(0), QStringLiteral("1-Bioetanol"));
    EXPECT_FALSE(find<QComboBox>("cmbCombustible")->isEnabled());
    // The first expediente block is fixed at S01 and stays disabled, which matches the service
    // check that refuses any other first block.
    EXPECT_EQ(edit("txtExp1")->text(), QStringLiteral("S01"));
    EXPECT_FALSE(edit("txtExp1")->isEnabled());
    // These lengths match the service limits, such as the four digits of the resolution number.
    EXPECT_EQ(edit("txtNroRG")->maxLength(), 4);
    EXPECT_EQ(edit("txtExp2")->maxLength(), 7);
}

TEST_F(RegisterScreen, AddAcceptAndCancelSwitchModesAndMenus) {
    open();
    button("BtnAgregar")->click();
    EXPECT_TRUE(screen->isAdding());
    EXPECT_EQ(buttons(), QStringLiteral("d--VV"));
    EXPECT_FALSE(grid()->isEnabled());
    // Archivo and Solicitud are both closed while a new row is being entered.
    EXPECT_EQ(menuStates().left(2), QStringLiteral("00"));
    EXPECT_EQ(focused(), find<QComboBox>("cmbCombustible"));
    EXPECT_FALSE(edit("txtExp1")->isEnabled());
    EXPECT_TRUE(edit("txtExp2")->isEnabled());

    button("BtnNo")->click();
    EXPECT_FALSE(screen->isAdding());
    EXPECT_EQ(buttons(), QStringLiteral("V----"));
    EXPECT_EQ(menuStates().left(2), QStringLiteral("10"));  // nothing stored, nothing to select

    button("BtnAgregar")->click();
    fillValid();
    EXPECT_EQ(edit("txtNroRG")->text(), QStringLiteral("0012"));  // formatted on leaving
    EXPECT_EQ(edit("txtExp2")->text(), QStringLiteral("0000123"));
    // The check box's caption follows its state, switching between NO and SI.
    EXPECT_EQ(find<QCheckBox>("chkPyme")->text(), QStringLiteral("Pyme (NO)"));
    find<QCheckBox>("chkPyme")->setChecked(true);
    EXPECT_EQ(find<QCheckBox>("chkPyme")->text(), QStringLiteral("Pyme (SI)"));
    button("BtnSi")->click();
    QApplication::processEvents();

    EXPECT_TRUE(messages.boxes.isEmpty()) << messages.lastMessage().toStdString();
    EXPECT_FALSE(screen->isAdding());
    // After saving, the new row is selected, which shows Eliminar. Modificar stays hidden.
    EXPECT_EQ(buttons(), QStringLiteral("V-V--"));
    EXPECT_EQ(grid()->model()->rowCount(), 1);
    EXPECT_EQ(menuStates(), QStringLiteral("1111"));
    // The condition is built from the typed values: expediente S01, 0000123 and 2020 make
    // S0100001232020, and resolution 0012 and 2020 make RgMEP 00122020.
    EXPECT_EQ(
        context.CondicionActiva,
        QStringLiteral("CUIT = 20000000001 and NroExpediente = 'S0100001232020' and RgMEP = '00122020'"));
    // The columns are joined into one string: MarcaTC 1, MarcaPromovido S, TipoInversion A,
    // MarcaPyme S, then the expediente, RgMEP and the date 10032021, stored without separators.
    EXPECT_EQ(column(QStringLiteral("SELECT MarcaTC || MarcaPromovido || TipoInversion || MarcaPyme || "
                                    "NroExpediente || RgMEP || FechaPresentacion FROM Cabecera")),
              QStringList{QStringLiteral("1SASS010000123202000122020") + QStringLiteral("10032021")});
    ASSERT_FALSE(menus.statuses.isEmpty());
    EXPECT_TRUE(menus.statuses.last().contains(QStringLiteral("S0100001232020")));
    // The selected row is shown in the disabled fields.
    EXPECT_EQ(find<QComboBox>("cmbCombustible")->currentText(), QStringLiteral("1-Bioetanol"));
    EXPECT_FALSE(find<QComboBox>("cmbCombustible")->isEnabled());
}

TEST_F(RegisterScreen, ARefusalKeepsAddingAndFocusesTheField) {
    open();
    button("BtnAgregar")->click();
    choose("cmbCombustible", 0);
    button("BtnSi")->click();
    // Only the fuel was chosen, so the first failing check is the investment type, and focus goes
    // to that field.
    EXPECT_EQ(messages.lastMessage(), QStringLiteral("Debe indicar el Tipo de Inversión."));
    EXPECT_EQ(focused(), find<QComboBox>("CmbInversion"));
    EXPECT_TRUE(screen->isAdding());
    EXPECT_EQ(menuStates().left(2), QStringLiteral("00"));

    fillValid();
    // Of all the refusals, only a date later than today empties its field, as
    // RegisterChecks::emptiesField says. The other fields keep their typed and formatted text.
    find<DateBox>("txtFechaPresentacion")->setValue(QStringLiteral("16/06/2024"));  // tomorrow
    button("BtnSi")->click();
    EXPECT_EQ(
        messages.lastMessage(),
        QStringLiteral("La Fecha de Presentación en la Secretaría no puede ser mayor a la Fecha Actual."));
    EXPECT_EQ(focused(), find<DateBox>("txtFechaPresentacion"));
    EXPECT_TRUE(find<DateBox>("txtFechaPresentacion")->text().isEmpty());
    EXPECT_EQ(edit("txtExp2")->text(), QStringLiteral("0000123"));  // the typed values stay

    // 31/02/2024 does not exist as a date. The refusal keeps the screen adding, and after all
    // three refusals nothing has reached Cabecera.
    find<DateBox>("txtFechaPresentacion")->setValue(QStringLiteral("31/02/2024"));
    button("BtnSi")->click();
    EXPECT_EQ(messages.lastMessage(),
              QStringLiteral("La Fecha de Presentación en la Secretaría es inválida."));
    EXPECT_EQ(count(QStringLiteral("Cabecera")), 0);
}

TEST_F(RegisterScreen, DigitsOnlyFieldsRefuseOtherKeys) {
    open();
    button("BtnAgregar")->click();
    // The letter is dropped as it is typed and a message is shown, so the field keeps 12.
    type("txtExp2", QStringLiteral("1a2"));
    EXPECT_EQ(edit("txtExp2")->text(), QStringLiteral("12"));
    EXPECT_EQ(messages.lastText(), QStringLiteral("Este campo permite únicamente el ingreso de números."));
}

TEST_F(RegisterScreen, ADatabaseErrorWhileSavingStaysAddingWithTheTypedValues) {
    // An aborting BEFORE INSERT trigger makes the save fail inside the database, so the test sees
    // how the screen reports a storage failure.
    ASSERT_TRUE(db->exec(QStringLiteral(
        "CREATE TRIGGER falla BEFORE INSERT ON Cabecera BEGIN SELECT RAISE(ABORT, 'falla simulada'); END")));
    open();
    button("BtnAgregar")->click();
    fillValid();
    button("BtnSi")->click();
    EXPECT_TRUE(messages.lastMessage().contains(QStringLiteral("No se guardó ningún cambio.")));
    EXPECT_TRUE(screen->isAdding());
    // After the failure the buttons are still those of adding, so the user can correct the entry
    // and accept again.
    EXPECT_EQ(buttons(), QStringLiteral("d--VV"));
    EXPECT_EQ(edit("txtExp2")->text(), QStringLiteral("0000123"));
}

TEST_F(RegisterScreen, SelectionFollowsTheGridAndAGeneratedFilingClosesTheOperations) {
    const ApplicationKey generated{kTaxpayer, QStringLiteral("S0100009992021"), QStringLiteral("00012021")};
    // Two rows are stored: an original of key() with verificador 000000, and a first rectification
    // of another expediente with verificador 123456 dated 01/05/2021.
    storeHeader(QStringLiteral("00"), QStringLiteral("000000"), QStringLiteral("10032021"));
    storeHeader(QStringLiteral("01"), QStringLiteral("123456"), QStringLiteral("01052021"), generated);
    open();
    EXPECT_EQ(buttons(), QStringLiteral("V-V--"));
    EXPECT_EQ(context.NroExpedienteActivo, key().NroExpediente);  // the grid's focus selected the first row
    EXPECT_EQ(menuStates(), QStringLiteral("1111"));

    // Moving the grid's current row makes that row the active application. Its date 01052021 is
    // held in the context as 20210501.
    grid()->setCurrentIndex(grid()->model()->index(1, 0));
    EXPECT_EQ(context.NroExpedienteActivo, generated.NroExpediente);
    EXPECT_EQ(context.FechaPresentacionActiva, QStringLiteral("20210501"));
    EXPECT_EQ(find<QComboBox>("cmbSecuencia")->currentText(), QStringLiteral("Rectificativa 1"));
    // For 1101, a non-zero verificador closes the operations menu while the other three stay open.
    EXPECT_EQ(menuStates(), QStringLiteral("1101"));
}

TEST_F(RegisterScreen, DeleteAsksAndRemovesTheSelectedApplication) {
    storeHeader(QStringLiteral("00"), QStringLiteral("000000"), QStringLiteral("10032021"));
    open();
    // RecordingMessages answers the confirmation from this queue. No leaves the row and the
    // buttons as they were.
    messages.answers.enqueue(Messages::Answer::No);
    button("BtnBorrar")->click();
    EXPECT_EQ(count(QStringLiteral("Cabecera")), 1);
    EXPECT_EQ(buttons(), QStringLiteral("V-V--"));

    messages.answers.enqueue(Messages::Answer::Yes);
    button("BtnBorrar")->click();
    EXPECT_EQ(messages.lastCaption(), QStringLiteral("ADVERTENCIA"));
    EXPECT_EQ(count(QStringLiteral("Cabecera")), 0);
    EXPECT_EQ(buttons(), QStringLiteral("V----"));
    EXPECT_FALSE(menus.solicitud);
    // After the only row is deleted, the status falls back to the taxpayer with presentation 0.
    // The name is cut to its first 25 characters.
    EXPECT_TRUE(menus.statuses.contains(
        QStringLiteral("INFORMANTE ACTIVO: 20-00000000-1 PETROLERA DEL NORTE SOCIE - N° Presentación: 0")));
}

TEST_F(RegisterScreen, KeyboardAcceptsWithEnterAndCancelsWithEscape) {
    open();
    button("BtnAgregar")->click();
    // Escape in any field cancels adding.
    QTest::keyClick(find<QComboBox>("cmbCombustible"), Qt::Key_Escape);
    EXPECT_FALSE(screen->isAdding());

    button("BtnAgregar")->click();
    fillValid();
    // Return in a field other than the last moves focus to the next field instead of accepting.
    QTest::keyClick(find<QCheckBox>("chkPyme"), Qt::Key_Return);
    EXPECT_EQ(focused(), find<QCheckBox>("ChkExportador")) << "Enter in a field moves on";
    EXPECT_TRUE(screen->isAdding());
    QTest::keyClick(find<QCheckBox>("ChkExportador"), Qt::Key_Return);  // the last field accepts
    EXPECT_FALSE(screen->isAdding()) << messages.lastMessage().toStdString();
    EXPECT_EQ(count(QStringLiteral("Cabecera")), 1);
}

TEST_F(RegisterScreen, EnterInAnOpenListOnlyChoosesTheEntry) {
    open();
    button("BtnAgregar")->click();
    auto* list = find<QComboBox>("CmbInversion");
    list->setFocus();
    list->showPopup();
    // QTRY_VERIFY keeps processing events until the popup is open. After that, the keys go to the
    // list's view, not to the combo.
    QTRY_VERIFY(QApplication::activePopupWidget());
    QTest::keyClick(list->view(), Qt::Key_Down);
    QTest::keyClick(list->view(), Qt::Key_Return);
    QTRY_VERIFY(!QApplication::activePopupWidget());
    EXPECT_GE(list->currentIndex(), 0);
    EXPECT_TRUE(screen->isAdding());
    EXPECT_TRUE(messages.boxes.isEmpty()) << messages.lastMessage().toStdString();

    QTest::keyClick(list, Qt::Key_Return);  // closed, the list is a field like any other: Enter moves on
    EXPECT_EQ(screen->focusWidget(), find<QComboBox>("CmbPromovido"));
    EXPECT_TRUE(screen->isAdding());
    EXPECT_TRUE(messages.boxes.isEmpty()) << messages.lastMessage().toStdString();
}

TEST_F(RegisterScreen, EscapeInAnOpenListClosesOnlyTheList) {
    open();
    button("BtnAgregar")->click();
    type("txtExp2", QStringLiteral("123"));
    auto* list = find<QComboBox>("CmbInversion");
    list->setFocus();
    list->showPopup();
    QTRY_VERIFY(QApplication::activePopupWidget());
    // Escape is taken by the open popup and must not reach the screen as a cancel, so adding and
    // the typed value survive.
    QTest::keyClick(list->view(), Qt::Key_Escape);
    QTRY_VERIFY(!QApplication::activePopupWidget());
    EXPECT_TRUE(screen->isAdding());
    EXPECT_EQ(edit("txtExp2")->text(), QStringLiteral("0000123"));
    EXPECT_TRUE(screen->isVisible());
}

TEST_F(RegisterScreen, TabLeavesTheListForTheButtons) {
    storeHeader(QStringLiteral("00"), QStringLiteral("000000"), QStringLiteral("10032021"));
    open();
    // With one stored row, the grid takes the initial focus.
    ASSERT_EQ(focused(), grid());
    QTest::keyClick(grid(), Qt::Key_Tab);
    EXPECT_NE(focused(), grid()) << "Tab walks no cells";
    EXPECT_TRUE(qobject_cast<QPushButton*>(focused()));
}
