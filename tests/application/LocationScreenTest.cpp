/*
 * Drives the frmInmuebles dialog through its child widgets, found by object name.
 * RecordingMessages records every message box and answers questions from a queue, so nothing
 * blocks. Each test gets a freshly built dialog that is shown and made active, then clicks
 * buttons, types keys and compares the button states, the focus and the rows that LocationFixture
 * reads back from storage. The flows cover adding with Si or No, modifying, and deleting after a
 * confirmation.
 */
#include "LocationTestSupport.h"
#include "application/ui/frmInmuebles.h"
#include "shell/ui/ScreenOpener.h"
#include "support/ChildOf.h"
#include "support/FieldWidthCheck.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTextCursor>

namespace {

// Adds to LocationFixture a live screen and helpers that reach its widgets by object name.
class LocationScreen : public LocationFixture {
  protected:
    void SetUp() override {
        // The base set-up must run first, because the screen is built from its context, folder and
        // settings.
        LocationFixture::SetUp();
        screen = std::make_unique<frmInmuebles>(QStringLiteral("Detalle de la Localización del Proyecto"),
                                                context, messages, folder.path(), folder.settings());
        screen->show();
        // The window is made active and its events processed so that focus checks see the real
        // focus widget.
        QApplication::setActiveWindow(screen.get());
        QApplication::processEvents();
    }
    // Destroying the dialog here keeps any window from outliving its test.
    void TearDown() override { screen.reset(); }

    template <typename W>
    W* find(const char* name) {
        // Widgets are looked up by object name through childOf, so the names used here must match
        // the screen's own.
        return childOf<W>(*screen, name);
    }
    QPushButton* button(const char* name) { return find<QPushButton>(name); }
    QLineEdit* edit(const char* name) { return find<QLineEdit>(name); }

    // Visible and enabled state of the six buttons, in the order Ag, Mod, Eli, Si, No, Salir: "V" visible and
    // enabled, "d" visible but disabled, "-" hidden.
    QString buttons() {
        QString states;
        for (const char* name : {"BtnAgregar", "BtnModificar", "BtnEliminar", "BtnSi", "BtnNo", "BtnSale"}) {
            QPushButton* b = button(name);
            // For example, "V----V" means only Agregar and Salir are shown and enabled.
            states += !b->isVisible()  ? QLatin1Char('-')
                      : b->isEnabled() ? QLatin1Char('V')
                                       : QLatin1Char('d');
        }
        return states;
    }

    void type(const char* name, const QString& text) {
        QLineEdit* field = edit(name);
        // Focus is given before typing so that typing goes through the field's own handling. The
        // next field to take focus triggers the upper-casing that happens on leaving.
        field->setFocus();
        QTest::keyClicks(field, text);
    }

    // Adds the valid location through the screen.
    void addThroughScreen() {
        button("BtnAgregar")->click();
        type("txtCalle", QStringLiteral("av. belgrano"));
        type("txtNuro", QStringLiteral("S/N"));
        find<QComboBox>("cmbProvincia")->setCurrentIndex(1);  // 01-BUENOS AIRES
        type("txtCodPos", QStringLiteral("b1900abc"));
        type("txtLocalidad", QStringLiteral("la plata"));
        type("txtTelefono", QStringLiteral("02214445555"));
        // The description is a QPlainTextEdit, so it cannot go through type(), which expects a
        // QLineEdit.
        find<QPlainTextEdit>("txtDescripcion")->setFocus();
        QTest::keyClicks(find<QPlainTextEdit>("txtDescripcion"), QStringLiteral("planta"));
        button("BtnSi")->click();
        // Events are processed so that the save and the state change after Si are complete before
        // the test checks them.
        QApplication::processEvents();
    }

    QWidget* focused() {
        // Pending focus changes are applied before reading the focus widget.
        QApplication::processEvents();
        return QApplication::focusWidget();
    }

    // Every box shown is recorded in boxes. A question takes the next queued answer, so tests
    // queue it before the click that asks.
    RecordingMessages messages;
    std::unique_ptr<frmInmuebles> screen;
};

TEST_F(LocationScreen, EveryFieldShowsItsLongestValue) {
    expectFieldsHoldTheirLongestValues(*screen);
}

TEST_F(LocationScreen, EveryButtonCanBeReachedOnASmallDisplay) {
    // The check calls this factory to build its own screen, which replaces the one from SetUp, and
    // receives the shown dialog.
    ScreenCheck::expectEveryButtonReachableOnASmallDisplay([this]() -> QWidget& {
        screen = std::make_unique<frmInmuebles>(QStringLiteral("Detalle de la Localización del Proyecto"),
                                                context, messages, folder.path(), folder.settings());
        screen->show();
        return *screen;
    });
}

TEST_F(LocationScreen, ButtonsFollowTheStateAndAgIsOfferedOnlyWithoutALocation) {
    // While browsing with no stored location, only Agregar and Salir are usable, the fields are
    // disabled and the grid is enabled.
    EXPECT_EQ(buttons(), QStringLiteral("V----V"));
    EXPECT_FALSE(find<QWidget>("txtCalle")->isEnabled());
    EXPECT_TRUE(find<QTableView>("Planilla")->isEnabled());

    button("BtnAgregar")->click();
    EXPECT_EQ(screen->state(), frmInmuebles::State::Adding);
    // While adding, Agregar stays visible but disabled, Si and No are offered, Salir is hidden and
    // the grid is locked. Focus goes to the street.
    EXPECT_EQ(buttons(), QStringLiteral("d--VV-"));
    EXPECT_TRUE(edit("txtCalle")->isEnabled());
    EXPECT_TRUE(find<QComboBox>("cmbProvincia")->isEnabled());
    EXPECT_FALSE(find<QTableView>("Planilla")->isEnabled());
    EXPECT_EQ(focused(), edit("txtCalle"));

    button("BtnNo")->click();
    EXPECT_EQ(screen->state(), frmInmuebles::State::Browsing);
    EXPECT_EQ(buttons(), QStringLiteral("V----V"));
    EXPECT_TRUE(stored().isEmpty());

    addThroughScreen();
    ASSERT_TRUE(messages.boxes.isEmpty()) << messages.lastMessage().toStdString();
    // Once a location exists, Agregar is disabled, so an application can hold only one location.
    EXPECT_EQ(buttons(), QStringLiteral("dVV--V"));
    ASSERT_EQ(stored().size(), 1);
    EXPECT_EQ(stored().first().nroPuerta, QStringLiteral("S/N"));
    // The grid shows the street as stored, which is upper case.
    EXPECT_EQ(find<QTableView>("Planilla")->model()->data(find<QTableView>("Planilla")->model()->index(0, 0)),
              QStringLiteral("AV. BELGRANO"));

    button("BtnModificar")->click();
    // While modifying, the edit loads the stored values and the province combo selects the stored
    // code.
    EXPECT_EQ(buttons(), QStringLiteral("-d-VV-"));
    EXPECT_EQ(edit("txtLocalidad")->text(), QStringLiteral("LA PLATA"));
    EXPECT_EQ(find<QComboBox>("cmbProvincia")->currentText().left(2), QStringLiteral("01"));
    edit("txtLocalidad")->clear();
    type("txtLocalidad", QStringLiteral("Berisso"));
    button("BtnSi")->click();
    ASSERT_EQ(stored().size(), 1);
    EXPECT_EQ(stored().first().localidad, QStringLiteral("BERISSO"));
    EXPECT_EQ(stored().first().calle, QStringLiteral("AV. BELGRANO"));

    // Deleting asks first; No keeps the location.
    messages.answers.enqueue(Messages::Answer::No);
    button("BtnEliminar")->click();
    ASSERT_EQ(messages.boxes.size(), 1);
    const Messages::Box question = messages.boxes.last();
    EXPECT_EQ(question.text, QStringLiteral("¿Confirma eliminar el registro seleccionado?"));
    EXPECT_EQ(question.caption, QStringLiteral("ADVERTENCIA"));
    EXPECT_EQ(question.icon, Messages::Icon::Warning);
    EXPECT_EQ(question.buttons, Messages::Buttons::YesNo);
    EXPECT_EQ(stored().size(), 1);
    // Answering No leaves both the stored row and the button states as they were.
    EXPECT_EQ(buttons(), QStringLiteral("dVV--V"));

    messages.answers.enqueue(Messages::Answer::Yes);
    button("BtnEliminar")->click();
    EXPECT_TRUE(stored().isEmpty());
    // After the delete the screen returns to the empty state and clears its fields.
    EXPECT_EQ(buttons(), QStringLiteral("V----V"));
    EXPECT_TRUE(edit("txtCalle")->text().isEmpty());
}

TEST_F(LocationScreen, ARefusalShowsTheMessageAndFocusesTheFieldKeepingTheTypedValues) {
    button("BtnAgregar")->click();
    type("txtCalle", QStringLiteral("Mitre"));
    type("txtNuro", QStringLiteral("10"));
    // Province is checked before the postal code, so with both missing the province refusal comes
    // first and its combo takes focus.
    button("BtnSi")->click();
    EXPECT_EQ(messages.lastMessage(), QStringLiteral("Debe indicar la Provincia."));
    EXPECT_EQ(messages.boxes.last().icon, Messages::Icon::Critical);
    EXPECT_EQ(focused(), find<QComboBox>("cmbProvincia"));

    // Index 0 is province 00 with letter C, so 1700 falls outside the 1000 to 1599 range.
    find<QComboBox>("cmbProvincia")->setCurrentIndex(0);  // 00-CIUDAD AUTÓNOMA..., letter C
    type("txtCodPos", QStringLiteral("1700"));
    button("BtnSi")->click();
    EXPECT_EQ(messages.lastMessage(),
              QStringLiteral(
                  "El Código Postal es erróneo: en esta provincia comienza con la letra C, seguida de 4 "
                  "dígitos entre 1000 y 1599 y 3 letras (por ejemplo C1425ABC), o son solo los 4 dígitos."));
    EXPECT_EQ(focused(), edit("txtCodPos"));
    // A refusal keeps the dialog in Adding and keeps what was typed. The street already shows in
    // upper case because it was converted when focus left it.
    EXPECT_EQ(screen->state(), frmInmuebles::State::Adding);
    EXPECT_EQ(edit("txtCalle")->text(), QStringLiteral("MITRE"));
    EXPECT_TRUE(stored().isEmpty());
}

TEST_F(LocationScreen, TelephoneTakesDigitsOnlyAndTextFieldsAreUpperCasedOnLeaving) {
    button("BtnAgregar")->click();
    // The x is dropped and a warning box is shown, so only "011" remains.
    type("txtTelefono", QStringLiteral("011x"));
    EXPECT_EQ(edit("txtTelefono")->text(), QStringLiteral("011"));
    ASSERT_EQ(messages.boxes.size(), 1);
    EXPECT_EQ(messages.lastCaption(), QStringLiteral("ADVERTENCIA"));
    EXPECT_EQ(messages.lastText(), QStringLiteral("Este campo permite únicamente el ingreso de números."));

    type("txtCalle", QStringLiteral("calle mitre"));
    type("txtNuro", QStringLiteral("s/n"));
    EXPECT_EQ(edit("txtCalle")->text(), QStringLiteral("CALLE MITRE"));
    EXPECT_EQ(edit("txtNuro")->text(), QStringLiteral("s/n"));  // door number stays as typed
    // The tab order runs from the door number to the floor.
    QTest::keyClick(edit("txtNuro"), Qt::Key_Tab);
    EXPECT_EQ(focused(), edit("txtPiso"));
    EXPECT_EQ(edit("txtCalle")->maxLength(), 30);
    EXPECT_EQ(edit("txtCodPos")->maxLength(), 8);
    EXPECT_EQ(edit("txtTelefono")->maxLength(), 13);

    // The description keeps its first 200 characters: what is typed beyond them is dropped where it was
    // typed.
    auto* descripcion = find<QPlainTextEdit>("txtDescripcion");
    // The text is already at the 200-character limit. Typing "ab" at the start must not push out
    // the tail: the text stays 200 long and still ends in "xyz".
    descripcion->setPlainText(QString(198, QLatin1Char('x')) + QStringLiteral("yz"));
    descripcion->setFocus();
    descripcion->moveCursor(QTextCursor::Start);
    QTest::keyClicks(descripcion, QStringLiteral("ab"));
    EXPECT_EQ(descripcion->toPlainText().size(), 200);
    EXPECT_TRUE(descripcion->toPlainText().endsWith(QStringLiteral("xyz")));
    // Tab leaves the description instead of inserting a tab character.
    QTest::keyClick(descripcion, Qt::Key_Tab);
    EXPECT_NE(focused(), descripcion);
}

TEST_F(LocationScreen, OpensModallyWithItsCaptionAndShowsTheTaxpayer) {
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("Detalle de la Localización del Proyecto"));
    EXPECT_EQ(find<QLabel>("lblInformante")->text(),
              QStringLiteral("PETROLERA DEL NORTE SOCIE 30-71111111-0"));
    EXPECT_EQ(screen->property("helpPage").toString(), QStringLiteral("frmInmuebles.html"));
    QDialog* opened = nullptr;
    // The hook takes the place of the modal run. It records which dialog was opened and returns
    // Accepted without entering an event loop.
    ScreenOpener::setHook([&](QDialog& dialog) {
        opened = &dialog;
        return int(QDialog::Accepted);
    });
    screen->Inicializo();
    // The hook is cleared so that later screens open normally.
    ScreenOpener::setHook({});
    EXPECT_EQ(opened, screen.get());
}

}  // namespace
