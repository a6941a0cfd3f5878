/*
 * Checks that installing Qt's Spanish catalogue translates QMessageBox's standard buttons, a label
 * in Qt's own file dialog and the file icon provider's type name for a folder. The translator is
 * installed on the running application before any widget is made. At the end it is removed and
 * then deleted, so later tests in the same process see Qt untranslated and the application holds
 * no dangling pointer.
 */
#include "platform/QtTranslations.h"
#include "support/ChildOf.h"

#include <QAbstractFileIconProvider>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>

#include <gtest/gtest.h>

namespace {

TEST(QtTranslations, QtsOwnButtonsAndDialogsSpeakSpanish) {
    QTranslator* translator = QtTranslations::installSpanish(*QCoreApplication::instance());
    ASSERT_NE(translator, nullptr) << "Qt's Spanish catalogue is not installed (qt6-translations-l10n)";

    QMessageBox box(QMessageBox::Question, QStringLiteral("Confirmación"), QStringLiteral("¿Continúa?"),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Ok | QMessageBox::Cancel);
    // Mnemonic '&' markers are removed, so only the visible words are compared.
    EXPECT_EQ(box.button(QMessageBox::Yes)->text().remove(QLatin1Char('&')), QStringLiteral("Sí"));
    EXPECT_EQ(box.button(QMessageBox::No)->text().remove(QLatin1Char('&')), QStringLiteral("No"));
    EXPECT_EQ(box.button(QMessageBox::Ok)->text().remove(QLatin1Char('&')), QStringLiteral("Aceptar"));
    EXPECT_EQ(box.button(QMessageBox::Cancel)->text().remove(QLatin1Char('&')), QStringLiteral("Cancelar"));

    QFileDialog dialog;
    // Without the native dialog, Qt builds its own widgets with object names, so childOf can find
    // "lookInLabel".
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    const auto* lookIn = childOf<QLabel>(dialog, "lookInLabel");
    ASSERT_NE(lookIn, nullptr);
    EXPECT_EQ(lookIn->text().remove(QLatin1Char('&')), QStringLiteral("Ver en:"));
    // The file list's kind of a folder, which Qt's catalogue leaves in English.
    EXPECT_EQ(QAbstractFileIconProvider().type(QFileInfo(QDir::tempPath())), QStringLiteral("Carpeta"));

    QCoreApplication::removeTranslator(translator);
    delete translator;
}

}  // namespace
