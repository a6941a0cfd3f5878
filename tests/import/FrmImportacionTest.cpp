/*
 * GUI tests of FrmImportacion against the ImportFixture database. They cover the design grid,
 * where only a field's start is typed and its end follows, and choosing a file through hooked
 * dialogs, which first saves and checks the design and then imports. They also cover cancelling a
 * run, confirming a replacement, the error listing, printing and the preview of a workbook. Static
 * hooks on ScreenOpener, ImportFileDialog, SheetPreviewDialog and TemplateFileDialog replace modal
 * dialogs, and TearDown clears them so that no test sees another test's hook. Message boxes are
 * recorded in messages, and its queued answers stand in for the user's clicks.
 */
#include "import/ImportFixture.h"
#include "import/ui/DisenioModel.h"
#include "import/ui/FrmImportacion.h"
#include "import/ui/ImportFileDialog.h"
#include "import/ui/ImportProgressBar.h"
#include "import/ui/SheetPreviewDialog.h"
#include "reports/ui/FrmListado.h"
#include "reports/ui/PrintOutput.h"
#include "shell/ui/ScreenOpener.h"
#include "support/AccessKeyCheck.h"
#include "support/ChildOf.h"
#include "support/FieldWidthCheck.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

namespace {

class FrmImportacionTest : public ImportFixture {
  protected:
    // Puts the PDF output under the test's temporary folder and opens the window for kind 7 with
    // the hooks already in place.
    void SetUp() override {
        ImportFixture::SetUp();
        settings.pdfFolder = QDir(files.path()).filePath(QStringLiteral("pdf"));
        // Every screen the window opens is recorded instead of shown. For an FrmListado its title,
        // cTpro and cCuit are kept, and Accepted is returned so no modal loop blocks the test.
        ScreenOpener::setHook([this](QDialog& dialog) {
            opened << &dialog;
            if (auto* listado = qobject_cast<FrmListado*>(&dialog))
                listing = {listado->windowTitle(), listado->cTpro, listado->cCuit};
            return int(QDialog::Accepted);
        });
        window = std::make_unique<FrmImportacion>(QStringLiteral("Comprobantes vinculados al proyecto"),
                                                  QStringLiteral("7"), context, messages, settings);
        window->show();
        // Making the window active is needed for the hasFocus expectations to hold.
        QApplication::setActiveWindow(window.get());
        QApplication::processEvents();
    }
    void TearDown() override {
        // The window goes before the hooks are cleared, because the ScreenOpener hook captures
        // this and writes into opened.
        window.reset();
        ScreenOpener::setHook({});
        ImportFileDialog::setHook({});
    }

    // Clicking the button runs the whole path, from design check and save through to the end of
    // the import, before click returns. processEvents then flushes whatever that path queued.
    void choose(const QString& path) {
        ImportFileDialog::setHook([path] { return path; });
        childOf<QPushButton>(*window, "btnExaminar")->click();
        QApplication::processEvents();
    }
    QModelIndex cell(int row, int column) { return window->model()->index(row, column); }
    // Types into the start cell of a row and commits it with Enter.
    void typeStart(int row, const QString& text) {
        // Editing goes through the grid's own delegate, so the checks on the typed start run just
        // as they do for a user.
        QTableView* grid = window->grid();
        grid->setCurrentIndex(cell(row, DisenioModel::Desde));
        grid->edit(cell(row, DisenioModel::Desde));
        auto* editor = childOf<QLineEdit>(*grid, "txtDesde");
        ASSERT_TRUE(editor);
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        // The editor commits through a queued call, which queues the cursor's move in turn.
        QApplication::processEvents();
        QApplication::processEvents();
        // The closed editor goes away now, so that the next edit finds its own.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Reads the grid's display text, which is what the user sees.
    QString shown(int row, int column) { return cell(row, column).data().toString(); }

    std::unique_ptr<FrmImportacion> window;
    // Every dialog opened through ScreenOpener while the test ran; empty means no listing
    // appeared.
    QList<QDialog*> opened;
    QStringList listing;
};

// Kind 7 has 16 design rows. The tmpImportacion table exists only while the window is open, and
// BtnSalir drops it.
TEST_F(FrmImportacionTest, OpensTheKindsDesignAndDropsItOnClose) {
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Comprobantes vinculados al proyecto"));
    EXPECT_EQ(window->property("helpPage").toString(), QStringLiteral("FrmImportacion.html"));
    EXPECT_EQ(window->model()->rowCount(), 16);
    EXPECT_EQ(window->model()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(),
              QStringLiteral("Descripción "));
    EXPECT_TRUE(db->tableExists(QStringLiteral("tmpImportacion")));
    EXPECT_EQ(childOf<QPushButton>(*window, "btnExaminar")->text(),
              QStringLiteral("Seleccionar archivo de origen para la importación ..."));
    EXPECT_FALSE(childOf<ImportProgressBar>(*window, "picBarra")->isVisible());
    childOf<QPushButton>(*window, "BtnSalir")->click();
    EXPECT_FALSE(db->tableExists(QStringLiteral("tmpImportacion")));
}

// At its first size the window of each kind shows every caption and every value of its design whole; the
// notes on a field's format wrap, each row as high as its note. Alt and the underlined letter reach the grid
// and the file box.
TEST_F(FrmImportacionTest, EveryKindsDesignReadsWholeAtTheFirstSize) {
    // Drops the fixture's window so that only the window of each kind under test is open.
    window.reset();
    for (const char* kind : {"7", "71", "72"}) {
        SCOPED_TRACE(kind);
        FrmImportacion design(QStringLiteral("Comprobantes vinculados al proyecto"),
                              QString::fromLatin1(kind), context, messages, settings);
        design.show();
        expectFieldsHoldTheirLongestValues(design);
        expectCaptionsWhole(design);
        expectAccessKeysReachTheirFields(design);
        QTableView& grid = *design.grid();
        // One pixel beyond the focus frame margin, on each side of the cell, is kept clear of
        // text.
        const int margin = grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1;
        ASSERT_GT(design.model()->rowCount(), 0);
        for (int row = 0; row < design.model()->rowCount(); ++row) {
            for (int column = 0; column < DisenioModel::ColumnCount; ++column) {
                const QModelIndex index = design.model()->index(row, column);
                const QString text = index.data().toString();
                const QRect cell = grid.visualRect(index);
                // The tall height lets the text wrap freely, so the resulting width and height
                // show whether the cell holds it.
                const QRect needed = grid.fontMetrics().boundingRect(
                    QRect(0, 0, cell.width() - 2 * margin, 10000), Qt::TextWordWrap, text);
                EXPECT_LE(needed.width(), cell.width() - 2 * margin) << text.toStdString();
                EXPECT_LE(needed.height(), cell.height()) << text.toStdString();
                // Only the format notes may wrap; every other column has to fit on one line.
                if (column != DisenioModel::Formato) {
                    EXPECT_LE(grid.fontMetrics().horizontalAdvance(text) + 2 * margin, cell.width())
                        << text.toStdString() << " wraps";
                }
            }
        }
        // When LEY_SCREENSHOTS names a folder, a picture of each kind's window is saved there;
        // otherwise nothing is written.
        if (const QString pictures = qEnvironmentVariable("LEY_SCREENSHOTS"); !pictures.isEmpty())
            design.grab().save(QDir(pictures).filePath(
                QStringLiteral("FrmImportacion-%1.png").arg(QString::fromLatin1(kind))));
    }
}

TEST_F(FrmImportacionTest, OnlyTheStartCanBeEdited) {
    // The end and the description refuse editing, each with a message box, so two boxes are
    // expected.
    window->grid()->edit(cell(2, DisenioModel::Hasta));
    EXPECT_EQ(messages.lastMessage(), QStringLiteral("Esta columna no puede ser modificada por el usuario."));
    window->grid()->edit(cell(2, DisenioModel::Descripcion));
    EXPECT_EQ(messages.boxes.size(), 2);

    // Letters and zero are refused, and the start stays at 15.
    typeStart(3, QStringLiteral("ab"));
    EXPECT_EQ(messages.lastText(), QStringLiteral("Este campo permite únicamente el ingreso de números."));
    EXPECT_EQ(shown(3, DisenioModel::Desde), QStringLiteral("15"));
    typeStart(3, QStringLiteral("0"));
    EXPECT_EQ(messages.lastMessage(),
              QStringLiteral("La posición de Inicio del campo no puede ser 0(Cero)."));
    EXPECT_EQ(shown(3, DisenioModel::Desde), QStringLiteral("15"));

    const qsizetype boxes = messages.boxes.size();
    // A valid start opens no box. Starting at 210 gives an end of 229, so this field is 20 wide,
    // and the cursor moves on to the next row's start.
    typeStart(3, QStringLiteral("210"));
    EXPECT_EQ(messages.boxes.size(), boxes);
    EXPECT_EQ(shown(3, DisenioModel::Desde), QStringLiteral("210"));
    EXPECT_EQ(shown(3, DisenioModel::Hasta), QStringLiteral("229"));
    EXPECT_EQ(window->grid()->currentIndex(), cell(4, DisenioModel::Desde));
}

// The design is saved even when the file dialog is cancelled, and focus then goes to BtnSalir.
TEST_F(FrmImportacionTest, FileButtonChecksAndSavesTheDesignFirst) {
    // Field 4 moved past the end of the record; the dialog is then cancelled.
    typeStart(3, QStringLiteral("210"));
    choose(QString());
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT Desde FROM DisenioImportacion WHERE Tipo = 7 AND Orden = 4")),
              QStringLiteral("210"));
    EXPECT_TRUE(childOf<QPushButton>(*window, "BtnSalir")->hasFocus());

    // Field 5 now overlaps field 4: refused, and nothing is imported.
    typeStart(4, QStringLiteral("229"));
    // A start of 229 overlaps field 4's 210 to 229, so the design is refused before anything is
    // read, and field 5 keeps the 35 already stored.
    choose(file({line(ImportKind::Vouchers, ImportSamples::voucher())}));
    EXPECT_EQ(messages.lastMessage(), QStringLiteral("Tiene rangos superpuestos en el diseño ingresado."));
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT Desde FROM DisenioImportacion WHERE Tipo = 7 AND Orden = 5")),
              QStringLiteral("35"));
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(FrmImportacionTest, RefusesOtherExtensions) {
    // Only TXT and PRN are accepted. The focus goes back to the file box, and nothing is imported.
    choose(file({line(ImportKind::Vouchers, ImportSamples::voucher())}, QStringLiteral("datos.csv")));
    EXPECT_EQ(messages.lastMessage(), QStringLiteral("Debe seleccionar un archivo con extensión TXT o PRN"));
    EXPECT_TRUE(childOf<QLineEdit>(*window, "txtArchivo")->hasFocus());
    EXPECT_EQ(count(QStringLiteral("Rubro7Cab")), 0);
}

TEST_F(FrmImportacionTest, ImportsAndShowsSuccess) {
    const QString path =
        file({line(ImportKind::Vouchers, ImportSamples::voucher())}, QStringLiteral("DATOS.TXT"));
    // The spaces around the chosen path are trimmed before the path is shown and used.
    choose(QStringLiteral("  ") + path + QStringLiteral(" "));
    EXPECT_EQ(childOf<QLineEdit>(*window, "txtArchivo")->text(), path);
    EXPECT_EQ(messages.lastText(), QStringLiteral("La importación de datos se ha realizado con éxito."));
    EXPECT_EQ(count(QStringLiteral("Rubro7Det")), 1);
    EXPECT_EQ(childOf<QLabel>(*window, "Panel1")->text(), QStringLiteral("Total de registro leídos: 1"));
    // After a successful run the bar stands at 100 percent and the panel shows how many records
    // were read.
    EXPECT_EQ(childOf<ImportProgressBar>(*window, "picBarra")->percent(), 100);
    EXPECT_TRUE(opened.isEmpty());
}

// The cancel button shows only during a run, and a click on it stops the run: the stored vouchers stay as
// they were and no listing opens.
TEST_F(FrmImportacionTest, CancelDuringARunKeepsTheStoredVouchers) {
    // Hidden before a run, the button has to be visible and enabled while one runs.
    auto* cancelar = childOf<QPushButton>(*window, "btnCancelar");
    ASSERT_TRUE(cancelar);
    EXPECT_FALSE(cancelar->isVisible());
    choose(file({line(ImportKind::Vouchers, ImportSamples::voucher())}, QStringLiteral("viejo.txt")));
    ASSERT_EQ(count(QStringLiteral("Rubro7Det")), 1);
    const QString numero = db->scalar(QStringLiteral("SELECT NroComprobante FROM Rubro7Det")).toString();

    // The click waits in the event queue until the run lets events through, at its first line.
    messages.answers.enqueue(Messages::Answer::Ok);
    // The lambda is queued, so it runs only when the import lets events through. It records
    // whether the button could be clicked and then clicks it; the Ok answer queued before it
    // accepts the warning that stored vouchers will be replaced.
    bool visibleDuringRun = false;
    QMetaObject::invokeMethod(
        cancelar,
        [&] {
            visibleDuringRun = cancelar->isVisible() && cancelar->isEnabled();
            cancelar->click();
        },
        Qt::QueuedConnection);
    choose(file(
        {line(ImportKind::Vouchers, ImportSamples::with(ImportSamples::voucher(), 4, "00000000000000000777")),
         line(ImportKind::Vouchers,
              ImportSamples::with(ImportSamples::voucher(), 4, "00000000000000000888"))}));
    EXPECT_TRUE(visibleDuringRun);
    EXPECT_EQ(messages.lastText(), ImportEngine::Cancelada);
    // The stored numbers are still the single old one, so neither new line replaced anything.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT group_concat(NroComprobante) FROM Rubro7Det")).toString(),
              numero);
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_FALSE(cancelar->isVisible());
    EXPECT_TRUE(childOf<QPushButton>(*window, "btnExaminar")->isEnabled());
}

// Importing vouchers again would replace every stored voucher, typed ones too: the window asks, and Cancelar
// leaves them all and reads nothing.
TEST_F(FrmImportacionTest, ReplacingAsksAndCancelarKeepsTheOperations) {
    choose(file({line(ImportKind::Vouchers, ImportSamples::voucher())}, QStringLiteral("viejo.txt")));
    const QString before =
        db->scalar(QStringLiteral("SELECT group_concat(NroComprobante) FROM Rubro7Det")).toString();
    ASSERT_FALSE(before.isEmpty());
    const QString nuevo = file({line(
        ImportKind::Vouchers, ImportSamples::with(ImportSamples::voucher(), 4, "00000000000000000777"))});

    // The boxes are cleared so that the count of one below counts only the replacement question.
    messages.boxes.clear();
    // Cancel on the question has to leave the stored vouchers as they were and open nothing.
    messages.answers.enqueue(Messages::Answer::Cancel);
    choose(nuevo);
    ASSERT_EQ(messages.boxes.size(), 1);
    EXPECT_EQ(messages.boxes.first().buttons, Messages::Buttons::OkCancel);
    EXPECT_EQ(messages.lastText(), ImportKindRules::of(ImportKind::Vouchers).replacementWarning());
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT group_concat(NroComprobante) FROM Rubro7Det")).toString(),
              before);
    EXPECT_TRUE(opened.isEmpty());

    messages.boxes.clear();
    // With Ok the new file replaces the old vouchers completely, so only 777 is left.
    messages.answers.enqueue(Messages::Answer::Ok);
    choose(nuevo);
    EXPECT_EQ(messages.lastText(), QStringLiteral("La importación de datos se ha realizado con éxito."));
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT group_concat(NroComprobante) FROM Rubro7Det")).toString(),
              QStringLiteral("00000000000000000777"));
}

TEST_F(FrmImportacionTest, FindingsOpenTheErrorListing) {
    // The value "ZZ" in field 10 is an unknown country, so the run ends with findings.
    const QString path = file({line(
        ImportKind::Vouchers, ImportSamples::with(ImportSamples::voucher(), 10, QStringLiteral("ZZ")))});
    choose(path);
    ASSERT_EQ(opened.size(), 1);
    // The listing receives its title, the code "17" and the path of the file that was read.
    EXPECT_EQ(listing, (QStringList{"Errores de importación", "17", path}));
    EXPECT_EQ(childOf<QLabel>(*window, "Panel1")->text(),
              QStringLiteral("No se ha podido importar el archivo indicado"));
    EXPECT_EQ(findingTexts(), QStringList{"El Pais indicado es Inexistente"});

    // A run that stops shows why, then the listing of what was found so far.
    choose(QDir(files.path()).filePath(QStringLiteral("missing.txt")));
    // A file that does not exist stops the run with a message, and the listing still opens, which
    // makes two screens in all.
    EXPECT_TRUE(std::any_of(messages.boxes.cbegin(), messages.boxes.cend(), [](const Messages::Box& box) {
        return box.text.startsWith(QStringLiteral("No existe el archivo a importar."));
    }));
    EXPECT_EQ(opened.size(), 2);
}

TEST_F(FrmImportacionTest, PrintsTheDesign) {
    // Turned off again before the assertion, so that a failure does not leave later tests printing
    // only to PDF.
    PrintOutput::pdfOnly(true);
    childOf<QPushButton>(*window, "btnImprimir")->click();
    PrintOutput::pdfOnly(false);
    EXPECT_TRUE(messages.lastText().startsWith(QStringLiteral("La impresión finalizó correctamente.")))
        << messages.lastText().toStdString();
}

// The operation-header screens open the window through this factory.
TEST(FrmImportacionFactory, MakesTheWindowOfTheKind) {
    // Builds its own application instead of using the fixture, so the factory is tested on its
    // own.
    ActiveApplication application;
    ASSERT_TRUE(application.create());
    RecordingMessages messages;
    auto window = FrmImportacion::factory(application.context, messages, application.folder.settings())(
        QStringLiteral("Importación de Servicios vinculados al proyecto"), QStringLiteral("72"), nullptr);
    auto* importacion = qobject_cast<FrmImportacion*>(window.get());
    ASSERT_TRUE(importacion);
    EXPECT_EQ(importacion->windowTitle(), QStringLiteral("Importación de Servicios vinculados al proyecto"));
    // Kind 72 has 10 design rows, against 16 for kind 7.
    EXPECT_EQ(importacion->model()->rowCount(), 10);
}

// A workbook chosen in the window is first shown as it maps to the fields; Importar imports it, Cancelar
// leaves everything as it was. The template button writes the workbook to fill.
class FrmImportacionSheetTest : public FrmImportacionTest {
  protected:
    void TearDown() override {
        SheetPreviewDialog::setHook({});
        TemplateFileDialog::setHook({});
        FrmImportacionTest::TearDown();
    }
    // The template is written through the hooked save dialog into the test's folder, and its path
    // is returned for choosing.
    QString writeTemplate() {
        const QString book = QDir(files.path()).filePath(QStringLiteral("plantilla.xlsx"));
        TemplateFileDialog::setHook([book] { return book; });
        childOf<QPushButton>(*window, "btnPlantilla")->click();
        return book;
    }
};

TEST_F(FrmImportacionSheetTest, PreviewsAWorkbookBeforeImportingIt) {
    const QString book = writeTemplate();
    ASSERT_TRUE(QFileInfo::exists(book));
    ASSERT_EQ(messages.boxes.size(), 1);
    EXPECT_TRUE(messages.boxes.last().text.startsWith(QStringLiteral("La plantilla se guardó en ")));

    // Runs the preview twice: refusing it imports nothing, and accepting it imports one voucher.
    for (const bool importar : {false, true}) {
        QStringList firstRow;
        QString rowCaption;
        SheetPreviewDialog::setHook([&](SheetPreviewDialog& dialog) {
            const auto* table = childOf<QTableWidget>(dialog, "tblVistaPrevia");
            for (int c = 0; c < table->columnCount(); ++c)
                firstRow << table->item(0, c)->text();
            rowCaption = table->verticalHeaderItem(0)->text();
            if (const QString pictures = qEnvironmentVariable("LEY_SCREENSHOTS"); !pictures.isEmpty())
                dialog.grab().save(QDir(pictures).filePath(QStringLiteral("SheetPreviewDialog.png")));
            return importar;
        });
        choose(book);
        // Preview rows are named by their row in the sheet, and the first data row is "Fila 2".
        EXPECT_EQ(rowCaption, QStringLiteral("Fila 2"));
        // The preview already shows each cell converted to its field's fixed-width text, for
        // example amounts padded to 15 digits.
        EXPECT_EQ(firstRow, QStringList({"01", "10032020", "0001", "00000000000000000123", "30712345671",
                                         "ACME SA", "1", "TORNO CNC", "84581100", "AR", "000000000100000",
                                         "000000000100000", "01000", "02000", "10", "05"}));
        EXPECT_EQ(count(QStringLiteral("Rubro7Det")), importar ? 1 : 0);
    }
    EXPECT_EQ(messages.boxes.last().text,
              QStringLiteral("La importación de datos se ha realizado con éxito."));
}

TEST_F(FrmImportacionSheetTest, ARefusedWorkbookIsSaidBeforeAnyPreview) {
    const QString damaged = QDir(files.path()).filePath(QStringLiteral("roto.xlsx"));
    QFile out(damaged);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    // The bytes begin like a zip file but hold no workbook, so the file is refused before the
    // preview hook can run.
    out.write("PK\x03\x04 no es un libro");
    out.close();
    bool previewed = false;
    SheetPreviewDialog::setHook([&](SheetPreviewDialog&) { return previewed = true; });
    choose(damaged);
    // No preview, a message saying the file is damaged and nothing stored.
    EXPECT_FALSE(previewed);
    ASSERT_FALSE(messages.boxes.isEmpty());
    EXPECT_TRUE(messages.boxes.last().text.contains(QStringLiteral("está dañado")))
        << messages.boxes.last().text.toStdString();
    EXPECT_EQ(count(QStringLiteral("Rubro7Det")), 0);
}

}  // namespace
