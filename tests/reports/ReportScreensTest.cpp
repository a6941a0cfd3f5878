/*
 * Tests the listing runner screen and the reference-table viewer as a user would drive them:
 * warning and preview, panel layout, printing to PDF, cancelling, refusing to exit mid-run,
 * report-engine error messages, the menu handlers, help pages and export. The fixture switches
 * PrintOutput to PDF-only output into a folder under a temporary directory. It also stores one
 * voucher operation and fills rubro 7 from it, so every runner has a listing row to show. Tests
 * replace the file-save, print-dialog and screen-opening dialogs with hooks, and TearDown clears
 * those hooks again.
 */
#include "support/ListingFixture.h"
#include "support/PdfText.h"

#include "support/XlsxContent.h"

#include "mainwindow/MainWindowHelp.h"
#include "platform/UserPreferences.h"
#include "reports/RenderedReport.h"
#include "reports/ui/FrmListado.h"
#include "reports/ui/ListingExportAction.h"
#include "reports/ui/ListingMenu.h"
#include "reports/ui/PrintOutput.h"
#include "reports/ui/ReportPreview.h"
#include "reports/ui/frmTablas.h"
#include "shell/ui/ScreenOpener.h"
#include "shell/ui/ScreenProcedures.h"
#include "support/ChildOf.h"
#include "support/RecordingMessages.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

namespace {

class ReportScreensTest : public ListingFixture {
  protected:
    // Builds on the base listing fixture and points PDF output at a subfolder of this fixture's
    // temporary directory, so pdfsWritten sees only files this test produced.
    void SetUp() override {
        ListingFixture::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so this check keeps
        // the rest from running on a half-built fixture.
        if (HasFatalFailure())
            return;
        settings.pdfFolder = pdfs.filePath(QStringLiteral("salida"));
        PrintOutput::pdfOnly(true);
        // The single item described "Caldera" is the marker the tests later look for in the
        // preview, the printed PDF and the exported workbook.
        addOperation(firstKey, QStringLiteral("01"), QStringLiteral("10022024"), QStringLiteral("0001"),
                     QStringLiteral("00000123"), QStringLiteral("Equipos SA"),
                     {item(QStringLiteral("1"), QStringLiteral("Caldera"), 1000)});
        // Fills rubro 7 with the voucher listing for the stored operation before any runner is
        // created, so prepare() has rows to preview.
        ASSERT_TRUE(OperationListings::fillRubro7(*db, OperationListing::Vouchers, firstKey).ok());
    }
    // The hooks and the export folder are set through static calls and outlive a single test, so
    // clearing them here keeps one test's dialog answers from reaching the next.
    void TearDown() override {
        ScreenOpener::setHook({});
        ListingExportAction::setHook({});
        UserPreferences::setExportFolder({});
    }

    // Creates a runner with the fixture's recording messages, context and settings; the tests then
    // call prepare() and show() in that order before using its preview or buttons.
    std::unique_ptr<FrmListado> runner(const QString& tipo = QStringLiteral("7")) {
        auto frm = std::make_unique<FrmListado>(messages, context, settings);
        frm->cTitulo = QStringLiteral("Listado de prueba");
        frm->cTpro = tipo;
        frm->cCuit = QStringLiteral("20123456786");
        return frm;
    }

    // Returns bare file names, not paths; callers join them with settings.pdfFolder before opening
    // a file.
    QStringList pdfsWritten() const {
        return QDir(settings.pdfFolder).entryList({QStringLiteral("*.pdf")}, QDir::Files);
    }

    QTemporaryDir pdfs;
    // Records every message box instead of showing it, so tests can count boxes and read their
    // caption and text.
    RecordingMessages messages;
};

TEST_F(ReportScreensTest, RunnerWarnsThenPreviewsInItsLayout) {
    auto frm = runner();
    // prepare() alone raises the warning box; the preview is only checked after show().
    frm->prepare();
    ASSERT_EQ(messages.boxes.size(), 1);
    EXPECT_EQ(messages.lastCaption(), QStringLiteral("ADVERTENCIA"));
    EXPECT_EQ(messages.lastText(),
              QStringLiteral("Se va a proceder a visualizar el reporte Listado de prueba"));
    EXPECT_EQ(frm->windowTitle(), QStringLiteral("Listado de prueba"));
    frm->show();
    ASSERT_TRUE(frm->preview()->report());
    EXPECT_TRUE(frm->preview()->report()->bodyText().contains(QStringLiteral("Caldera")));

    const QRect area = frm->screen()->availableGeometry();
    // The window takes nine tenths of the screen's available area, using integer division; on a
    // 1920×1080 area that is 1728×972.
    EXPECT_EQ(frm->size(), QSize(area.width() * 9 / 10, area.height() * 9 / 10));
    auto* imprimir = childOf<QPushButton>(*frm, "BtnImprimir");
    auto* salir = childOf<QPushButton>(*frm, "BtnSalir");
    ASSERT_TRUE(imprimir && salir);
    EXPECT_EQ(imprimir->toolTip(), QStringLiteral("Imprimir"));
    EXPECT_EQ(salir->toolTip(), QStringLiteral("Salir"));
    const QWidget* panel = salir->parentWidget();
    // The button panel is a 75-pixel strip along the right edge over the full height, and the
    // preview fills the remaining width.
    EXPECT_EQ(panel->geometry(), QRect(frm->width() - 75, 0, 75, frm->height()));
    // Salir's bottom edge sits 5 pixels above the bottom of the panel.
    EXPECT_EQ(salir->geometry().bottom() + 1, panel->height() - 5);
    // Exportar stands between them (see ExportSavesThePreviewedListingAndRemembersTheFolder).
    EXPECT_LT(imprimir->geometry().bottom(), salir->y());
    EXPECT_EQ(frm->preview()->geometry(), QRect(0, 0, frm->width() - 75, frm->height()));

    // The preview paints the page on white paper over the grey ground.
    const QImage shot = frm->preview()->viewport()->grab().toImage();
    // Pixel (2,2) lies in the grey ground around the page, while a point at mid-width 20 pixels
    // down falls on the white page.
    EXPECT_EQ(shot.pixelColor(2, 2), QColor(0x80, 0x80, 0x80));
    EXPECT_EQ(shot.pixelColor(shot.width() / 2, 20), QColor(Qt::white));
    // Showing the preview adds no box beyond the single warning from prepare().
    EXPECT_EQ(messages.boxes.size(), 1);
}

TEST_F(ReportScreensTest, PrintingWithoutPrinterWritesPdfAndSaysWhere) {
    auto frm = runner();
    frm->prepare();
    frm->show();
    // With PDF-only output, Imprimir writes exactly one file, and the notice quotes its path with
    // native separators.
    childOf<QPushButton>(*frm, "BtnImprimir")->click();
    const QStringList written = pdfsWritten();
    ASSERT_EQ(written.size(), 1);
    const QString path = QDir(settings.pdfFolder).filePath(written.first());
    EXPECT_EQ(messages.lastText(), PrintOutput::pdfNotice(path));
    EXPECT_TRUE(messages.lastText().contains(QDir::toNativeSeparators(path)));
    const QStringList pages = pdfPages(path);
    ASSERT_FALSE(pages.isEmpty());
    EXPECT_TRUE(pages.first().contains(QStringLiteral("Caldera")));
    EXPECT_TRUE(pages.first().contains(QStringLiteral("N° DE EXPEDIENTE: S01-0000123-2020")));
}

TEST_F(ReportScreensTest, PrintoutStoppedHalfwayLeavesNoPdf) {
    // Drives PrintOutput directly with a painter callback that finishes one page, starts a second
    // and then refuses; the refusal must come back as the outcome and the partly written PDF must
    // not be left in the folder.
    const Outcome<QString> resultado = PrintOutput::print(
        settings, QStringLiteral("Listado"), [](QPagedPaintDevice& dispositivo) -> Outcome<> {
            QPainter painter(&dispositivo);
            painter.drawText(QPointF(20, 20), QStringLiteral("Página 1"));
            dispositivo.newPage();
            return Refusal{QStringLiteral("La impresión fue cancelada."), {}};
        });
    EXPECT_TRUE(resultado.refused());
    EXPECT_TRUE(pdfsWritten().isEmpty());
}

// Cancel in the progress window stops the run: no preview, no printout, nothing to tell.
TEST_F(ReportScreensTest, CancelStopsTheRunSilently) {
    auto frm = runner();
    frm->prepare();
    frm->show();
    // Drops the warning from prepare() so the final check sees only boxes raised during the
    // cancelled runs.
    messages.boxes.clear();
    // Runs the same cancel check for both destination values Arma_Reporte accepts here.
    for (int destino : {0, 1}) {
        bool cancelled = false;
        // A zero-delay timer fires only once Arma_Reporte spins the event loop, which it does
        // while its progress window is open; the flag proves the window existed and was cancelled,
        // not merely that no run took place.
        QTimer::singleShot(0, frm.get(), [&] {
            if (auto* progreso = frm->findChild<QProgressDialog*>(QStringLiteral("ReportProgress"))) {
                progreso->cancel();
                cancelled = true;
            }
        });
        // Clears any report left from prepare(), so the check below shows that the cancelled run
        // set none.
        frm->preview()->setReport(nullptr);
        frm->Arma_Reporte(destino);
        EXPECT_TRUE(cancelled) << destino;
        EXPECT_FALSE(frm->producing()) << destino;
        EXPECT_FALSE(frm->preview()->report()) << destino;
    }
    EXPECT_TRUE(pdfsWritten().isEmpty());
    EXPECT_TRUE(messages.boxes.isEmpty());
}

// No progress window covers the print dialog or a result: the print dialog comes before any, and each one has
// closed before the result is told.
TEST_F(ReportScreensTest, ProgressNeverCoversTheDialogOrTheResult) {
    auto frm = runner();
    frm->prepare();
    frm->show();
    // The progress window is found by its object name; a null result means none is open at that
    // moment.
    auto progressShown = [&frm] {
        return frm->findChild<QProgressDialog*>(QStringLiteral("ReportProgress"));
    };
    QStringList covered;
    // Records the text of any message box shown while a progress window still exists, so a box
    // shown under progress fails the test with its text.
    messages.whileShown = [&](const Messages::Box& box) {
        if (progressShown())
            covered << box.text;
    };

    bool dialogCovered = false;
    bool dialogShown = false;
    // Turns PDF-only off so Imprimir goes through the print dialog; the hook declines that dialog,
    // and the later count of exactly one PDF shows this click wrote nothing.
    PrintOutput::pdfOnly(false);
    PrintOutput::setDialogHook([&](QPrinter&) {
        dialogShown = true;
        dialogCovered = progressShown() != nullptr;
        return false;
    });
    childOf<QPushButton>(*frm, "BtnImprimir")->click();
    // Restores the dialog hook and PDF-only output before the next click, which must write a PDF
    // without asking.
    PrintOutput::setDialogHook({});
    PrintOutput::pdfOnly(true);
    EXPECT_TRUE(dialogShown);
    EXPECT_FALSE(dialogCovered);

    childOf<QPushButton>(*frm, "BtnImprimir")->click();
    ASSERT_EQ(pdfsWritten().size(), 1);

    QTemporaryDir carpeta;
    // The export hook answers the save dialog with a CSV path in a temporary folder, so the export
    // runs without user input.
    ListingExportAction::setHook(
        [&](const QString&) { return QDir(carpeta.path()).filePath(QStringLiteral("listado.csv")); });
    childOf<QPushButton>(*frm, "BtnExportar")->click();
    EXPECT_TRUE(messages.lastText().startsWith(QStringLiteral("El listado se exportó en")));
    EXPECT_TRUE(covered.isEmpty()) << covered.join(QStringLiteral(" | ")).toStdString();
}

TEST_F(ReportScreensTest, ExitIsRefusedWhileTheReportIsProduced) {
    auto frm = runner();
    frm->prepare();
    frm->show();
    messages.boxes.clear();
    bool seenProducing = false;
    // Runs inside Imprimir's event processing: it notes that production is under way and presses
    // Salir, which must answer with one refusal box and leave the window open.
    QTimer::singleShot(0, frm.get(), [&] {
        seenProducing = frm->producing();
        childOf<QPushButton>(*frm, "BtnSalir")->click();
    });
    frm->Imprimir();
    EXPECT_TRUE(seenProducing);
    EXPECT_TRUE(frm->isVisible());
    ASSERT_EQ(messages.boxes.size(), 1);
    EXPECT_EQ(
        messages.lastText(),
        QStringLiteral("No puede salir de esta pantalla hasta que no se termine de generar el reporte."));
    // Once Imprimir has returned, the same button closes the screen.
    childOf<QPushButton>(*frm, "BtnSalir")->click();
    EXPECT_FALSE(frm->isVisible());
}

TEST_F(ReportScreensTest, EngineFailuresShowTheirMessage) {
    // Removing the voucher listing template makes prepare() fail in the engine, leaving the
    // preview without a report and an ERROR box.
    ASSERT_TRUE(QFile::remove(folder.file(QStringLiteral("listadoCptes.rpt"))));
    auto frm = runner();
    frm->prepare();
    frm->show();
    EXPECT_FALSE(frm->preview()->report());
    EXPECT_EQ(messages.lastCaption(), QStringLiteral("ERROR"));
    EXPECT_EQ(messages.lastMessage(), QStringLiteral("Ha especificado un informe que no existe."));

    const qsizetype shown = messages.boxes.size();
    // Codes 20000 and 20523 add no box, while 20537 shows the missing-table message.
    frm->errores(20000);
    frm->errores(20523);
    EXPECT_EQ(messages.boxes.size(), shown);
    frm->errores(20537);
    EXPECT_EQ(messages.lastMessage(), QStringLiteral("La tabla especificada no se encuentra."));
}

TEST_F(ReportScreensTest, MenuHandlersFillRubro7AndOpenTheRunner) {
    // A second operation with an item described "Reactor" goes into the same key and feeds the
    // dispatches listing.
    addOperation(firstKey, QStringLiteral("66"), QStringLiteral("01032024"), QStringLiteral("0000"),
                 QStringLiteral("24001IC04000123A"), QStringLiteral("Aduana"),
                 {item(QStringLiteral("2"), QStringLiteral("Reactor"), 5000, QStringLiteral("0001"))});
    QString opened;
    // Replaces running the dialog with a hook that records the runner's type, title and CUIT and
    // returns 0 as the dialog result.
    ScreenOpener::setHook([&](QDialog& dialog) {
        auto& frm = dynamic_cast<FrmListado&>(dialog);
        opened = frm.cTpro + QLatin1Char('|') + frm.windowTitle() + QLatin1Char('|') + frm.cCuit;
        return 0;
    });
    ListingMenu::openListing(OperationListing::Dispatches, messages, context, settings);
    EXPECT_EQ(opened,
              QStringLiteral("766|Detalle de operaciones - Despachos de importación vinculados al proyecto "
                             "-Ley 48.217|20123456786"));
    // After the dispatches fill, rubro 7 holds only the Reactor row, so the earlier voucher row
    // from SetUp is no longer there.
    EXPECT_EQ(rubro7(QStringLiteral("Descripcion")), QStringList{QStringLiteral("Reactor")});

    // For import errors the file path goes where a listing carries the CUIT.
    ListingMenu::openImportErrors(QStringLiteral("/datos/x.txt"), messages, context, settings);
    EXPECT_EQ(opened, QStringLiteral("17|Errores de importación|/datos/x.txt"));
}

TEST_F(ReportScreensTest, TheRunnerAndTheTableViewerOpenTheirOwnHelpPages) {
    auto frm = runner();
    frmTablas viewer(messages, context, settings);
    // Each screen's help page is its object name plus ".html" and must exist under the source
    // tree's help folder.
    for (const QWidget* screen : std::initializer_list<const QWidget*>{frm.get(), &viewer}) {
        const QString page = MainWindowHelp::pageFor(screen);
        EXPECT_EQ(page, screen->objectName() + QStringLiteral(".html"));
        EXPECT_TRUE(QFile::exists(QStringLiteral(LEY_SOURCE_DIR "/data/help/") + page)) << page.toStdString();
    }
    // Every page a help page links to is there.
    const QDir help(QStringLiteral(LEY_SOURCE_DIR "/data/help"));
    // The capture excludes '#' and ':', so href="a.html#top" yields a.html and a link with a
    // scheme such as http: never matches.
    const QRegularExpression link(QStringLiteral("href=\"([^\"#:]+\\.html)"));
    for (const QString& name : help.entryList({QStringLiteral("*.html")}, QDir::Files)) {
        QFile file(help.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        for (auto match = link.globalMatch(text); match.hasNext();) {
            const QString target = match.next().captured(1);
            EXPECT_TRUE(help.exists(target)) << name.toStdString() << " links to " << target.toStdString();
        }
    }
}

TEST_F(ReportScreensTest, TableViewerListsShowsAndPrintsReferenceTables) {
    frmTablas viewer(messages, context, settings);
    viewer.Titulo = QStringLiteral("Consulta de las tablas del sistema");
    viewer.load();
    auto* lista = childOf<QComboBox>(viewer, "cmbTablas");
    auto* grilla = childOf<QTableWidget>(viewer, "DBGrid1");
    ASSERT_TRUE(lista && grilla);
    QStringList nombres;
    for (int i = 0; i < lista->count(); ++i)
        nombres << lista->itemText(i);
    EXPECT_TRUE(nombres.contains(QStringLiteral("Comprobantes")));
    // Internal tables are kept out of the list: neither TblCargo nor any name containing Tbl_ in
    // any letter case appears.
    EXPECT_FALSE(nombres.contains(QStringLiteral("TblCargo")));
    EXPECT_FALSE(nombres.join(QString()).contains(QStringLiteral("Tbl_"), Qt::CaseInsensitive));
    EXPECT_EQ(grilla->horizontalHeaderItem(0)->text(), QStringLiteral("Código"));
    EXPECT_EQ(grilla->horizontalHeaderItem(1)->text(), QStringLiteral("Descripción"));
    // The code column width comes from integer division, 1100 / 15 = 73.
    EXPECT_EQ(grilla->columnWidth(0), 1100 / 15);

    viewer.showTable(QStringLiteral("Comprobantes"));
    ASSERT_EQ(grilla->columnCount(), 3);
    EXPECT_EQ(grilla->horizontalHeaderItem(2)->text(), QStringLiteral("Suma / Resta"));
    EXPECT_EQ(grilla->item(0, 0)->text(), QStringLiteral("01"));
    viewer.showTable(QStringLiteral("Provincias"));
    // Provincias has no third field, so the third grid column stays but is hidden.
    EXPECT_TRUE(grilla->isColumnHidden(2));

    viewer.showTable(QStringLiteral("Comprobantes"));
    messages.boxes.clear();
    // Printing the 90 voucher types writes one PDF: 61 lines fill the first page and 29 go on the
    // second.
    childOf<QPushButton>(viewer, "btnImprimir")->click();
    const QStringList written = pdfsWritten();
    ASSERT_EQ(written.size(), 1);
    EXPECT_EQ(messages.lastCaption(), QStringLiteral("INFORMACION"));
    EXPECT_TRUE(messages.lastText().startsWith(QStringLiteral("La impresión finalizó correctamente.")));
    const QStringList pages = pdfPages(QDir(settings.pdfFolder).filePath(written.first()));
    ASSERT_EQ(pages.size(), 2) << "90 voucher types on 61-line pages";
    EXPECT_TRUE(pages.first().contains(QStringLiteral("Tablas del Sistema (COMPROBANTES)")));
    EXPECT_TRUE(pages.first().contains(QStringLiteral("SUMA / RESTA: SUMA")));
}

// Exportar sits between Imprimir and Salir, asks for a file (offered under the listing's title in the folder
// of the last export), writes it and says where; a failure shows its message, a cancelled dialog nothing.
TEST_F(ReportScreensTest, ExportSavesThePreviewedListingAndRemembersTheFolder) {
    auto frm = runner();
    frm->prepare();
    frm->show();
    auto* exportar = childOf<QPushButton>(*frm, "BtnExportar");
    auto* imprimir = childOf<QPushButton>(*frm, "BtnImprimir");
    auto* salir = childOf<QPushButton>(*frm, "BtnSalir");
    ASSERT_TRUE(exportar && imprimir && salir);
    EXPECT_EQ(exportar->toolTip(), QStringLiteral("Exportar"));
    // Imprimir, Exportar and Salir are stacked with 5-pixel gaps between them.
    EXPECT_EQ(exportar->geometry().bottom() + 1, salir->y() - 5);
    EXPECT_EQ(imprimir->geometry().bottom() + 1, exportar->y() - 5);
    // Saves a screenshot only when LEY_SCREENSHOTS names a folder; otherwise the test draws
    // nothing to disk.
    if (const QString pictures = qEnvironmentVariable("LEY_SCREENSHOTS"); !pictures.isEmpty())
        frm->grab().save(QDir(pictures).filePath(QStringLiteral("FrmListado-exportar.png")));

    QTemporaryDir carpeta;
    QString ofrecido;
    QString respuesta = QDir(carpeta.path()).filePath(QStringLiteral("listado.xlsx"));
    // The hook records the path the save dialog would offer and returns respuesta; an empty
    // respuesta stands for a cancelled dialog.
    ListingExportAction::setHook([&](const QString& offered) {
        ofrecido = offered;
        return respuesta;
    });
    messages.boxes.clear();
    exportar->click();
    // Named by the listing and the application it lists, so that one export never takes another's name.
    EXPECT_EQ(QFileInfo(ofrecido).fileName(), QStringLiteral("Comprobantes S01-0000123-2020 0012-2020.xlsx"));
    const XlsxContent book = XlsxContent::load(respuesta);
    ASSERT_TRUE(book.read);
    const QStringList texts = book.texts();
    EXPECT_TRUE(texts.contains(QStringLiteral("Caldera")));
    EXPECT_EQ(messages.lastText(),
              QStringLiteral("El listado se exportó en %1.").arg(QDir::toNativeSeparators(respuesta)));
    // A successful export remembers the folder of the saved file.
    EXPECT_EQ(UserPreferences::exportFolder(), carpeta.path());

    respuesta = QDir(carpeta.path()).filePath(QStringLiteral("listado.csv"));
    exportar->click();
    // The next export offers its file name inside the remembered folder.
    EXPECT_EQ(QFileInfo(ofrecido).absolutePath(), carpeta.path());
    EXPECT_TRUE(QFile::exists(respuesta));

    // A folder that does not exist yields one error box and leaves the remembered folder
    // unchanged.
    respuesta = QStringLiteral("/no/existe/listado.csv");
    messages.boxes.clear();
    exportar->click();
    ASSERT_EQ(messages.boxes.size(), 1);
    EXPECT_TRUE(messages.lastText().startsWith(QStringLiteral("No existe la carpeta /no/existe.")));
    EXPECT_EQ(UserPreferences::exportFolder(), carpeta.path());

    // An empty answer means the dialog was cancelled: nothing is written and no box is shown.
    respuesta.clear();
    messages.boxes.clear();
    exportar->click();
    EXPECT_TRUE(messages.boxes.isEmpty());
}

TEST_F(ReportScreensTest, TableViewerExportsTheTableShown) {
    frmTablas viewer(messages, context, settings);
    viewer.load();
    viewer.showTable(QStringLiteral("Comprobantes"));
    if (const QString pictures = qEnvironmentVariable("LEY_SCREENSHOTS"); !pictures.isEmpty()) {
        CargoIconos(viewer);  // as Inicializo does
        viewer.show();
        viewer.grab().save(QDir(pictures).filePath(QStringLiteral("frmTablas-exportar.png")));
    }
    QTemporaryDir carpeta;
    const QString destino = QDir(carpeta.path()).filePath(QStringLiteral("comprobantes.csv"));
    QString ofrecido;
    ListingExportAction::setHook([&](const QString& offered) {
        ofrecido = offered;
        return destino;
    });
    childOf<QPushButton>(viewer, "btnExportar")->click();
    // The offered name is the workbook name, but the hook returns a CSV path and the content below
    // is read as CRLF text.
    EXPECT_EQ(QFileInfo(ofrecido).fileName(), QStringLiteral("Tablas del Sistema (COMPROBANTES).xlsx"));
    QFile file(destino);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Skips the three bytes written ahead of the header, then splits on CRLF; the header starts
    // with the caption and the first row with code 01.
    const QStringList lines = QString::fromUtf8(file.readAll().mid(3)).split(QStringLiteral("\r\n"));
    ASSERT_GT(lines.size(), 2);
    EXPECT_TRUE(lines.at(0).startsWith(QString::fromUtf8("Código")));
    EXPECT_TRUE(lines.at(1).startsWith(QStringLiteral("01"))) << lines.at(1).toStdString();
}

}  // namespace
