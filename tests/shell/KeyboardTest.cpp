/*
 * Tests keyboard helpers on real, shown widgets. CodeListKeys chooses combo box entries, filled by
 * LlenoCombo, from typed codes or names. AccessKeys gives each field's label its own Alt shortcut,
 * and FocusStyle frames a focused button or check box. Each test builds a dialog, shows it and
 * makes it the active window so that focus and key events reach the widgets. It then types with
 * QTest and reads the current entry, the focus widget or grabbed pixels.
 */
#include "shell/ui/AccessKeys.h"
#include "shell/ui/CodeListKeys.h"
#include "shell/ui/FocusStyle.h"
#include "shell/ui/ScreenProcedures.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Entries are "code-name". The codes 80, 86, 87 and 89 share the first digit 8, and 90 and 96
// share 9, which is what the pause and whole-code cases rely on.
const QStringList kDocuments = {"80-CUIT", "86-CUIL", "87-CDI", "89-LE", "90-LC", "96-DNI"};
const QStringList kCountries = {"AD-ANDORRA", "AL-ALBANIA", "AR-ARGENTINA", "BR-BRASIL", "DE-ALEMANIA"};

// A code list beside a field, in a shown window, the list focused.
struct CodeList {
    // Declared before list and next, so the window is built first and can parent them in their
    // initialisers.
    QDialog window;
    QComboBox* list = new QComboBox(&window);
    QLineEdit* next = new QLineEdit(&window);

    explicit CodeList(const QStringList& entries) {
        auto* grid = new QGridLayout(&window);
        grid->addWidget(list, 0, 0);
        grid->addWidget(next, 0, 1);
        LlenoCombo(*list, entries);
        // Starts with no entry chosen, so that any choice seen afterwards comes from the typing.
        list->setCurrentIndex(-1);
        window.show();
        QApplication::setActiveWindow(&window);
        list->setFocus();
        QApplication::processEvents();
    }
};

// "96" must choose 96-DNI although 90-LC also begins with 9, and letters match either the code
// ("br") or a name ("alem"), in any case. No key reaches the next field, and activated fires at
// least once.
TEST(CodeListKeys, TypedCodesAndNamesChooseTheirEntry) {
    struct Case {
        const char* name;
        const QStringList& entries;
        const char* typed;
        const char* chosen;
    };
    const Case cases[] = {
        {"a whole code, not its first digit", kDocuments, "96", "96-DNI"},
        {"a code that begins no other", kDocuments, "87", "87-CDI"},
        {"a code by its letters", kCountries, "br", "BR-BRASIL"},
        {"a country by its name", kCountries, "alem", "DE-ALEMANIA"},
        {"a name without its accent", kCountries, "BRAS", "BR-BRASIL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CodeList screen(c.entries);
        QSignalSpy chosen(screen.list, &QComboBox::activated);
        QTest::keyClicks(screen.list, QString::fromLatin1(c.typed));
        EXPECT_EQ(screen.list->currentText(), QString::fromLatin1(c.chosen));
        EXPECT_TRUE(screen.next->text().isEmpty()) << "no key goes on to the next field";
        EXPECT_GE(chosen.count(), 1);
    }
}

// A lone 8 fits 80, 86, 87 and 89, so nothing is chosen at once. QTRY_COMPARE waits for the pause,
// after which the first fitting entry, 80-CUIT, is chosen; later keys then start a fresh code.
TEST(CodeListKeys, APauseChoosesTheFirstCodeTheKeysFit) {
    CodeList screen(kDocuments);
    QTest::keyClick(screen.list, Qt::Key_8);
    EXPECT_EQ(screen.list->currentIndex(), -1) << "86 and 87 also begin with 8";
    QTRY_COMPARE(screen.list->currentText(), QStringLiteral("80-CUIT"));
    QTest::keyClick(screen.list, Qt::Key_9);
    QTest::keyClick(screen.list, Qt::Key_6);
    EXPECT_EQ(screen.list->currentText(), QStringLiteral("96-DNI"))
        << "after a pause the typing starts again";
}

// A code still waiting for more keys is chosen when Tab leaves the list, before the focus moves on: what the
// choice enables is there for Tab to reach, and the list does not change after the user has left it.
TEST(CodeListKeys, TabChoosesTheWaitingCodeBeforeMovingOn) {
    CodeList screen(kDocuments);
    auto* number = new QLineEdit(&screen.window);
    screen.window.layout()->addWidget(number);
    number->show();
    QWidget::setTabOrder(screen.list, number);
    QWidget::setTabOrder(number, screen.next);
    // number is enabled only while the chosen text starts with "80", so Tab can reach it only if
    // the waiting 8 is resolved to 80-CUIT before the focus moves.
    number->setEnabled(false);
    QObject::connect(screen.list, &QComboBox::currentTextChanged, number, [number](const QString& text) {
        number->setEnabled(text.startsWith(QLatin1String("80")));
    });
    QTest::keyClick(screen.list, Qt::Key_8);
    QTest::keyClick(screen.list, Qt::Key_Tab);
    EXPECT_EQ(screen.list->currentText(), QStringLiteral("80-CUIT"));
    EXPECT_EQ(QApplication::focusWidget(), number);

    screen.list->setCurrentIndex(-1);
    screen.list->setFocus();
    QTest::keyClick(screen.list, Qt::Key_8);
    // Leaving by mouse, then waiting past the keyboard input interval plus 100 ms, must not change
    // the entry that was current when the list was left.
    screen.next->setFocus(Qt::MouseFocusReason);
    const int chosen = screen.list->currentIndex();
    QTest::qWait(QApplication::keyboardInputInterval() + 100);
    EXPECT_EQ(screen.list->currentIndex(), chosen) << "no change once the list is left";
}

TEST(AccessKeys, EveryLabelOfAFieldGetsItsOwnKeyAndAltTakesToTheField) {
    QDialog screen;
    auto* grid = new QGridLayout(&screen);
    // "Te" finds both its letters taken: "Total" moves to its "o" and lends it the "t".
    const QStringList captions = {"Fecha", "Fecha Despacho:", "Total", "Tipo", "Fecha", "Te"};
    QList<QWidget*> fields;
    for (int row = 0; row < captions.size(); ++row) {
        grid->addWidget(new QLabel(captions.at(row), &screen), row, 0);
        fields << new QLineEdit(&screen);
        grid->addWidget(fields.last(), row, 1);
    }
    auto* ok = new QPushButton(QStringLiteral("&Aceptar"), &screen);
    grid->addWidget(ok, captions.size(), 1);
    grid->addWidget(new QLabel(QStringLiteral("Sin campo"), &screen), captions.size() + 1, 0);
    AccessKeys::assign(screen);
    screen.show();
    QApplication::setActiveWindow(&screen);
    QApplication::processEvents();

    // 'a' starts as taken because "&Aceptar" already uses it. Each label with a buddy must carry
    // an unused letter, and Alt with that letter must focus its field. The label without a field
    // gets no '&'. Six field labels plus 'a' make seven keys, so the two "Fecha" labels also get
    // different letters.
    QSet<QChar> keys{QLatin1Char('a')};
    for (QLabel* label : screen.findChildren<QLabel*>()) {
        if (!label->buddy()) {
            EXPECT_FALSE(label->text().contains(QLatin1Char('&'))) << label->text().toStdString();
            continue;
        }
        const qsizetype at = label->text().indexOf(QLatin1Char('&'));
        ASSERT_GE(at, 0) << label->text().toStdString();
        const QChar key = label->text().at(at + 1).toLower();
        EXPECT_FALSE(keys.contains(key)) << label->text().toStdString() << " clashes";
        keys << key;
        QTest::keyClick(&screen, key.toLatin1(), Qt::AltModifier);
        EXPECT_EQ(QApplication::focusWidget(), label->buddy()) << label->text().toStdString();
    }
    EXPECT_EQ(keys.size(), captions.size() + 1);
}

// How many pixels of the focus colour a widget shows.
int focusPixels(QWidget& widget) {
    // Counts only pixels exactly equal to FocusStyle's frame colour for the widget's palette.
    const QColor focus = FocusStyle::frameColour(widget.palette());
    const QImage image = widget.grab().toImage();
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixelColor(x, y) == focus ? 1 : 0;
    return count;
}

TEST(FocusStyle, TheFocusedButtonAndCheckBoxAreFramedInTheFocusColour) {
    FocusStyle style;
    QDialog screen;
    auto* grid = new QGridLayout(&screen);
    auto* button = new QPushButton(QStringLiteral("Aceptar"), &screen);
    auto* box = new QCheckBox(QStringLiteral("Marca Pyme"), &screen);
    auto* other = new QLineEdit(&screen);
    grid->addWidget(button, 0, 0);
    grid->addWidget(box, 1, 0);
    grid->addWidget(other, 2, 0);
    for (QWidget* widget : std::initializer_list<QWidget*>{&screen, button, box, other})
        widget->setStyle(&style);
    screen.show();
    QApplication::setActiveWindow(&screen);
    for (QWidget* focused : std::initializer_list<QWidget*>{button, box}) {
        SCOPED_TRACE(focused->metaObject()->className());
        // Focuses the line edit first so that the baseline counts focus-coloured pixels the widget
        // shows without focus.
        other->setFocus();
        QApplication::processEvents();
        const int without = focusPixels(*focused);
        focused->setFocus();
        QApplication::processEvents();
        // For an 80 by 30 widget the perimeter is 220, so focusing must add at least 111
        // focus-coloured pixels, a frame around most of the edge.
        const int perimeter = 2 * (focused->width() + focused->height());
        EXPECT_GT(focusPixels(*focused) - without, perimeter / 2) << "a frame around most of the widget";
    }
}

}  // namespace
