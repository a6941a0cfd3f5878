#include "shell/ui/AmountFilter.h"
#include "shell/ui/DigitsOnlyFilter.h"
#include "shell/ui/SelectOnFocus.h"
#include "support/RecordingMessages.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>

TEST(DigitsOnlyFilter, WarnsAndDropsTheRefusedCharacter) {
    RecordingMessages messages;
    QLineEdit field;
    DigitsOnlyFilter::install(field, messages);
    field.setMaxLength(4);

    QTest::keyClicks(&field, QStringLiteral("12a3"));
    EXPECT_EQ(field.text().toStdString(), "123");
    ASSERT_EQ(messages.boxes.size(), 1);
    EXPECT_EQ(messages.lastCaption().toStdString(), "ADVERTENCIA");
    EXPECT_EQ(messages.lastText().toStdString(), "Este campo permite únicamente el ingreso de números.");

    // A full field keeps its last digit when a letter is refused.
    QTest::keyClicks(&field, QStringLiteral("4-"));
    EXPECT_EQ(field.text().toStdString(), "1234");
    EXPECT_EQ(messages.boxes.size(), 2);

    QTest::keyClick(&field, Qt::Key_Backspace);
    EXPECT_EQ(field.text().toStdString(), "123");
    EXPECT_EQ(messages.boxes.size(), 2);
}

TEST(AmountFilter, TypesAnAmountWithTheRegionalSeparator) {
    RecordingMessages messages;
    QLineEdit field;
    field.setMaxLength(15);
    AmountFilter::install(field, messages, QLatin1Char(','), QLatin1Char('.'));

    QTest::keyClicks(&field, QStringLiteral("12.5"));
    EXPECT_EQ(field.text().toStdString(), "12,5");
    QTest::keyClicks(&field, QStringLiteral(",67"));
    EXPECT_EQ(field.text().toStdString(), "12,56");
    EXPECT_TRUE(messages.boxes.isEmpty());

    // A letter shows the error and changes nothing: what was typed stays.
    QTest::keyClick(&field, Qt::Key_X);
    EXPECT_EQ(field.text().toStdString(), "12,56");
    ASSERT_EQ(messages.boxes.size(), 1);
    EXPECT_EQ(messages.lastCaption().toStdString(), "ERROR");
    EXPECT_EQ(messages.lastMessage().toStdString(), "Carácter inválido.");

    // Enter is no typed character: no message, no digit lost.
    QTest::keyClick(&field, Qt::Key_Return);
    QTest::keyClick(&field, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(field.text().toStdString(), "12,56");
    EXPECT_EQ(messages.boxes.size(), 1);

    // Typing over a selection starts afresh; the thirteenth integer digit starts the decimals.
    field.selectAll();
    QTest::keyClicks(&field, QStringLiteral("1234567890123456"));
    EXPECT_EQ(field.text().toStdString(), "123456789012,45");
}

// After the box about a refused key the field has the focus again with its caret where it was and nothing
// selected, so that the next digit goes on the number instead of replacing it. The box takes the keyboard
// from the screen's window while it is open, and the window gets it back when the box closes.
TEST(FieldFilters, AfterTheBoxAboutAKeyTypingGoesOnWhereItWas) {
    struct Case {
        const char* name;
        std::function<void(QLineEdit&, Messages&)> install;
        const char* typed;
        Qt::Key refused;
        const char* after;
        const char* expected;
    };
    const Case cases[] = {
        {"telephone", [](QLineEdit& f, Messages& m) { DigitsOnlyFilter::install(f, m); }, "0353",
         Qt::Key_Minus, "4123456", "03534123456"},
        {"amount",
         [](QLineEdit& f, Messages& m) { AmountFilter::install(f, m, QLatin1Char(','), QLatin1Char('.')); },
         "1500", Qt::Key_X, "00", "150000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDialog screen;
        auto* layout = new QVBoxLayout(&screen);
        auto* field = new QLineEdit(&screen);
        layout->addWidget(field);
        layout->addWidget(new QLineEdit(&screen));
        RecordingMessages messages;
        messages.whileShown = [&screen](const Messages::Box&) {
            QDialog box;
            box.show();
            QApplication::setActiveWindow(&box);
            box.hide();
            QApplication::setActiveWindow(&screen);
        };
        c.install(*field, messages);
        SelectOnFocus::install(screen);
        screen.show();
        QApplication::setActiveWindow(&screen);
        field->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(field, QString::fromLatin1(c.typed));
        QTest::keyClick(field, c.refused);
        EXPECT_EQ(messages.boxes.size(), 1);
        EXPECT_EQ(QApplication::focusWidget(), field);
        EXPECT_FALSE(field->hasSelectedText());
        QTest::keyClicks(field, QString::fromLatin1(c.after));
        EXPECT_EQ(field->text().toStdString(), c.expected);
    }
}
