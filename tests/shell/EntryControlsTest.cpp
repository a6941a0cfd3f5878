/*
 * Tests CuitBox and DateBox, two entry boxes that filter typed keys into a fixed shape and report
 * a value only once the entry is whole. Each case types into, or sets, a box and then compares
 * text(), which is what the box shows, with value(), which stays empty until the entry is
 * complete. The leaving tests send a synthetic focus-out through leave() and count the boxes
 * captured by RecordingMessages, so no real dialog opens.
 */
#include "shell/ui/CuitBox.h"
#include "shell/ui/DateBox.h"
#include "support/RecordingMessages.h"

#include <QApplication>
#include <QFocusEvent>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Sends the focus-out straight to the box instead of moving the focus, so the box sees exactly the
// chosen reason; the default Tab reason stands for the user moving on, and other reasons let a
// test check that the box ignores them.
void leave(QWidget& box, Qt::FocusReason reason = Qt::TabFocusReason) {
    QFocusEvent focusOut(QEvent::FocusOut, reason);
    QApplication::sendEvent(&box, &focusOut);
}

}  // namespace

// Non-digits are dropped and digits past the eleventh are not kept, so "20a123456789999" shows
// "20123456789". Seven digits stay shown, but value() is empty for them.
TEST(CuitBox, TypingGivesElevenDigitsOrEmpty) {
    struct Case {
        QString typed;
        QString text;
        QString value;
    };
    const Case cases[] = {
        {QStringLiteral("20123456789"), QStringLiteral("20123456789"), QStringLiteral("20123456789")},
        {QStringLiteral("20-12345678-9"), QStringLiteral("20123456789"), QStringLiteral("20123456789")},
        {QStringLiteral("20a123456789999"), QStringLiteral("20123456789"), QStringLiteral("20123456789")},
        {QStringLiteral("2012345"), QStringLiteral("2012345"), QStringLiteral("")},
        {QStringLiteral(""), QStringLiteral(""), QStringLiteral("")},
    };
    for (const Case& c : cases) {
        // A new box per case keeps text left by the previous case from counting toward the eleven
        // digits.
        CuitBox box;
        QTest::keyClicks(&box, c.typed);
        EXPECT_EQ(box.text().toStdString(), c.text.toStdString()) << c.typed.toStdString();
        EXPECT_EQ(box.value().toStdString(), c.value.toStdString()) << c.typed.toStdString();
    }

    // With setConseparador(true), the same eleven digits come back from value() grouped with
    // dashes as "20-12345678-9".
    CuitBox dashed;
    dashed.setConseparador(true);
    dashed.setValue(QStringLiteral("20123456789"));
    EXPECT_EQ(dashed.value().toStdString(), "20-12345678-9");
}

TEST(CuitBox, LeavingWithAnIncompleteOrRefusedCuitShowsItsMessage) {
    RecordingMessages messages;
    CuitBox box;
    box.setMessages(&messages);
    box.setMensajeerr(QStringLiteral("CUIT INVALIDA"));
    // The checker refuses only "20123456780", so that case is complete yet still shows the
    // message, while "20123456789" passes.
    box.setChecker([](const QString& digits) { return digits != QLatin1String("20123456780"); });
    QSignalSpy lost(&box, &CuitBox::lostFocus);

    struct Case {
        QString value;
        bool message;
    };
    const Case cases[] = {
        {QStringLiteral(""), false},
        {QStringLiteral("2012345"), true},
        {QStringLiteral("20123456780"), true},
        {QStringLiteral("20123456789"), false},
    };
    // One box serves every case; clearing the recorded boxes first makes the count belong to this
    // case alone.
    for (const Case& c : cases) {
        messages.boxes.clear();
        box.setValue(c.value);
        leave(box);
        EXPECT_EQ(messages.boxes.size(), c.message ? 1 : 0) << c.value.toStdString();
        if (c.message) {
            EXPECT_EQ(messages.lastText().toStdString(), "CUIT INVALIDA");
        }
    }
    // Four Tab focus-outs give four lostFocus signals, whether or not a message was shown, the
    // empty value included.
    EXPECT_EQ(lost.count(), 4);

    // Another window taking the focus is not the user leaving the box.
    messages.boxes.clear();
    box.setValue(QStringLiteral("2012345"));
    leave(box, Qt::ActiveWindowFocusReason);
    EXPECT_TRUE(messages.boxes.isEmpty());
    // The count stays at four, so lostFocus is also held back when another window takes the focus.
    EXPECT_EQ(lost.count(), 4);
}

// Slashes are inserted after the day and the month, so "12052020" shows "12/05/2020"; letters,
// dashes and a ninth digit are dropped. value() is empty both for a partial date such as "12/05"
// and for an impossible one such as "31/02/2020", though the text keeps what was typed.
TEST(DateBox, TypingGivesDdMmYyyyOrEmpty) {
    struct Case {
        QString typed;
        QString text;
        QString value;
    };
    const Case cases[] = {
        {QStringLiteral("12052020"), QStringLiteral("12/05/2020"), QStringLiteral("12/05/2020")},
        {QStringLiteral("12/05/2020"), QStringLiteral("12/05/2020"), QStringLiteral("12/05/2020")},
        {QStringLiteral("1a2-0520209"), QStringLiteral("12/05/2020"), QStringLiteral("12/05/2020")},
        {QStringLiteral("1205"), QStringLiteral("12/05"), QStringLiteral("")},
        {QStringLiteral("31022020"), QStringLiteral("31/02/2020"), QStringLiteral("")},
        {QStringLiteral(""), QStringLiteral(""), QStringLiteral("")},
    };
    for (const Case& c : cases) {
        DateBox box;
        QTest::keyClicks(&box, c.typed);
        EXPECT_EQ(box.text().toStdString(), c.text.toStdString()) << c.typed.toStdString();
        EXPECT_EQ(box.value().toStdString(), c.value.toStdString()) << c.typed.toStdString();
    }

    DateBox box;
    QTest::keyClicks(&box, QStringLiteral("120"));
    // "120" shows "12/0"; Backspace leaves "12", so the slash inserted after the day goes together
    // with the deleted digit.
    QTest::keyClick(&box, Qt::Key_Backspace);
    EXPECT_EQ(box.text().toStdString(), "12");
    box.setValue(QStringLiteral("05/06/2021"));
    EXPECT_EQ(box.value().toStdString(), "05/06/2021");
    box.setValue(QString());
    EXPECT_TRUE(box.text().isEmpty());
}

TEST(DateBox, LeavingWithAnImpossibleOrTooEarlyDateShowsItsMessage) {
    RecordingMessages messages;
    DateBox box;
    box.setMessages(&messages);
    // The minimum is inclusive: "01/01/1990" shows nothing, and the day before it shows the
    // minimum message.
    box.setFechamin(QStringLiteral("01/01/1990"));
    box.setMensajeerrmin(QStringLiteral("La fecha ingresada no alcanza el mínimo permitido"));

    struct Case {
        QString value;
        QString message;
    };
    const Case cases[] = {
        {QStringLiteral(""), QString()},
        {QStringLiteral("01/01/1990"), QString()},
        {QStringLiteral("31/12/1989"), QStringLiteral("La fecha ingresada no alcanza el mínimo permitido")},
        {QStringLiteral("31/02/2020"), QStringLiteral("La fecha ingresada es inválida.")},
        {QStringLiteral("12/05"), QStringLiteral("La fecha ingresada es inválida.")},
    };
    for (const Case& c : cases) {
        messages.boxes.clear();
        box.setValue(c.value);
        leave(box);
        // A null expected message means lastText() must be empty after the clear, which is how "no
        // box" is checked here. Impossible and partial dates get the fixed invalid-date text, not
        // the minimum one.
        EXPECT_EQ(messages.lastText().toStdString(), c.message.toStdString()) << c.value.toStdString();
    }
    // The box keeps a date below its minimum: the screens' own rules decide on it.
    box.setValue(QStringLiteral("31/12/1989"));
    EXPECT_EQ(box.value().toStdString(), "31/12/1989");
}
