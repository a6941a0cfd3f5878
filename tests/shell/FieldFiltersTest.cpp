#include "shell/ui/AmountFilter.h"
#include "shell/ui/DigitsOnlyFilter.h"
#include "support/RecordingMessages.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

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

    // A letter shows the error and deletes the character before the caret.
    QTest::keyClick(&field, Qt::Key_X);
    EXPECT_EQ(field.text().toStdString(), "12,5");
    ASSERT_EQ(messages.boxes.size(), 1);
    EXPECT_EQ(messages.lastCaption().toStdString(), "ERROR");
    EXPECT_EQ(messages.lastMessage().toStdString(), "Carácter inválido.");

    // Typing over a selection starts afresh; the thirteenth integer digit starts the decimals.
    field.selectAll();
    QTest::keyClicks(&field, QStringLiteral("1234567890123456"));
    EXPECT_EQ(field.text().toStdString(), "123456789012,45");
}
