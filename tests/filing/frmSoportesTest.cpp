/*
 * Drives the frmSoportes window through its widgets, found by object name, over a temporary
 * program folder whose subfolders are the diskette mount point and the roots of drives of each
 * kind. The window gets recording messages, the working context and a drive list, and its summary
 * printing, text prompt, folder picker and formatting tool are replaced by lambdas. Each test then
 * clicks buttons or emits list signals and checks the fields, the boxes shown, the files on disk
 * and the outcome the window keeps. One test reaches the window through the generation's steps and
 * ScreenOpener's hook instead of opening it here.
 */
#include "filing/ui/FrmGeneracion.h"
#include "filing/ui/frmSoportes.h"
#include "shell/ui/ScreenOpener.h"
#include "startup/ContextoTrabajo.h"
#include "support/AccessKeyCheck.h"
#include "support/ChildOf.h"
#include "support/FieldWidthCheck.h"
#include "support/PrintQString.h"
#include "support/RecordingMessages.h"
#include "support/TempProgramFolder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <tuple>

namespace {

const QString kArchivo = QStringLiteral("004711F48217G.TXT");

class frmSoportesTest : public ::testing::Test {
  protected:
    // A one-line filing file, so accepting has something to copy.
    void SetUp() override {
        for (const char* name : {"temporal", "disquete", "fijo/datos", "usb", "cd", "ram"})
            QDir().mkpath(root.filePath(QString::fromLatin1(name)));
        contexto.CarpetaAplicacion = folder.path() + QLatin1Char('/');
        contexto.CarpetaTemporal = root.filePath(QStringLiteral("temporal"));
        contexto.ArchivoPresentacion = kArchivo;
        contexto.NroVerificadorActivo = QStringLiteral("4711");
        settings.disketteMountPoint = root.filePath(QStringLiteral("disquete"));
        QFile file(QDir(contexto.CarpetaTemporal).filePath(kArchivo));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("registro\r\n");
    }

    // Drives named after their kind, each a folder of the test.
    QList<Drive> drives() const {
        // The drive list is the only view of drives the window gets; raiz is the test's host
        // folder, and the folder tab shows it for the program folder.
        return {{QStringLiteral("fijo"), root.filePath(QStringLiteral("fijo")), DriveType::Fixed},
                {QStringLiteral("usb"), root.filePath(QStringLiteral("usb")), DriveType::Removable},
                {QStringLiteral("cd"), root.filePath(QStringLiteral("cd")), DriveType::CdRom},
                {QStringLiteral("ram"), root.filePath(QStringLiteral("ram")), DriveType::RamDisk},
                {QStringLiteral("raiz"), folder.hostFolder(), DriveType::Fixed}};
    }

    std::unique_ptr<frmSoportes> open() {
        // The drive list is passed as a callable, not as a list.
        auto form = std::make_unique<frmSoportes>(messages, contexto, settings, [this] { return drives(); });
        // Records the folder printed for and returns true, so accepting ends as copied.
        form->setSummary([this](const SummaryData&, const QString& carpeta, const MediaOutput::Status&) {
            printed << carpeta;
            return true;
        });
        form->show();
        return form;
    }
    static QString folderText(frmSoportes& form) { return childOf<QLineEdit>(form, "txtCarpeta")->text(); }
    // setCurrentIndex alone does not emit activated, which the window reacts to, so the signal is
    // emitted by hand.
    static void choose(frmSoportes& form, const QString& drive) {
        auto* list = childOf<QComboBox>(form, "cmbUnidades2");
        const int index = list->findText(drive);
        list->setCurrentIndex(index);
        emit list->activated(index);
    }

    TempProgramFolder folder;
    QDir root{folder.hostFolder()};
    ContextoTrabajo contexto;
    Settings settings = Settings::defaults();
    RecordingMessages messages;
    QStringList printed;
};

TEST_F(frmSoportesTest, OpensOnTheDiskette) {
    auto form = open();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Generar Disquete"));
    auto* tabs = childOf<QTabWidget>(*form, "SSTab1");
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("Vía disquete"));
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("Generación de Archivo"));
    auto* diskette = childOf<QComboBox>(*form, "cmbUnidades");
    // The diskette tab offers the single drive A: whatever drives the list holds.
    EXPECT_EQ(diskette->count(), 1);
    EXPECT_EQ(diskette->currentText(), QStringLiteral("A:"));
    EXPECT_EQ(folderText(*form), QStringLiteral("A:"));
    EXPECT_TRUE(childOf<QLineEdit>(*form, "txtCarpeta")->isEnabled()) << "a folder may be typed";
    EXPECT_EQ(childOf<QComboBox>(*form, "cmbUnidades2")->count(), 5);
    EXPECT_FALSE(childOf<QCheckBox>(*form, "chkInternet")->isVisible());
    EXPECT_TRUE(childOf<QPushButton>(*form, "btnFormatear")->isEnabled());
    // The verification number 4711 is shown padded to six digits, 004711.
    EXPECT_EQ(childOf<QLabel>(*form, "Label2")->text(), QStringLiteral("N° Verificador: 004711"));
    EXPECT_EQ(form->property("helpPage").toString(), QStringLiteral("frmSoportes.html"));
}

TEST_F(frmSoportesTest, TheDriveKindSetsTheButtonsAndTheFolder) {
    auto form = open();
    childOf<QTabWidget>(*form, "SSTab1")->setCurrentIndex(1);
    EXPECT_EQ(folderText(*form), contexto.CarpetaAplicacion) << "the folder tab starts at the program folder";
    EXPECT_EQ(childOf<QComboBox>(*form, "cmbUnidades2")->currentText(), QStringLiteral("raiz"));
    auto* crear = childOf<QPushButton>(*form, "btnCrear");
    auto* examinar = childOf<QPushButton>(*form, "btnExaminar");
    struct Case {
        const char* drive;
        bool crear;
        bool examinar;
        QString folder;
        const char* error;
    };
    const QString programa = folder.path();
    // A removable drive can be browsed but not created on, and its folder is its root with a
    // slash; a CD keeps the folder already shown; a RAM disk is refused and nothing changes.
    const Case cases[] = {
        {"usb", false, true, root.filePath(QStringLiteral("usb/")), nullptr},
        {"fijo", true, true, root.filePath(QStringLiteral("fijo/")), nullptr},
        {"cd", false, false, programa, nullptr},
        {"ram", false, false, programa, "Unidad de disco inválida"},  // nothing changes
    };
    for (const Case& c : cases) {
        messages.boxes.clear();
        choose(*form, QString::fromLatin1(c.drive));
        EXPECT_EQ(crear->isEnabled(), c.crear) << c.drive;
        EXPECT_EQ(examinar->isEnabled(), c.examinar) << c.drive;
        EXPECT_EQ(folderText(*form), c.folder) << c.drive;
        EXPECT_EQ(messages.lastMessage(), c.error ? QString::fromUtf8(c.error) : QString()) << c.drive;
    }
    // Going back to the diskette tab puts A: back as the folder.
    childOf<QTabWidget>(*form, "SSTab1")->setCurrentIndex(0);
    EXPECT_EQ(folderText(*form), QStringLiteral("A:"));
}

TEST_F(frmSoportesTest, TheFolderListCreatesAndPicksFolders) {
    auto form = open();
    childOf<QTabWidget>(*form, "SSTab1")->setCurrentIndex(1);
    choose(*form, QStringLiteral("fijo"));
    auto* list = childOf<QListWidget>(*form, "Dir1");
    // The list shows ".." and the one subfolder, datos.
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(1)->text(), QStringLiteral("datos"));
    emit list->itemClicked(list->item(1));
    EXPECT_EQ(folderText(*form), root.filePath(QStringLiteral("fijo/datos/")));

    QStringList asked;
    // Stands for the name prompt; it records the title and text asked and answers "entrega".
    form->askText = [&](const QString& title, const QString& text) {
        asked << title << text;
        return QStringLiteral("entrega");
    };
    childOf<QPushButton>(*form, "btnCrear")->click();
    EXPECT_EQ(asked, (QStringList{QStringLiteral("Crear Carpeta"),
                                  QStringLiteral("Introduzca el nombre de la carpeta que quiere crear")}));
    EXPECT_TRUE(QFileInfo(root.filePath(QStringLiteral("fijo/datos/entrega"))).isDir());
    EXPECT_EQ(folderText(*form), root.filePath(QStringLiteral("fijo/datos/entrega/")));
    // ".." takes the list back to datos, so creating entrega again clashes with the folder just
    // made.
    emit list->itemActivated(list->item(0));  // ".." back up
    childOf<QPushButton>(*form, "btnCrear")->click();
    EXPECT_EQ(messages.lastMessage(),
              QStringLiteral("Ya existe la carpeta ") + root.filePath(QStringLiteral("fijo/datos/entrega")));

    // "..." opens a folder picker at the folder text and moves the list to the chosen folder; a closed picker
    // changes nothing.
    QString desde;
    QString elegida;
    // Stands for the folder picker; an empty elegida is a closed picker.
    form->chooseFolder = [&](const QString& carpeta) {
        desde = carpeta;
        return elegida;
    };
    childOf<QPushButton>(*form, "btnExaminar")->click();
    EXPECT_EQ(desde, root.filePath(QStringLiteral("fijo/datos/")));
    EXPECT_EQ(folderText(*form), root.filePath(QStringLiteral("fijo/datos/")));
    elegida = root.filePath(QStringLiteral("fijo/datos/entrega"));
    childOf<QPushButton>(*form, "btnExaminar")->click();
    EXPECT_EQ(folderText(*form), root.filePath(QStringLiteral("fijo/datos/entrega/")));
    // The list keeps the path without the trailing slash that the folder text carries.
    EXPECT_EQ(list->property("path").toString(), elegida);

    // A typed folder is taken on Enter; one that does not exist is refused and kept for mending.
    auto* carpeta = childOf<QLineEdit>(*form, "txtCarpeta");
    ASSERT_TRUE(carpeta->isEnabled());
    ASSERT_FALSE(carpeta->isReadOnly());
    // Each tuple is the typed text, the text shown after Enter and the expected message.
    for (const auto& [escrita, mostrada, error] :
         {std::tuple{root.filePath(QStringLiteral("fijo")), root.filePath(QStringLiteral("fijo/")),
                     QString()},
          std::tuple{root.filePath(QStringLiteral("nada")), root.filePath(QStringLiteral("nada")),
                     QStringLiteral("No existe la carpeta ") + root.filePath(QStringLiteral("nada"))}}) {
        messages.boxes.clear();
        carpeta->setFocus();
        carpeta->setText(escrita);
        QTest::keyClick(carpeta, Qt::Key_Return);
        EXPECT_EQ(folderText(*form), mostrada);
        EXPECT_EQ(messages.lastMessage(), error);
    }
    // Screenshots are saved only when LEY_SCREENSHOTS names a folder.
    if (const QString pictures = qEnvironmentVariable("LEY_SCREENSHOTS"); !pictures.isEmpty())
        form->grab().save(QDir(pictures).filePath(QStringLiteral("frmSoportes-carpeta.png")));
}

// Formatting goes through the system's tool, after the confirmation, and the window says how it ended in a
// plain box; while the tool works the window waits, out of reach.
TEST_F(frmSoportesTest, FormattingReportsHowTheSystemsToolEnded) {
    using End = FormatResult::End;
    // Each case says whether a tool exists, how the confirmation is answered, what the tool
    // returns and the message shown.
    struct Case {
        const char* name;
        bool tool;
        Messages::Answer confirmed;
        FormatResult run;
        const char* shown;
    };
    const Case cases[] = {
        {"no tool or no diskette mounted",
         false,
         Messages::Answer::Yes,
         {},
         "No se puede dar formato al disquete."},
        {"confirmation declined", true, Messages::Answer::No, {}, "Formateo cancelado por el usuario."},
        {"formatted", true, Messages::Answer::Yes, {End::Formatted, 0}, "Disquete formateado."},
        {"cancelled in the tool",
         true,
         Messages::Answer::Yes,
         {End::Cancelled, 0},
         "Formateo cancelado por el usuario."},
        {"the tool failed",
         true,
         Messages::Answer::Yes,
         {End::Failed, 4},
         "Error desconocido al dar formato 4"},
        {"the tool did not start",
         true,
         Messages::Answer::Yes,
         {End::NotStarted, 0},
         "No se puede dar formato al disquete."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto form = open();
        messages.boxes.clear();
        messages.answers.clear();
        // nullopt stands for no tool or no diskette mounted.
        form->formatTool = [&c](const QString& montaje) -> std::optional<FormatTool> {
            if (!c.tool)
                return std::nullopt;
            return FormatTool{QStringLiteral("gnome-disks"), {}, montaje};
        };
        int runs = 0;
        bool outOfReach = false;
        QString status;
        // Records, while the tool runs, whether the window is disabled and what the status bar
        // says.
        form->runFormat = [&](const FormatTool& tool) {
            ++runs;
            EXPECT_EQ(tool.device, settings.disketteMountPoint);
            outOfReach = !form->isEnabled();
            status = childOf<QStatusBar>(*form, "Estado")->currentMessage();
            return c.run;
        };
        messages.answers.enqueue(c.confirmed);
        childOf<QPushButton>(*form, "btnFormatear")->click();
        const bool confirmed = c.tool && c.confirmed == Messages::Answer::Yes;
        EXPECT_EQ(runs, confirmed ? 1 : 0);
        // With a tool there is a confirmation and then the result; without one only the result.
        ASSERT_EQ(messages.boxes.size(), c.tool ? 2 : 1);
        if (c.tool) {
            EXPECT_EQ(messages.boxes.first().caption, QStringLiteral("CONFIRMAR"));
        }
        EXPECT_EQ(messages.lastText(), QString::fromUtf8(c.shown));
        EXPECT_EQ(messages.boxes.last().icon, Messages::Icon::None);
        EXPECT_EQ(outOfReach, confirmed);
        EXPECT_EQ(status, confirmed ? QStringLiteral("Dando formato al disquete ...") : QString());
        EXPECT_TRUE(form->isEnabled());
        EXPECT_TRUE(childOf<QStatusBar>(*form, "Estado")->currentMessage().isEmpty());
    }
}

// At its first size the window reads whole on both tabs, with drives named as mounted volumes are, and Alt
// with a label's underlined letter reaches its field.
TEST_F(frmSoportesTest, ReadsWholeAndReachesItsFieldsByKey) {
    // Long mount paths as drive names, so the fields are checked against their longest values.
    frmSoportes form(messages, contexto, settings, [this] {
        return QList<Drive>{
            {QStringLiteral("/"), QStringLiteral("/"), DriveType::Fixed},
            {QStringLiteral("/media/contribuyente/KINGSTON 16GB"), root.filePath(QStringLiteral("usb")),
             DriveType::Removable},
            {QStringLiteral("/mnt/servidor/presentaciones"), root.filePath(QStringLiteral("fijo")),
             DriveType::Network},
        };
    });
    form.show();
    expectFieldsHoldTheirLongestValues(form);
    expectCaptionsWhole(form);
    expectAccessKeysReachTheirFields(form);
    if (const QString pictures = qEnvironmentVariable("LEY_SCREENSHOTS"); !pictures.isEmpty()) {
        childOf<QTabWidget>(form, "SSTab1")->setCurrentIndex(1);
        form.grab().save(QDir(pictures).filePath(QStringLiteral("frmSoportes-solapa2.png")));
    }
}

// The generation's media-output step hands the window the main window's clock: while the file is split onto
// diskettes, the time of each line read reaches it.
TEST_F(frmSoportesTest, TheGenerationsMediaStepTellsTheTimeOfEachLineRead) {
    // 1401 lines of 1000 bytes make 1,401,000 bytes, over the capacity, so the file is split and
    // every line read reports a time.
    QFile file(QDir(contexto.CarpetaTemporal).filePath(kArchivo));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    for (int line = 0; line < 1401; ++line)
        file.write(QByteArray(998, 'x') + "\r\n");
    file.close();
    QStringList times;
    // The hook gets the window in place of showing it: it accepts, confirming the diskettes and
    // cancelling the printer warning, then leaves with BtnNo.
    ScreenOpener::setHook([this](QDialog& dialog) {
        auto* form = qobject_cast<frmSoportes*>(&dialog);
        EXPECT_TRUE(form);
        if (form) {
            messages.answers << Messages::Answer::Yes
                             << Messages::Answer::Cancel;  // the diskettes; the printer
            childOf<QPushButton>(*form, "BtnSi")->click();
            childOf<QPushButton>(*form, "BtnNo")->click();
        }
        return int(QDialog::Rejected);
    });
    const GenerationStepCalls pasos = FrmGeneracion::desktopSteps(
        contexto, messages, settings, nullptr, [&times](const QString& time) { times << time; });
    pasos.copyToMedium(SummaryData{});
    // The hook is removed so later dialogs open normally.
    ScreenOpener::setHook({});
    EXPECT_EQ(times.size(), 1401);
    EXPECT_EQ(messages.boxes.first().caption, QStringLiteral("CONFIRMAR"));
}

TEST_F(frmSoportesTest, AcceptCopiesToTheChosenFolderAndCloses) {
    auto form = open();
    childOf<QTabWidget>(*form, "SSTab1")->setCurrentIndex(1);
    choose(*form, QStringLiteral("fijo"));
    childOf<QPushButton>(*form, "BtnSi")->click();
    // The folder route ends copied, hides the window and prints for the chosen folder.
    ASSERT_TRUE(form->outcome().ok());
    EXPECT_EQ(form->outcome().value(), MediaOutput::End::Copied);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(printed, QStringList{root.filePath(QStringLiteral("fijo/"))});
    EXPECT_TRUE(QFileInfo(root.filePath(QStringLiteral("fijo/")) + kArchivo).isFile());
    EXPECT_EQ(messages.lastMessage(), QStringLiteral("El proceso finalizó correctamente."));
}

TEST_F(frmSoportesTest, ACancelledDiskettePromptKeepsTheWindowOpenAndNoLeavesWithoutTheFile) {
    auto form = open();
    // The printer warning is answered with Ok and the diskette prompt with Cancel, so the copy
    // stops.
    messages.answers << Messages::Answer::Ok << Messages::Answer::Cancel;  // printer ready, no diskette
    childOf<QPushButton>(*form, "BtnSi")->click();
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(childOf<QStatusBar>(*form, "Estado")->currentMessage().isEmpty());
    // The window refuses to close by its frame while open.
    EXPECT_FALSE(form->close()) << "no control box";
    EXPECT_TRUE(form->isVisible());

    // BtnNo leaves the window, which ends as stopped and removes the filing file from the
    // temporary folder.
    childOf<QPushButton>(*form, "BtnNo")->click();
    EXPECT_FALSE(form->isVisible());
    ASSERT_TRUE(form->outcome().ok());
    EXPECT_EQ(form->outcome().value(), MediaOutput::End::Stopped);
    EXPECT_TRUE(QDir(contexto.CarpetaTemporal).isEmpty());
}

// What media output refuses is told once by the window, which stays open with the file where it was.
TEST_F(frmSoportesTest, ARefusalIsToldOnceAndKeepsTheWindowOpen) {
    // One case has no filing file; the other has a file but no mounted diskette after the printer
    // warning and the insert prompt.
    const QString missing = QStringLiteral("Aún no se ha generado el archivo de la presentación.");
    const QString notMounted = QStringLiteral("Disquete no insertado o defectuoso.");
    struct Case {
        const char* name;
        bool withFile;
        QList<Messages::Answer> answers;
        QString message;
    };
    const Case cases[] = {
        {"no filing file", false, {}, missing},
        {"no diskette", true, {Messages::Answer::Ok, Messages::Answer::Ok}, notMounted},  // printer, diskette
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        contexto.ArchivoPresentacion = c.withFile ? kArchivo : QString();
        auto form = open();
        // The window's own MediaOutput is reached to make every mount point read as unmounted.
        form->output().setMounted([](const QString&) { return false; });
        messages.boxes.clear();
        for (const Messages::Answer answer : c.answers)
            messages.answers.enqueue(answer);
        childOf<QPushButton>(*form, "BtnSi")->click();
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(messages.lastMessage(), c.message);
        // Exactly one box starts with the refusal's text, so it is not shown twice.
        EXPECT_EQ(std::count_if(messages.boxes.begin(), messages.boxes.end(),
                                [&c](const Messages::Box& box) { return box.text.startsWith(c.message); }),
                  1);
    }
}

}  // namespace
