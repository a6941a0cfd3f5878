#include "shell/ui/DesktopMessages.h"

#include <QApplication>
#include <QCursor>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

// A box asked during long work (the busy pointer on) shows the normal pointer, and the busy one comes back
// for the rest of the work; an error box ends the busy pointer.
TEST(DesktopMessages, ABoxShowsTheNormalPointerAndLeavesTheWorkItsOwn) {
    struct Case {
        const char* name;
        void (*show)(Messages&);
        bool busyAfterwards;
    };
    const Case cases[] = {
        {"information", [](Messages& m) { m.MuestroInformacion(QStringLiteral("Aviso")); }, true},
        {"error", [](Messages& m) { m.MuestroError(QStringLiteral("Falla")); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DesktopMessages messages(nullptr);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        Qt::CursorShape whileShown = Qt::WaitCursor;
        QTimer::singleShot(0, [&] {
            const QCursor* cursor = QApplication::overrideCursor();
            whileShown = cursor ? cursor->shape() : Qt::ArrowCursor;
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                box->accept();
        });
        c.show(messages);
        EXPECT_EQ(whileShown, Qt::ArrowCursor);
        EXPECT_EQ(QApplication::overrideCursor() != nullptr, c.busyAfterwards);
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
    }
}

// A box offers no minimize or maximize button, is wide enough for its caption, and a box shown before any
// window of the program (at start-up) takes the keyboard.
TEST(DesktopMessages, ABoxIsADialogWideEnoughForItsCaptionAndTakesTheKeyboard) {
    DesktopMessages messages(nullptr);
    Qt::WindowFlags flags;
    int width = 0;
    int captionWidth = 0;
    bool active = false;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_TRUE(box);
        QTRY_VERIFY(QApplication::activeWindow() == box);
        active = true;
        flags = box->windowFlags();
        width = box->width();
        QFont bold = box->font();
        bold.setBold(true);
        captionWidth = QFontMetrics(bold).horizontalAdvance(box->windowTitle());
        box->accept();
    });
    messages.MuestroAdvertencia(QStringLiteral("CUIT INVALIDA"));
    EXPECT_TRUE(active);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_GT(width, captionWidth + 100);
}
