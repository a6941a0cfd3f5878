/*
 * Checks FrmCreacion, the window that writes the filing once it is shown and then closes. The
 * tests cover its progress label and bar, the time it reports after each record, and that progress
 * outside the record range is ignored.
 */
#include "filing/FilingFixture.h"
#include "filing/ui/FrmCreacion.h"
#include "shell/ui/ScreenOpener.h"
#include "support/ChildOf.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QTime>

#include <gtest/gtest.h>

namespace {

class FrmCreacionTest : public FilingFixture {};

TEST_F(FrmCreacionTest, WritesTheFileOnActivationShowingItsProgressAndCloses) {
    addPlainLocation();
    addVoucher(QStringLiteral("05012021"), QStringLiteral("1"));
    FrmCreacion form(context);
    QStringList times;
    form.setLineTime([&times](const QString& time) { times << time; });
    // The item count handed to the writer; the single voucher holds one item.
    form.nCantidadR2 = 1;
    form.writer().setVerificationComponent([](const QString&, const QString&, const QString&,
                                              const QString&) { return QStringLiteral("004711"); });
    // Runs the form by showing it and processing events, which lets its activation write the file
    // before the result is read.
    ScreenOpener::setHook([](QDialog& dialog) {
        dialog.show();
        QApplication::processEvents();
        return dialog.result();
    });
    form.Inicializo();
    ScreenOpener::setHook({});

    ASSERT_TRUE(form.outcome().ok()) << form.outcome().message().toStdString();
    EXPECT_EQ(form.outcome()->fileName, QStringLiteral("004711F48217G.TXT"));
    EXPECT_EQ(childOf<QLabel>(form, "lblPorcentaje")->text(), QStringLiteral("100%"));
    auto* bar = childOf<QFrame>(form, "Shape1");
    // At 100% the bar is as wide as the percentage label.
    EXPECT_EQ(bar->width(), childOf<QLabel>(form, "lblPorcentaje")->width());
    EXPECT_FALSE(form.isVisible());
    // The main window's clock panel is told the time after each of the four records.
    ASSERT_EQ(times.size(), 4);
    for (const QString& time : times)
        EXPECT_TRUE(QTime::fromString(time, QStringLiteral("hh:mm:ss")).isValid()) << time.toStdString();
}

TEST_F(FrmCreacionTest, OutOfRangeProgressChangesNothing) {
    FrmCreacion form(context);
    auto* label = childOf<QLabel>(form, "lblPorcentaje");
    form.actBarra(1, 4);
    EXPECT_EQ(label->text(), QStringLiteral("25%"));
    // A record past the total and a negative one both leave the label unchanged.
    form.actBarra(5, 4);
    form.actBarra(-1, 4);
    EXPECT_EQ(label->text(), QStringLiteral("25%"));
}

}  // namespace
