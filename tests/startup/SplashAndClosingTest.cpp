/*
 * Tests of the two timed dialogs: the start-up splash that slides its label and then opens the
 * main window through a callback, and the closing notice that shuts itself. Each test stops the
 * dialog's 100 ms timer and calls tick itself, so the count of ticks rather than wall time decides
 * each step.
 */
#include "startup/ui/FrmSalida.h"
#include "startup/ui/frmPresentacion.h"
#include "support/ChildOf.h"

#include <QLabel>
#include <QTimer>

#include <gtest/gtest.h>

TEST(frmPresentacion, SlidesTheLabelAndOpensTheMainWindowOnTheThirtiethTick) {
    int opened = 0;
    frmPresentacion splash([&] { ++opened; });
    splash.show();
    EXPECT_EQ(splash.timer()->interval(), 100);
    splash.timer()->stop();  // the test drives the ticks
    auto* label = childOf<QLabel>(splash, "lblCargando");
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), QStringLiteral("Cargando contribuyente ..."));
    // The label's left edge is kept in twips, and its x in pixels is that value divided by 15:
    // 4680 gives 312.
    EXPECT_EQ(splash.labelLeftTwips(), 4680);
    EXPECT_EQ(label->x(), 4680 / 15);
    EXPECT_FALSE(childOf<QLabel>(splash, "lblBeta")->isVisibleTo(&splash));

    splash.tick();  // the first tick does not move the label
    EXPECT_EQ(splash.labelLeftTwips(), 4680);
    splash.tick();
    EXPECT_EQ(splash.labelLeftTwips(), 4580);
    for (int tick = 3; tick <= 29; ++tick)
        splash.tick();
    EXPECT_EQ(opened, 0);
    EXPECT_TRUE(splash.isVisible());
    // After 29 ticks the callback has not run and the label rests at 2380 twips.
    EXPECT_EQ(splash.labelLeftTwips(), 2380);

    splash.tick();
    EXPECT_EQ(opened, 1);
    // After 30 ticks the counter reads 300; the label gets its new text but keeps its place.
    EXPECT_EQ(splash.counter(), 300);
    EXPECT_FALSE(splash.isVisible());
    EXPECT_EQ(splash.result(), QDialog::Accepted);
    EXPECT_EQ(label->text(), QStringLiteral("Migrando información"));
    EXPECT_EQ(splash.labelLeftTwips(), 2380);
    EXPECT_EQ(label->x(), 2380 / 15);

    splash.tick();  // a late tick opens nothing more
    EXPECT_EQ(opened, 1);
}

TEST(frmPresentacion, EscapeDoesNotCloseIt) {
    int opened = 0;
    frmPresentacion splash([&] { ++opened; });
    splash.show();
    // reject is what Escape triggers; the splash stays open and the callback does not run.
    splash.reject();
    EXPECT_TRUE(splash.isVisible());
    EXPECT_EQ(opened, 0);
}

TEST(FrmSalida, ClosesOnTheFifteenthTick) {
    FrmSalida notice;
    notice.show();
    EXPECT_EQ(notice.windowTitle(), QStringLiteral("Cerrando el sistema ..."));
    EXPECT_EQ(
        childOf<QLabel>(notice, "lblMensaje")->text(),
        QStringLiteral("Recuerde realizar periodicamente copia de seguridad de sus datos. Aguarde mientras "
                       "se cierra el sistema."));
    EXPECT_EQ(notice.timer()->interval(), 100);
    notice.timer()->stop();
    for (int tick = 1; tick <= 14; ++tick)
        notice.tick();
    EXPECT_TRUE(notice.isVisible());
    // At 100 ms a tick, the fifteenth tick closes the notice after about 1.5 seconds, with
    // Accepted as its result.
    notice.tick();
    EXPECT_FALSE(notice.isVisible());
    EXPECT_EQ(notice.result(), QDialog::Accepted);
}
