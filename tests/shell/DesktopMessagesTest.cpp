#include "shell/ui/DesktopMessages.h"

#include <QApplication>
#include <QCursor>
#include <QMessageBox>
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
