/*
 * Tests of the form helpers: filling and searching combo boxes, clearing entry controls, putting
 * pictures on buttons and labels, the shared picture list and selecting text on focus. Each test
 * builds a parentless QWidget as the form and adds named children through add and button. It runs
 * one procedure over the whole form, then reads the children back, mostly through childOf by
 * object name. The form owns its children through Qt parenting, so each test's widgets go away
 * with the stack-allocated form.
 */
#include "shell/ui/CuitBox.h"
#include "shell/ui/DateBox.h"
#include "shell/ui/ImageList.h"
#include "shell/ui/ScreenProcedures.h"
#include "shell/ui/SelectOnFocus.h"
#include "support/ChildOf.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

template <typename T>
T* add(QWidget& form, const char* name) {
    // The form becomes the parent and owner, so nothing here is deleted by hand; the object name
    // is what childOf and the procedures find the control by.
    auto* widget = new T(&form);
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QPushButton* button(QWidget& form, const char* name, const QString& caption, const QString& tooltip,
                    const QString& tag = {}) {
    auto* b = add<QPushButton>(form, name);
    b->setText(caption);
    b->setToolTip(tooltip);
    // The tag property is set only for a non-empty tag, so a button made without one has no tag at
    // all, which keeps the tag lookup apart from the tooltip lookup.
    if (!tag.isEmpty())
        b->setProperty("tag", tag);
    return b;
}

}  // namespace

TEST(ScreenProcedures, UbicoEnComboComparesTheFirstNCharacters) {
    QComboBox combo;
    LlenoCombo(combo, {QStringLiteral("1 -Uno")});
    // The second call appends, so the entries are now "1 -Uno", "30-Treinta" and "3 -Tres", at
    // indexes 0 to 2.
    LlenoCombo(combo, {QStringLiteral("30-Treinta"), QStringLiteral("3 -Tres")});
    ASSERT_EQ(combo.count(), 3);  // appended, not replaced

    struct Case {
        QString code;
        int n;
        int expected;
    };
    // With n = 1, "3" first matches the prefix "3" of "30-Treinta" at index 1; with n = 2 the
    // prefixes are "1 ", "30" and "3 ", and only "3 " matches, giving index 2. The cases run in
    // order on the same combo, so the "9" case shows a miss leaves index 2 from the case before.
    const Case cases[] = {
        {QStringLiteral("3"), 1, 1},
        {QStringLiteral("3"), 2, 2},
        {QStringLiteral("9"), 2, 2},  // no match keeps the previous selection
        {QStringLiteral("1"), 1, 0},
    };
    for (const Case& c : cases) {
        UbicoEnCombo(combo, c.code, c.n);
        EXPECT_EQ(combo.currentIndex(), c.expected) << c.code.toStdString() << " / " << c.n;
    }
}

TEST(ScreenProcedures, LimpioFormularioClearsEntryControlsOnly) {
    QWidget form;
    add<QLineEdit>(form, "txtNombre")->setText(QStringLiteral("Juan"));
    add<CuitBox>(form, "txtCuit")->setValue(QStringLiteral("20123456789"));
    add<DateBox>(form, "txtFecha")->setValue(QStringLiteral("12/05/2020"));
    add<QCheckBox>(form, "chkPyme")->setChecked(true);
    auto* combo = add<QComboBox>(form, "cboTipo");
    combo->addItems({QStringLiteral("A"), QStringLiteral("B")});
    combo->setCurrentIndex(1);
    add<QSpinBox>(form, "spnCantidad")->setValue(5);
    add<QLabel>(form, "lblTitulo")->setText(QStringLiteral("Título"));

    LimpioFormulario(form);

    EXPECT_TRUE(childOf<QLineEdit>(form, "txtNombre")->text().isEmpty());
    EXPECT_TRUE(childOf<CuitBox>(form, "txtCuit")->value().isEmpty());
    EXPECT_TRUE(childOf<DateBox>(form, "txtFecha")->text().isEmpty());
    EXPECT_FALSE(childOf<QCheckBox>(form, "chkPyme")->isChecked());
    // The combo loses its selection but keeps both items; the spin box and the label show which
    // control kinds are left alone.
    EXPECT_EQ(combo->currentIndex(), -1);
    EXPECT_EQ(combo->count(), 2);
    EXPECT_EQ(childOf<QSpinBox>(form, "spnCantidad")->value(), 5);
    EXPECT_EQ(childOf<QLabel>(form, "lblTitulo")->text().toStdString(), "Título");
}

TEST(ScreenProcedures, CargoIconosPutsPicturesByTooltipThenTag) {
    QWidget form;
    auto* agregar = button(form, "cmdAgregar", QStringLiteral("&Agregar"), QStringLiteral("Agregar"));
    auto* sinTooltip = button(form, "cmdOtro", QStringLiteral("Otro"), QString());
    auto* generar =
        button(form, "cmdGenerar", QStringLiteral("Generar"),
               QStringLiteral("Generar e Imprimir Declaración Jurada"), QStringLiteral("Generar e Imprimir"));
    auto* desconocido = button(form, "cmdRaro", QStringLiteral("Raro"), QStringLiteral("Sin imagen"));
    auto* logo = add<QLabel>(form, "picLogo");
    logo->setProperty("tag", QStringLiteral("Logo"));
    auto* plainLabel = add<QLabel>(form, "lblTexto");
    auto* check = add<QCheckBox>(form, "chkSinTooltip");

    CargoIconos(form);

    // "Agregar" is a picture key, so the button gets the icon and loses its caption.
    EXPECT_FALSE(agregar->icon().isNull());
    EXPECT_TRUE(agregar->text().isEmpty());
    EXPECT_FALSE(agregar->isHidden());
    // A button with no tooltip is hidden rather than given a picture.
    EXPECT_TRUE(sinTooltip->isHidden());
    // The long tooltip of cmdGenerar is not a key (see the last check of
    // ImageListHasAPictureForEveryKey), so its picture comes through the tag.
    EXPECT_FALSE(generar->icon().isNull());
    EXPECT_TRUE(generar->text().isEmpty());
    // An unknown tooltip still clears the caption, but the button gets no icon and stays visible.
    EXPECT_TRUE(desconocido->icon().isNull());
    EXPECT_TRUE(desconocido->text().isEmpty());
    EXPECT_FALSE(desconocido->isHidden());
    // Labels get a picture only through their tag; the checkbox without a tooltip is not hidden,
    // unlike the button without one.
    EXPECT_FALSE(logo->pixmap().isNull());
    EXPECT_TRUE(plainLabel->pixmap().isNull());
    EXPECT_FALSE(check->isHidden());
}

TEST(ScreenProcedures, ImageListHasAPictureForEveryKey) {
    const QStringList keys = {"Agregar",
                              "Eliminar Todo",
                              "Exportar",
                              "Modificar",
                              "Eliminar",
                              "Imprimir",
                              "Aceptar",
                              "Cancelar",
                              "Salir",
                              "consultar",
                              "detallar",
                              "Importar",
                              "Copiar Declaración Jurada",
                              "Generar e Imprimir",
                              "backup",
                              "restore",
                              "migrar",
                              "Logo",
                              "Orva",
                              "lt"};
    // The keys must match in this exact order, not merely as a set.
    EXPECT_EQ(ImageList::keys(), keys);
    for (const QString& key : keys)
        EXPECT_FALSE(ImageList::shared().pixmap(key).isNull()) << key.toStdString();
    // Lookups ignore case, and a tooltip that only begins with a key does not match it.
    EXPECT_TRUE(ImageList::shared().contains(QStringLiteral("AGREGAR")));
    EXPECT_FALSE(ImageList::shared().contains(QStringLiteral("Generar e Imprimir Declaración Jurada")));
}

TEST(ScreenProcedures, SelectOnFocusSelectsTheWholeTextWithTheCaretAtTheStart) {
    QWidget form;
    auto* field = add<QLineEdit>(form, "txtNombre");
    auto* date = add<DateBox>(form, "txtFecha");
    field->setText(QStringLiteral("Juan"));
    date->setValue(QStringLiteral("12/05/2020"));
    SelectOnFocus::install(form);

    // DateBox is used through its QLineEdit base. The caret is put at 2 first, so a position of 0
    // afterwards shows the focus handling moved it; sending the event directly works without
    // showing the form.
    for (QLineEdit* edit : {field, static_cast<QLineEdit*>(date)}) {
        edit->setCursorPosition(2);
        QFocusEvent focusIn(QEvent::FocusIn, Qt::OtherFocusReason);
        QApplication::sendEvent(edit, &focusIn);
        EXPECT_EQ(edit->selectedText(), edit->text());
        EXPECT_EQ(edit->cursorPosition(), 0);
    }
}
