/*
 * Tests the launcher window over a temporary program folder whose help page is copied in,
 * recording each program start instead of running it. Taxpayers are written to the host first
 * through the test folder, or typed into the form with simulated keys and clicks; the tests then
 * check the list order, keyboard start, a failing start, the form's refusals and focus, the F1
 * help page and field widths. Registrations are read back with HostReader to confirm they reached
 * the host database. A parameterized case set shows that TaxpayerEntry::check and the form give
 * the same refusal text.
 */
#include "host/TaxpayerEntry.h"
#include "host/ui/LauncherWindow.h"
#include "shell/ui/HelpWindow.h"
#include "storage/HostReader.h"
#include "support/ChildOf.h"
#include "support/RecordingMessages.h"
#include "support/TempProgramFolder.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

// One program start the window asked for, kept in place of starting it.
struct Started {
    QString program;
    QStringList arguments;
};

// A launcher over a fresh program folder (with its help pages) and its host folder, recording what it would
// start.
class Launcher {
  public:
    // The help page is copied so F1 has a page to open.
    Launcher() {
        QDir().mkpath(folder.file(QStringLiteral("help")));
        QFile::copy(QStringLiteral(LEY_SOURCE_DIR "/data/help/ley48217g-host.html"),
                    folder.file(QStringLiteral("help/ley48217g-host.html")));
    }
    // An empty host folder means the test folder's own host folder.
    void open(const QString& hostFolder = {}) {
        window = std::make_unique<LauncherWindow>(
            folder.path(), hostFolder.isEmpty() ? folder.hostFolder() : hostFolder, messages,
            [this](const QString& program, const QStringList& arguments) {
                started.push_back({program, arguments});
                // Every start is recorded and answers startSucceeds, so a test can make the start
                // fail.
                return startSucceeds;
            });
        window->show();
        // Focus checks below need the window to be the active one.
        QApplication::setActiveWindow(window.get());
    }
    void addToHost(const QString& cuit, const QString& name) {
        ASSERT_TRUE(folder.addToHost({.cuit = cuit, .name = name}));
    }
    template <typename W>
    W* control(const char* name) {
        return childOf<W>(*window, name);
    }
    void type(const char* name, const QString& text) {
        QLineEdit* edit = control<QLineEdit>(name);
        // Focus first, so typed keys go to this field.
        edit->setFocus();
        QTest::keyClicks(edit, text);
    }

    TempProgramFolder folder;
    RecordingMessages messages;
    std::vector<Started> started;
    bool startSucceeds = true;
    std::unique_ptr<LauncherWindow> window;
};

TEST(LauncherWindow, ListsTheRegisteredTaxpayersByNameAndStartsTheProgramWithTheChosenCuit) {
    Launcher launcher;
    launcher.addToHost(QStringLiteral("30-50000000-3"), QStringLiteral("REFINERIA DEL SUR SA"));
    launcher.addToHost(QStringLiteral("20123456786"), QStringLiteral("ACEITERA DEL NORTE SA"));
    launcher.open();
    // Sorted by name: ACEITERA comes before REFINERIA, so 20123456786 is listed first though it
    // was added second.
    EXPECT_EQ(launcher.window->listedCuits(), (QStringList{"20123456786", "30-50000000-3"}));
    QTreeWidget* list = launcher.control<QTreeWidget>("lstContribuyentes");
    EXPECT_TRUE(list->hasFocus());

    // The keyboard alone: down to the second taxpayer, Enter starts the program.
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    ASSERT_EQ(launcher.started.size(), 1u);
    // The program started is Ley48217G in the program folder, given the chosen CUIT text as its
    // only argument.
    EXPECT_EQ(launcher.started.front().program, launcher.folder.file(QStringLiteral("Ley48217G")));
    EXPECT_EQ(launcher.started.front().arguments, QStringList{QStringLiteral("30-50000000-3")});
    // A successful start hides the launcher.
    EXPECT_FALSE(launcher.window->isVisible());
}

TEST(LauncherWindow, AProgramThatDoesNotStartIsReportedAndTheWindowStays) {
    Launcher launcher;
    launcher.addToHost(QStringLiteral("20123456786"), QStringLiteral("ACEITERA DEL NORTE SA"));
    launcher.startSucceeds = false;
    launcher.open();
    // The only taxpayer is selected, so the button is enabled.
    QTest::mouseClick(launcher.control<QPushButton>("cmdIniciar"), Qt::LeftButton);
    EXPECT_TRUE(launcher.messages.lastMessage().contains(QStringLiteral("No se pudo iniciar el programa")))
        << launcher.messages.lastMessage().toStdString();
    // A failed start keeps the window open for another try.
    EXPECT_TRUE(launcher.window->isVisible());
}

TEST(LauncherWindow, WithoutTaxpayersTheFormHasTheFocusAndNothingCanBeStarted) {
    Launcher launcher;
    launcher.open();
    EXPECT_TRUE(launcher.window->listedCuits().isEmpty());
    // With an empty list, focus goes to the CUIT field and starting is disabled, without any
    // message box.
    EXPECT_TRUE(launcher.control<QLineEdit>("txtCuit")->hasFocus());
    EXPECT_FALSE(launcher.control<QPushButton>("cmdIniciar")->isEnabled());
    EXPECT_TRUE(launcher.messages.boxes.isEmpty());
}

TEST(LauncherWindow, RegistersATaxpayerThatTheHostThenFinds) {
    Launcher launcher;
    launcher.open();
    launcher.type("txtCuit", QStringLiteral("20-12345678-6"));
    launcher.type("txtNombre", QStringLiteral("ESTABLECIMIENTO DEMOSTRACION S.A."));
    launcher.type("txtMesCierre", QStringLiteral("6"));
    launcher.type("txtCalle", QStringLiteral("AV. SIEMPRE VIVA"));
    launcher.type("txtNumero", QStringLiteral("742"));
    launcher.type("txtLocalidad", QStringLiteral("VILLA MARIA"));
    // Return in the last field typed registers the taxpayer as the register button would.
    QTest::keyClick(launcher.control<QLineEdit>("txtLocalidad"), Qt::Key_Return);

    EXPECT_TRUE(launcher.messages.boxes.isEmpty()) << launcher.messages.lastMessage().toStdString();
    EXPECT_EQ(launcher.window->listedCuits(), QStringList{QStringLiteral("20-12345678-6")});
    // The form is cleared for the next entry and focus returns to the list.
    EXPECT_TRUE(launcher.control<QLineEdit>("txtCuit")->text().isEmpty()) << "the form is ready for another";
    EXPECT_TRUE(launcher.control<QTreeWidget>("lstContribuyentes")->hasFocus());
    const HostReader reader(launcher.folder.hostFolder(), launcher.folder.settings().databasePassword);
    const auto found = reader.findTaxpayer(QStringLiteral("20-12345678-6"));
    ASSERT_TRUE(found.ok() && found.value()) << found.message().toStdString();
    EXPECT_EQ(found.value()->descrip, QStringLiteral("ESTABLECIMIENTO DEMOSTRACION S.A."));
    // The typed month 6 is stored and reads back as 6.
    EXPECT_EQ(found.value()->mesCierreEjCom.toInt(), 6);
    const auto domicile = reader.findDomicile(found.value()->ncontrib);
    ASSERT_TRUE(domicile.ok() && domicile.value()) << domicile.message().toStdString();
    // The domicile's first part is the street as typed.
    EXPECT_EQ(domicile.value()->first(), QStringLiteral("AV. SIEMPRE VIVA"));
}

// The form refuses what the host tool's add-taxpayer refuses, with the same words, and leaves the cursor on
// the field to correct; nothing is written.
struct Refusal {
    const char* name;
    const char* cuit;
    // The taxpayer's name; field is the object name of the field expected to take focus.
    const char* taxpayer;
    const char* month;
    const char* field;
    const char* message;
};

class LauncherRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(LauncherRefusal, ShowsTheCheckAndFocusesTheField) {
    const Refusal& refusal = GetParam();
    TaxpayerEntry entry;
    entry.cuit = QString::fromUtf8(refusal.cuit);
    entry.name = QString::fromUtf8(refusal.taxpayer);
    entry.closingMonth = QString::fromUtf8(refusal.month);
    // The entry check alone gives the same text the form shows.
    EXPECT_EQ(entry.check().problem, QString::fromUtf8(refusal.message));

    Launcher launcher;
    launcher.open();
    launcher.type("txtCuit", entry.cuit);
    launcher.type("txtNombre", entry.name);
    launcher.type("txtMesCierre", entry.closingMonth);
    // Clicking register runs the same checks on the typed fields.
    QTest::mouseClick(launcher.control<QPushButton>("cmdRegistrar"), Qt::LeftButton);
    EXPECT_EQ(launcher.messages.lastMessage(), QString::fromUtf8(refusal.message));
    EXPECT_TRUE(launcher.control<QLineEdit>(refusal.field)->hasFocus());
    // A refusal writes nothing, so no taxpayer database appears.
    EXPECT_FALSE(QFile::exists(QDir(launcher.folder.hostFolder()).filePath(QStringLiteral("orva.mdb"))));
}

INSTANTIATE_TEST_SUITE_P(
    Checks, LauncherRefusal,
    ::testing::Values(
        Refusal{"NoCuit", "  ", "ACEITERA SA", "", "txtCuit", "Falta la CUIT del contribuyente."},
        Refusal{"NoName", "20123456786", "", "", "txtNombre", "Falta el nombre del contribuyente."},
        Refusal{"MonthZero", "20123456786", "ACEITERA SA", "0", "txtMesCierre",
                "El mes de cierre debe ser un número de 1 a 12."},
        Refusal{"MonthThirteen", "20123456786", "ACEITERA SA", "13", "txtMesCierre",
                "El mes de cierre debe ser un número de 1 a 12."},
        Refusal{"MonthNotANumber", "20123456786", "ACEITERA SA", "ju", "txtMesCierre",
                "El mes de cierre debe ser un número de 1 a 12."}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return info.param.name; });

TEST(LauncherWindow, F1OpensItsHelpPage) {
    Launcher launcher;
    launcher.open();
    QTest::keyClick(launcher.window.get(), Qt::Key_F1);
    // The help window is a child of the launcher, found by type.
    HelpWindow* help = childOf<HelpWindow>(*launcher.window);
    ASSERT_TRUE(help);
    EXPECT_TRUE(help->currentFile().endsWith(QStringLiteral("help/ley48217g-host.html")))
        << help->currentFile().toStdString();
}

TEST(LauncherWindow, EveryFieldShowsItsLongestValueAtTheFirstSize) {
    Launcher launcher;
    launcher.open();
    const QString longest[][2] = {{"txtCuit", "20-12345678-6"},
                                  {"txtNombre", "ESTABLECIMIENTO DEMOSTRACION S.A."},
                                  {"txtMesCierre", "12"},
                                  {"txtCodigoPostal", "X5900ABC"},
                                  {"txtProvincia", "24"}};
    // Each field must fit its longest value plus 8 pixels of margin at the window's first size.
    for (const auto& [name, text] : longest) {
        QLineEdit* edit = launcher.control<QLineEdit>(name.toLatin1().constData());
        EXPECT_GE(edit->width(), edit->fontMetrics().horizontalAdvance(text) + 8) << name.toStdString();
    }
    // Only when LEY_SCREENSHOTS names a folder: two taxpayers are added, the list refreshed and
    // the window saved as launcher.png there.
    if (const QByteArray folder = qgetenv("LEY_SCREENSHOTS"); !folder.isEmpty()) {
        launcher.addToHost(QStringLiteral("20-12345678-6"),
                           QStringLiteral("ESTABLECIMIENTO DEMOSTRACION S.A."));
        launcher.addToHost(QStringLiteral("30-50000000-3"), QStringLiteral("REFINERIA DEL SUR SA"));
        launcher.window->refresh();
        launcher.window->grab().save(QString::fromLocal8Bit(folder) + QStringLiteral("/launcher.png"));
    }
}

}  // namespace

// The host folder is given as the program folder's parent; the window names it as a plain path.
TEST(LauncherWindow, ShowsTheHostFolderAsACleanPath) {
    Launcher launcher;
    // The program folder's parent, written with "/..".
    launcher.open(launcher.folder.path() + QStringLiteral("/.."));
    const QString shown = launcher.control<QLabel>("lblCarpetaHost")->text();
    EXPECT_FALSE(shown.contains(QStringLiteral(".."))) << shown.toStdString();
    // The label shows the cleaned path in the platform's separators.
    EXPECT_TRUE(shown.endsWith(
        QDir::toNativeSeparators(QDir::cleanPath(launcher.folder.path() + QStringLiteral("/..")))))
        << shown.toStdString();
}
