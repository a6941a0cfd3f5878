/*
 * Drives FrmGeneracion, the dialog where the responsible person is entered before a filing is
 * generated, over the GenerationTestFixture application. open builds the dialog with writing and
 * copying steps that record their inputs and answer with queued failures, then shows it. The tests
 * work its widgets through Qt Test and read the boxes that RecordingMessages collected. The
 * desktop test passes empty steps so the dialog's own FrmCreacion and frmSoportes windows run, and
 * one test covers the printer output falling back to a PDF.
 */
#include "filing/FilingWriter.h"
#include "filing/GenerationResponsibleStore.h"
#include "filing/ui/FrmCreacion.h"
#include "filing/ui/FrmGeneracion.h"
#include "filing/ui/frmSoportes.h"
#include "reports/RenderedReport.h"
#include "reports/ui/PrintOutput.h"
#include "shell/ui/CuitBox.h"
#include "shell/ui/ScreenOpener.h"
#include "support/AccessKeyUses.h"
#include "support/FieldWidthCheck.h"
#include "support/RecordingMessages.h"

#include "GenerationTestFixture.h"
#include "support/ChildOf.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

// The generation dialog over the fixture's application, with steps that record what they were given.
class GenerationDialogTest : public GenerationTestFixture {
  protected:
    // The dialog is destroyed first, while the fixture's context and database it was built over
    // still exist.
    void TearDown() override {
        dialog.reset();
        GenerationTestFixture::TearDown();
    }

    // A location and two voucher rows, so the dialog accepts the application; the first voucher
    // carries explicit amounts.
    void complete() {
        addLocationRow();
        addVoucherRow(QStringLiteral("1"), 1000.0, 2000.5, 1234.25);
        addVoucherRow(QStringLiteral("2"));
    }
    // Stores a responsible with the given document type and number and position 02 under the
    // application's key, so open shows them.
    void store(const QString& tipo, const QString& numero) {
        const StoredResponsible fila{tipo, numero, QStringLiteral("Pérez"), QStringLiteral("02")};
        const Outcome<> guardado = fila.write(*db, key());
        ASSERT_TRUE(guardado.ok()) << guardado.message().toStdString();
    }

    void open(bool escritorio = false) {
        GenerationStepCalls pasos;
        // Records the request's item count and total, and leaves an empty file under the name a
        // written filing would have.
        pasos.writeFile = [this](const FilingRequest& request) -> Outcome<FilingWritten> {
            escrito << request.nCantidadR2 << request.nDestinado;
            const QString name = QStringLiteral("004711F48217G.TXT");
            QFile file(temporal + QLatin1Char('/') + name);
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            return FilingWritten{name, file.fileName(), QStringLiteral("004711"), 4};
        };
        // Records each summary and answers with the next queued failure, or with Copied once none
        // is left.
        pasos.copyToMedium = [this](const SummaryData& d) -> Outcome<MediaOutput::End> {
            soportes << d;
            if (!fallosSoporte.isEmpty())
                return fallosSoporte.takeFirst();
            return MediaOutput::End::Copied;
        };
        // Empty steps make the dialog use its own writer and media output.
        if (escritorio)
            pasos = {};
        dialog = std::make_unique<FrmGeneracion>(context, messages, folder.path(), folder.settings(), pasos);
        // Showing the dialog and making it active lets focus moves and the checks run on show
        // happen before the test looks.
        dialog->show();
        QApplication::setActiveWindow(dialog.get());
        QApplication::processEvents();
    }

    template <typename W>
    W* find(const char* name) {
        return childOf<W>(*dialog, name);
    }
    QString label(const char* name) { return find<QLabel>(name)->text(); }
    // "V" visible and enabled, "d" visible but disabled, "-" hidden.
    QString state(const char* name) {
        QWidget* w = find<QWidget>(name);
        return QString(!w->isVisible()  ? QLatin1Char('-')
                       : w->isEnabled() ? QLatin1Char('V')
                                        : QLatin1Char('d'));
    }
    bool focused(const char* name) {
        QApplication::processEvents();
        return QApplication::focusWidget() == find<QWidget>(name);
    }
    void choose(const char* list, const QString& code) {
        QComboBox* combo = find<QComboBox>(list);
        // Picks the first entry starting with the code, such as 80- for 80-CUIT; processing events
        // lets the dialog react to the change.
        combo->setCurrentIndex(combo->findText(code, Qt::MatchStartsWith));
        QApplication::processEvents();
    }
    void type(const char* name, const QString& text) {
        QLineEdit* field = find<QLineEdit>(name);
        // Focuses the field first so the keys reach it and so leaving it later fires its checks.
        field->setFocus();
        QTest::keyClicks(field, text);
    }

    // Collects every message box shown and gives questions their queued answers.
    RecordingMessages messages;
    std::unique_ptr<FrmGeneracion> dialog;
    QList<double> escrito;
    QList<SummaryData> soportes;
    // Failures handed out one per copy to the medium, in order.
    QList<Failure> fallosSoporte;
};

TEST_F(GenerationDialogTest, AnIncompleteApplicationIsRefusedAsSoonAsTheDialogIsShown) {
    addLocationRow();
    open();
    // With a location but no vouchers, the dialog refuses while being shown and closes as
    // rejected.
    EXPECT_EQ(messages.lastText(),
              QStringLiteral("No puede generar la solicitud porque aún no ha cargado información."));
    EXPECT_EQ(messages.lastCaption(), QStringLiteral("ADVERTENCIA"));
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
}

// "Revisar solicitud" shows every finding of the application in the report preview and leaves the dialog
// open: the fixture's items carry no identification, description or rates.
TEST_F(GenerationDialogTest, ReviewingShowsTheFindingsInTheReportPreview) {
    complete();
    open();
    QStringList opened;
    // Records each window opened through ScreenOpener and returns without showing it.
    ScreenOpener::setHook([&](QDialog& ventana) {
        opened << QString::fromLatin1(ventana.metaObject()->className());
        return 0;
    });
    QPushButton* revisar = find<QPushButton>("BtnRevisar");
    EXPECT_EQ(revisar->text(), QStringLiteral("&Revisar solicitud"));
    // The letter r is used as an access key by this button alone.
    EXPECT_EQ(accessKeyUses(*dialog, QLatin1Char('r')), 1);
    QTest::mouseClick(revisar, Qt::LeftButton);
    ScreenOpener::setHook({});
    EXPECT_EQ(opened, QStringList{QStringLiteral("FrmListado")});
    // The review filled the error table.
    EXPECT_GT(db->scalar(QStringLiteral("SELECT count(*) FROM Tbl_Errores")).toInt(), 0);
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(GenerationDialogTest, ShowsTheFiguresAndTheStoredCuitAgain) {
    complete();
    store(QStringLiteral("80"), QStringLiteral("20123456786"));
    open();
    EXPECT_TRUE(messages.boxes.isEmpty()) << messages.lastText().toStdString();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Generación de la presentación"));
    // Two voucher rows; the amounts use a comma for decimals and a dot for thousands.
    EXPECT_EQ(label("lblRegistros"), QStringLiteral("2"));
    EXPECT_EQ(label("lblDestinado"), QStringLiteral("1.244,25"));
    EXPECT_EQ(label("lblDestinado_DI"), QStringLiteral("1.010,00"));
    EXPECT_EQ(label("lblDestinado_IS"), QStringLiteral("2.020,50"));
    EXPECT_EQ(find<QComboBox>("CmbDocu")->currentText(), QStringLiteral("80-CUIT"));
    EXPECT_EQ(find<QComboBox>("cmbCargo")->currentText(), QStringLiteral("02-PRESIDENTE"));
    // The stored name comes back upper-cased.
    EXPECT_EQ(find<QLineEdit>("txtApyn")->text(), QStringLiteral("PÉREZ"));
    // A CUIT type shows the CUIT box and hides the document number box.
    EXPECT_EQ(state("txtCuit") + state("txtNroDocu"), QStringLiteral("V-"));
    EXPECT_EQ(find<CuitBox>("txtCuit")->value(), QStringLiteral("20123456786"));
}

TEST_F(GenerationDialogTest, EveryFieldShowsItsLongestValue) {
    complete();
    open();
    expectFieldsHoldTheirLongestValues(*dialog);
}

TEST_F(GenerationDialogTest, ShowsAStoredDocumentNumberAgain) {
    complete();
    store(QStringLiteral("96"), QStringLiteral("12345678"));
    open();
    EXPECT_EQ(find<QComboBox>("CmbDocu")->currentText(), QStringLiteral("96-DNI"));
    // A DNI shows the document number box instead.
    EXPECT_EQ(state("txtCuit") + state("txtNroDocu"), QStringLiteral("-V"));
    EXPECT_EQ(find<QLineEdit>("txtNroDocu")->text(), QStringLiteral("12345678"));
}

TEST_F(GenerationDialogTest, TheDocumentTypeChoosesTheBox) {
    complete();
    open();
    // At first nothing is chosen: the CUIT box is hidden and the number box is shown but disabled.
    EXPECT_EQ(find<QComboBox>("CmbDocu")->currentIndex(), -1);
    EXPECT_EQ(find<QComboBox>("cmbCargo")->currentIndex(), -1);
    EXPECT_EQ(state("txtCuit") + state("txtNroDocu"), QStringLiteral("-d"));
    // The choice readies its box; leaving the list, as Tab does, goes into it.
    auto* list = find<QComboBox>("CmbDocu");
    list->setFocus(Qt::TabFocusReason);
    // Type 86 also uses the CUIT box. The choice leaves focus on the list until Tab moves it.
    choose("CmbDocu", QStringLiteral("86-"));
    EXPECT_EQ(state("txtCuit") + state("txtNroDocu"), QStringLiteral("V-"));
    EXPECT_TRUE(focused("CmbDocu"));
    QTest::keyClick(list, Qt::Key_Tab);
    EXPECT_TRUE(focused("txtCuit"));
    list->setFocus(Qt::TabFocusReason);
    choose("CmbDocu", QStringLiteral("96-"));
    EXPECT_EQ(state("txtCuit") + state("txtNroDocu"), QStringLiteral("-V"));
    QTest::keyClick(list, Qt::Key_Tab);
    EXPECT_TRUE(focused("txtNroDocu"));
}

// Typed as someone who types fast does: the code, Tab, the CUIT, Tab, the name. Each lands in its own field,
// and the name leaves the position list as it was.
TEST_F(GenerationDialogTest, TheResponsibleTypedFromTheKeyboardLandsInItsFields) {
    complete();
    open();
    // Both a partial code and the full one must pick 80-CUIT through the list's keyboard search;
    // the combo and the name are cleared for each round.
    for (const char* code : {"8", "80"}) {
        SCOPED_TRACE(code);
        find<QComboBox>("CmbDocu")->setCurrentIndex(-1);
        find<QLineEdit>("txtApyn")->clear();
        find<QComboBox>("CmbDocu")->setFocus(Qt::TabFocusReason);
        // Sends one key at a time to whichever widget has focus, as a fast typist's keys arrive.
        auto typeHere = [](const QString& text) {
            for (const QChar key : text)
                QTest::keyClicks(QApplication::focusWidget(), QString(key));
        };
        typeHere(QString::fromLatin1(code));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_TRUE(focused("txtCuit")) << QApplication::focusWidget()->objectName().toStdString();
        typeHere(QStringLiteral("20123456786"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_TRUE(focused("txtApyn"));
        typeHere(QStringLiteral("perez"));
        EXPECT_EQ(find<QComboBox>("CmbDocu")->currentText(), QStringLiteral("80-CUIT"));
        EXPECT_EQ(find<QLineEdit>("txtCuit")->text(), QStringLiteral("20123456786"));
        EXPECT_EQ(find<QLineEdit>("txtApyn")->text(), QStringLiteral("perez"));
        EXPECT_EQ(find<QComboBox>("cmbCargo")->currentIndex(), -1);
        // Past the keyboard search interval, no delayed keystroke may have changed the position
        // list or taken the focus.
        QTest::qWait(QApplication::keyboardInputInterval() + 100);
        EXPECT_EQ(find<QComboBox>("cmbCargo")->currentIndex(), -1);
        EXPECT_TRUE(focused("txtApyn"));
    }
}

TEST_F(GenerationDialogTest, ARefusedCheckKeepsTheDialogAndFocusesItsField) {
    complete();
    open();
    choose("CmbDocu", QStringLiteral("96-"));
    // A zero document number is refused by the check that Generate runs.
    type("txtNroDocu", QStringLiteral("000"));
    type("txtApyn", QStringLiteral("gomez"));
    choose("cmbCargo", QStringLiteral("01-"));
    find<QPushButton>("BtnSi")->click();
    EXPECT_EQ(messages.lastText(), QStringLiteral("El Número de Documento debe ser mayor a cero !!!"));
    EXPECT_EQ(messages.lastCaption(), QStringLiteral("Atención !!!"));
    // Focus returns to the field at fault, and nothing is written.
    EXPECT_TRUE(focused("txtNroDocu"));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(escrito.isEmpty());
}

TEST_F(GenerationDialogTest, AWrongCuitIsToldInASentenceWhenTheBoxIsLeft) {
    complete();
    open();
    choose("CmbDocu", QStringLiteral("80-"));
    // Only the last digit differs from the valid CUIT used elsewhere, so the check digit fails
    // when the box is left.
    type("txtCuit", QStringLiteral("20123456780"));
    find<QLineEdit>("txtApyn")->setFocus();
    EXPECT_EQ(messages.lastText(), QStringLiteral("La CUIT ingresada es errónea."));
}

TEST_F(GenerationDialogTest, GenerateRunsTheStepsAndCloses) {
    complete();
    open();
    choose("CmbDocu", QStringLiteral("80-"));
    type("txtCuit", QStringLiteral("20123456786"));
    type("txtApyn", QStringLiteral("gomez, ana"));
    find<QComboBox>("cmbCargo")->setFocus();  // the name box loses the focus: upper-cased
    choose("cmbCargo", QStringLiteral("01-"));
    EXPECT_EQ(find<QLineEdit>("txtApyn")->text(), QStringLiteral("GOMEZ, ANA"));
    find<QPushButton>("BtnSi")->click();
    EXPECT_TRUE(messages.boxes.isEmpty()) << messages.lastText().toStdString();
    // The request carries two items and the sum of the three figures the dialog showed.
    EXPECT_EQ(escrito, (QList<double>{2, 1244.25 + 1010 + 2020.5}));
    ASSERT_EQ(soportes.size(), 1);
    // The summary gets the CUIT with dashes and the position's name for code 01.
    EXPECT_EQ(soportes.first().cCuitResp, QStringLiteral("20-12345678-6"));
    EXPECT_EQ(soportes.first().cCargoResp, QStringLiteral("TITULAR"));
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    ASSERT_TRUE(dialog->outcome());
    EXPECT_TRUE(dialog->outcome()->ok() && dialog->outcome()->value().copied);
}

// How a generate request that did not go through is told: once, in its own box. A failure that offered a
// retry was told in that question and is not told again.
TEST_F(GenerationDialogTest, AnUnfinishedGenerationIsToldOnceInItsBox) {
    struct Case {
        const char* name;
        bool withDocumentType;
        QList<Failure> failures;
        QList<Messages::Answer> answers;
        const char* caption;
        const char* text;
        Messages::Buttons buttons;
    };
    // A refused check gives one ERROR box. A failure without a retry shows its number, origin and
    // text. Failure 70 is asked as a retry question, and once it is answered Cancel that question
    // is the only box.
    const Case cases[] = {
        {"refused check",
         false,
         {},
         {},
         "ERROR",
         "Debe seleccionar el Tipo de Documento !!!",
         Messages::Buttons::Ok},
        {"failure",
         true,
         {{75, QStringLiteral("la salida a soporte"), QStringLiteral("Error de acceso")}},
         {},
         "ERROR",
         "Error # 75 se generó por la salida a soporte\nError de acceso",
         Messages::Buttons::Ok},
        {"declined retry",
         true,
         {{70, QStringLiteral("la salida a soporte"), QStringLiteral("Permiso")}},
         {Messages::Answer::Cancel},
         "ERROR",
         "El soporte está protegido contra escritura.\nVerifique el mismo por favor.",
         Messages::Buttons::RetryCancel},
    };
    complete();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        if (c.withDocumentType)
            choose("CmbDocu", QStringLiteral("80-"));
        type("txtCuit", QStringLiteral("20123456786"));
        type("txtApyn", QStringLiteral("gomez"));
        choose("cmbCargo", QStringLiteral("01-"));
        // Boxes from filling in the form are dropped, so only those from Generate are counted.
        messages.boxes.clear();
        messages.answers.clear();
        for (const Messages::Answer answer : c.answers)
            messages.answers.enqueue(answer);
        fallosSoporte = c.failures;
        find<QPushButton>("BtnSi")->click();
        ASSERT_EQ(messages.boxes.size(), 1) << messages.lastText().toStdString();
        EXPECT_EQ(messages.lastCaption(), QString::fromUtf8(c.caption));
        EXPECT_EQ(messages.lastMessage(), QString::fromUtf8(c.text));
        EXPECT_EQ(messages.boxes.first().buttons, c.buttons);
        EXPECT_EQ(messages.boxes.first().icon, Messages::Icon::Critical);
        // Each case starts from a new dialog.
        dialog.reset();
    }
}

TEST_F(GenerationDialogTest, OnTheDesktopTheFilingWindowWritesTheFileThenMediaOutputOpens) {
    complete();
    store(QStringLiteral("96"), QStringLiteral("12345678"));
    // An empty program file is enough for the real writer to find it.
    QFile programa(FilingWriter::programFile(folder.path()));
    ASSERT_TRUE(programa.open(QIODevice::WriteOnly));
    programa.close();
    QStringList abiertas;
    ScreenOpener::setHook([&](QDialog& ventana) {
        // The filing window is shown, and events run until it hides itself after writing, for at
        // most 100 rounds; the media window is only recorded.
        if (auto* creacion = qobject_cast<FrmCreacion*>(&ventana)) {
            abiertas << QStringLiteral("FrmCreacion");
            creacion->show();
            for (int i = 0; i < 100 && creacion->isVisible(); ++i)
                QApplication::processEvents();
        } else if (auto* soportes = qobject_cast<frmSoportes*>(&ventana)) {
            abiertas << QStringLiteral("frmSoportes");
            this->soportes << soportes->summary;
        }
        return 0;
    });
    open(true);
    find<QPushButton>("BtnSi")->click();
    ScreenOpener::setHook({});
    EXPECT_EQ(abiertas, (QStringList{QStringLiteral("FrmCreacion"), QStringLiteral("frmSoportes")}));
    // The real generation stored a new verifier and left the file named in the context.
    EXPECT_NE(context.NroVerificadorActivo, QStringLiteral("000000"));
    EXPECT_TRUE(QFile::exists(QDir(temporal).filePath(context.ArchivoPresentacion)));
    ASSERT_EQ(soportes.size(), 1);
    // Two items from the two vouchers, and the stored DNI as the document type.
    EXPECT_EQ(soportes.first().nCant1, 2);
    EXPECT_EQ(soportes.first().cTipoDoc, QStringLiteral("DNI"));
    EXPECT_TRUE(messages.boxes.isEmpty()) << messages.lastText().toStdString();
}

TEST_F(GenerationDialogTest, WithoutAPrinterTheSummaryIsAPdfInTheSettingsFolder) {
    // Copies the summary report definition into the test folder the report request reads from.
    ASSERT_TRUE(QFile::copy(QStringLiteral(LEY_SOURCE_DIR "/data/reports/Resumen.Rpt"),
                            folder.file(QStringLiteral("Resumen.Rpt"))));
    Settings settings = folder.settings();
    settings.pdfFolder = QDir(folder.hostFolder()).filePath(QStringLiteral("pdf"));
    const ProducedReport form = ReportEngine::produce(SummaryForm::reportRequest(context, settings, {}));
    ASSERT_TRUE(form.ok()) << form.message().toStdString();
    // Forces the PDF path as if no printer were available, and is reset afterwards so later tests
    // print as usual.
    PrintOutput::pdfOnly(true);
    const Outcome<> printed = FrmGeneracion::printerOutput(settings, messages)(*form.value());
    PrintOutput::pdfOnly(false);
    EXPECT_TRUE(printed.ok()) << printed.message().toStdString();
    const QStringList pdfs = QDir(settings.pdfFolder).entryList({QStringLiteral("*.pdf")});
    ASSERT_EQ(pdfs.size(), 1);
    // The user is told where the PDF was saved.
    EXPECT_EQ(messages.lastText(), PrintOutput::pdfNotice(QDir(settings.pdfFolder).filePath(pdfs.first())));
}

TEST_F(GenerationDialogTest, LeavingDoesNothing) {
    complete();
    open();
    // Leaving closes the dialog without writing and without an outcome.
    find<QPushButton>("BtnSalir")->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(escrito.isEmpty());
    EXPECT_FALSE(dialog->outcome());
}

}  // namespace
