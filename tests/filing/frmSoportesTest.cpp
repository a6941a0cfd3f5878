#include "filing/PrintQString.h"
#include "filing/ui/frmSoportes.h"
#include "startup/ContextoTrabajo.h"
#include "support/RecordingMessages.h"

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
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <tuple>

namespace {

const QString kArchivo = QStringLiteral("004711F48217G.TXT");

class frmSoportesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* name : {"programa", "temporal", "disquete", "fijo/datos", "usb", "cd", "ram"})
            QDir().mkpath(root.filePath(QString::fromLatin1(name)));
        contexto.CarpetaAplicacion = root.filePath(QStringLiteral("programa")) + QLatin1Char('/');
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
        return {{QStringLiteral("fijo"), root.filePath(QStringLiteral("fijo")), DriveType::Fixed},
                {QStringLiteral("usb"), root.filePath(QStringLiteral("usb")), DriveType::Removable},
                {QStringLiteral("cd"), root.filePath(QStringLiteral("cd")), DriveType::CdRom},
                {QStringLiteral("ram"), root.filePath(QStringLiteral("ram")), DriveType::RamDisk},
                {QStringLiteral("raiz"), tmp.path(), DriveType::Fixed}};
    }

    std::unique_ptr<frmSoportes> open() {
        auto form = std::make_unique<frmSoportes>(messages, contexto, settings, [this] { return drives(); });
        form->setResumen([this](const DatosResumen&, const QString& carpeta, const MediaOutput::Estado&) {
            printed << carpeta;
        });
        form->show();
        return form;
    }
    template <class T>
    static T* child(frmSoportes& form, const char* name) {
        T* widget = form.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    static QString folderText(frmSoportes& form) { return child<QLineEdit>(form, "txtCarpeta")->text(); }
    static void choose(frmSoportes& form, const QString& drive) {
        auto* list = child<QComboBox>(form, "cmbUnidades2");
        const int index = list->findText(drive);
        list->setCurrentIndex(index);
        emit list->activated(index);
    }

    QTemporaryDir tmp;
    QDir root{tmp.path()};
    ContextoTrabajo contexto;
    Settings settings = Settings::defaults();
    RecordingMessages messages;
    QStringList printed;
};

TEST_F(frmSoportesTest, OpensOnTheDiskette) {
    auto form = open();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Generar Disquete"));
    auto* tabs = child<QTabWidget>(*form, "SSTab1");
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("Vía disquete"));
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("Generación de Archivo"));
    auto* diskette = child<QComboBox>(*form, "cmbUnidades");
    EXPECT_EQ(diskette->count(), 1);
    EXPECT_EQ(diskette->currentText(), QStringLiteral("A:"));
    EXPECT_EQ(folderText(*form), QStringLiteral("A:"));
    EXPECT_TRUE(child<QLineEdit>(*form, "txtCarpeta")->isEnabled()) << "a folder may be typed";
    EXPECT_EQ(child<QComboBox>(*form, "cmbUnidades2")->count(), 5);
    EXPECT_FALSE(child<QCheckBox>(*form, "chkInternet")->isVisible());
    EXPECT_TRUE(child<QPushButton>(*form, "btnFormatear")->isEnabled());
    EXPECT_EQ(child<QLabel>(*form, "Label2")->text(), QStringLiteral("N° Verificador: 004711"));
    EXPECT_EQ(form->property("helpPage").toString(), QStringLiteral("frmSoportes.html"));
}

TEST_F(frmSoportesTest, TheDriveKindSetsTheButtonsAndTheFolder) {
    auto form = open();
    child<QTabWidget>(*form, "SSTab1")->setCurrentIndex(1);
    EXPECT_EQ(folderText(*form), contexto.CarpetaAplicacion) << "the folder tab starts at the program folder";
    EXPECT_EQ(child<QComboBox>(*form, "cmbUnidades2")->currentText(), QStringLiteral("raiz"));
    auto* crear = child<QPushButton>(*form, "btnCrear");
    auto* examinar = child<QPushButton>(*form, "btnExaminar");
    struct Case {
        const char* drive;
        bool crear;
        bool examinar;
        QString folder;
        const char* error;
    };
    const QString programa = root.filePath(QStringLiteral("programa"));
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
    child<QTabWidget>(*form, "SSTab1")->setCurrentIndex(0);
    EXPECT_EQ(folderText(*form), QStringLiteral("A:"));
}

TEST_F(frmSoportesTest, TheFolderListCreatesAndPicksFolders) {
    auto form = open();
    child<QTabWidget>(*form, "SSTab1")->setCurrentIndex(1);
    choose(*form, QStringLiteral("fijo"));
    auto* list = child<QListWidget>(*form, "Dir1");
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(1)->text(), QStringLiteral("datos"));
    emit list->itemClicked(list->item(1));
    EXPECT_EQ(folderText(*form), root.filePath(QStringLiteral("fijo/datos/")));

    QStringList asked;
    form->pidoTexto = [&](const QString& title, const QString& text) {
        asked << title << text;
        return QStringLiteral("entrega");
    };
    child<QPushButton>(*form, "btnCrear")->click();
    EXPECT_EQ(asked, (QStringList{QStringLiteral("Crear Carpeta"),
                                  QStringLiteral("Introduzca el nombre de la carpeta que quiere crear")}));
    EXPECT_TRUE(QFileInfo(root.filePath(QStringLiteral("fijo/datos/entrega"))).isDir());
    EXPECT_EQ(folderText(*form), root.filePath(QStringLiteral("fijo/datos/entrega/")));
    emit list->itemActivated(list->item(0));  // ".." back up
    child<QPushButton>(*form, "btnCrear")->click();
    EXPECT_EQ(messages.lastMessage(),
              QStringLiteral("Ya existe la carpeta ") + root.filePath(QStringLiteral("fijo/datos/entrega")));

    // "..." opens a folder picker at the folder text and moves the list to the chosen folder; a closed picker
    // changes nothing.
    QString desde;
    QString elegida;
    form->eligoCarpeta = [&](const QString& carpeta) {
        desde = carpeta;
        return elegida;
    };
    child<QPushButton>(*form, "btnExaminar")->click();
    EXPECT_EQ(desde, root.filePath(QStringLiteral("fijo/datos/")));
    EXPECT_EQ(folderText(*form), root.filePath(QStringLiteral("fijo/datos/")));
    elegida = root.filePath(QStringLiteral("fijo/datos/entrega"));
    child<QPushButton>(*form, "btnExaminar")->click();
    EXPECT_EQ(folderText(*form), root.filePath(QStringLiteral("fijo/datos/entrega/")));
    EXPECT_EQ(list->property("path").toString(), elegida);

    // A typed folder is taken on Enter; one that does not exist is refused and kept for mending.
    auto* carpeta = child<QLineEdit>(*form, "txtCarpeta");
    ASSERT_TRUE(carpeta->isEnabled());
    ASSERT_FALSE(carpeta->isReadOnly());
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
    if (const QString pictures = qEnvironmentVariable("LEY_SCREENSHOTS"); !pictures.isEmpty())
        form->grab().save(QDir(pictures).filePath(QStringLiteral("frmSoportes-carpeta.png")));
}

TEST_F(frmSoportesTest, FormatsOnlyThroughTheSystemsToolAfterConfirming) {
    auto form = open();
    form->herramientaFormato = [](const QString&) { return std::nullopt; };
    child<QPushButton>(*form, "btnFormatear")->click();
    ASSERT_EQ(messages.boxes.size(), 1);
    EXPECT_TRUE(
        messages.lastText().startsWith(QStringLiteral("No se puede dar formato al disquete desde este")));

    int started = 0;
    form->herramientaFormato = [](const QString&) {
        return std::optional<FormatTool>(FormatTool{QStringLiteral("gnome-disks"), {}});
    };
    form->inicioFormato = [&](const FormatTool&) {
        ++started;
        return false;
    };
    messages.answers.enqueue(Messages::Answer::No);
    child<QPushButton>(*form, "btnFormatear")->click();
    EXPECT_EQ(started, 0) << "declined";
    EXPECT_EQ(messages.lastCaption(), QStringLiteral("CONFIRMAR"));
    messages.answers.enqueue(Messages::Answer::Yes);
    child<QPushButton>(*form, "btnFormatear")->click();
    EXPECT_EQ(started, 1);
    EXPECT_EQ(messages.lastText(), QStringLiteral("No se puede dar formato al disquete."));
}

TEST_F(frmSoportesTest, AcceptCopiesToTheChosenFolderAndCloses) {
    auto form = open();
    child<QTabWidget>(*form, "SSTab1")->setCurrentIndex(1);
    choose(*form, QStringLiteral("fijo"));
    child<QPushButton>(*form, "BtnSi")->click();
    EXPECT_EQ(form->resultado().fin, MediaOutput::Fin::Copiado);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(printed, QStringList{root.filePath(QStringLiteral("fijo/"))});
    EXPECT_TRUE(QFileInfo(root.filePath(QStringLiteral("fijo/")) + kArchivo).isFile());
    EXPECT_EQ(messages.lastMessage(), QStringLiteral("El proceso finalizó correctamente."));
}

TEST_F(frmSoportesTest, ACancelledDiskettePromptKeepsTheWindowOpenAndNoLeavesWithoutTheFile) {
    auto form = open();
    messages.answers << Messages::Answer::Ok << Messages::Answer::Cancel;  // printer ready, no diskette
    child<QPushButton>(*form, "BtnSi")->click();
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(child<QStatusBar>(*form, "Estado")->currentMessage().isEmpty());
    EXPECT_FALSE(form->close()) << "no control box";
    EXPECT_TRUE(form->isVisible());

    child<QPushButton>(*form, "BtnNo")->click();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->resultado().fin, MediaOutput::Fin::Detenido);
    EXPECT_TRUE(QDir(contexto.CarpetaTemporal).isEmpty());
}

}  // namespace
