/*
 * Checks the summary form: the formula strings that SummaryForm::formulas builds from the working
 * context, the summary figures and the window's Source, and ImprimoResumen, which fills the form's
 * template and hands the rendered report to a print callback. The fixture's application gives the
 * informant, dates and reference data; summaryData gives the figures and the person responsible,
 * and source() the window's field texts, some padded with spaces.
 */
#include "filing/SummaryForm.h"
#include "reports/RenderedReport.h"
#include "support/RecordingMessages.h"

#include "GenerationTestFixture.h"

#include <QFile>

namespace {

// Amounts with decimals and thousands, so the formatting shows: 1234.5 is expected as '1.234,50'
// and 20000 as '20.000,00'.
SummaryData summaryData(double items) {
    SummaryData d;
    d.nCant1 = items;
    d.nIVA1 = 1234.5;
    d.nIVA2 = 20000;
    d.nIVA3 = 7.25;
    d.cCuitResp = QStringLiteral("20-12345678-6");
    d.cApynResp = QStringLiteral("Pérez, Ana");
    d.cCargoResp = QStringLiteral("Presidente");
    d.cTipoDoc = QStringLiteral("CUIT");
    return d;
}

class SummaryFormTest : public GenerationTestFixture {
  protected:
    // The file name is padded with spaces; the form shows it trimmed after the folder, as
    // A:004711F48217G.TXT.
    void SetUp() override {
        GenerationTestFixture::SetUp();
        context.NroVerificadorActivo = QStringLiteral("4711");
        context.ArchivoPresentacion = QStringLiteral(" 004711F48217G.TXT ");
    }

    // Version 1, 0, 16 is expected as 'BETA 01.00.016', and the marks S and N as SI and NO.
    SummaryForm::Source source(const QString& folderText = QStringLiteral("A:")) {
        SummaryForm::Source f;
        f.folder = folderText;
        f.fuelEntry = QStringLiteral(" 2-Biodiésel ");
        f.NroExpediente = key().NroExpediente;
        f.MarcaExportador = QStringLiteral("S");
        f.MarcaPyme = QStringLiteral("N");
        f.majorVersion = 1;
        f.minorVersion = 0;
        f.revision = 16;
        return f;
    }

    // Without this copy the form's template is not found and printing fails with 20504.
    void copyTemplate() {
        ASSERT_TRUE(QFile::copy(QStringLiteral(LEY_SOURCE_DIR "/data/reports/Resumen.Rpt"),
                                folder.file(QString::fromLatin1(SummaryForm::Template))));
    }

    // Prints the form into `body` (the laid-out text) through a recording output.
    bool print(const QString& folderText, QString* body, QStringList* statuses = nullptr,
               Outcome<> answer = {}) {
        // answer is what the print callback returns; by default an empty Outcome, and a Failure
        // makes printing fail.
        return SummaryForm::ImprimoResumen(
            context, folder.settings(), summaryData(12), folderText, messages,
            [body, answer](const RenderedReport& form) {
                *body = form.bodyText();
                return answer;
            },
            [statuses](const QString& text) {
                if (statuses)
                    *statuses << text;
            });
    }

    RecordingMessages messages;
};

TEST_F(SummaryFormTest, FormulasOfAnOriginalWithTwelveItems) {
    // The empty entries keep their places, so each formula sits at a fixed index that the other
    // tests use.
    const QStringList expected = {
        QStringLiteral("c_CuitInformante='30-71111111-0'"),
        QStringLiteral("c_MarcaRegimen='2-Biodiésel'"),
        QStringLiteral("c_RgMEP='0012/2020'"),
        QString(),
        QStringLiteral("c_Secuencia='ORIGINAL'"),
        QStringLiteral("c_NroExpediente='S01-0000123-2020'"),
        QStringLiteral("c_FechaPresentacion='10/03/2021'"),
        QStringLiteral("NroVerificador='4711'"),
        QStringLiteral("c_AgenteRetencion='SI'"),
        QStringLiteral("c_MarcaPyme='NO'"),
        QStringLiteral("Establecimiento='00'"),
        QStringLiteral("Version = 'BETA 01.00.016'"),
        QStringLiteral(
            "NombreAplicativo='Ley 48217 - Gcias - Presentación de comprobantes vinculados al proyecto '"),
        QStringLiteral("ApellidoyNombres='Apellido y Nombre o Denominación: PETROLERA ÑANDÚ S.A.'"),
        QStringLiteral("Domicilio='Domicilio Fiscal: AV. CORRIENTES 1234 PISO 5 - CABA'"),
        QStringLiteral("Registro1='1'"),
        QStringLiteral("Registro2='12'"),
        QStringLiteral("Registro3='1'"),
        QStringLiteral("Registro5='14'"),
        QStringLiteral("Descripcion1='12'"),
        QStringLiteral("Contenido1='1.234,50'"),
        QStringLiteral("Descripcion2='DESPACHOS DE IMPORTACION: 0'"),
        QStringLiteral("Contenido2='20.000,00'"),
        QStringLiteral("Descripcion4='IMPORTACION DE SERVICIOS: 0'"),
        QStringLiteral("Contenido4='7,25'"),
        QStringLiteral("Descripcion3='Nombre del archivo generado: A:004711F48217G.TXT'"),
        QStringLiteral("Responsable_Cuit='TIPO DOCUMENTO: CUIT   - NRO.: 20-12345678-6'"),
        QStringLiteral("Responsable_Apyn= 'APELLIDO Y NOMBRE O DENOMINACION: PÉREZ, ANA'"),
        QStringLiteral("Responsable_Cargo='CARGO: PRESIDENTE'"),
        QString(),
        QString(),
    };
    const QStringList formulas = SummaryForm::formulas(context, summaryData(12), source());
    ASSERT_EQ(formulas.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i)
        EXPECT_EQ(formulas.at(i), expected.at(i)) << "formula " << i;
}

TEST_F(SummaryFormTest, RectifyingSequenceLargeCountsAndTheFolderRoute) {
    context.SecuenciaActiva = QStringLiteral("01");
    // A date of seven characters is shown empty.
    context.FechaPresentacionActiva = QStringLiteral("2021031");  // too short to show
    const QStringList formulas = SummaryForm::formulas(context, summaryData(1234),
                                                       source(QStringLiteral("/media/usb/presentaciones/")));
    // A sequence other than the original is shown as RECTIFICATIVA and its number.
    EXPECT_EQ(formulas.at(4), QStringLiteral("c_Secuencia='RECTIFICATIVA 01'"));
    EXPECT_EQ(formulas.at(6), QStringLiteral("c_FechaPresentacion=''"));
    EXPECT_EQ(formulas.at(16), QStringLiteral("Registro2='1234'"));
    // The expected totals fit Registro5 = Registro1 + Registro2 + Registro3 + locations: 1 + 1234
    // + 1 + 0 = 1236.
    EXPECT_EQ(formulas.at(18), QStringLiteral("Registro5='1236'"));
    EXPECT_EQ(formulas.at(19), QStringLiteral("Descripcion1='1.234'"));
    EXPECT_EQ(formulas.at(25),
              QStringLiteral(
                  "Descripcion3='Nombre del archivo generado: /media/usb/presentaciones/004711F48217G.TXT'"));
}

TEST_F(SummaryFormTest, EachKindOfItemIsCountedAndTheTotalHoldsTheLocationRecords) {
    SummaryData d = summaryData(7);
    d.nCant2 = 3;
    d.nCant3 = 2;
    d.locations = 2;
    const QStringList formulas = SummaryForm::formulas(context, d, source());
    // Registro2 is the sum of the three counts: 7 + 3 + 2 = 12, and Registro5 is 1 + 12 + 1 + 2 =
    // 16.
    EXPECT_EQ(formulas.at(16), QStringLiteral("Registro2='12'"));
    EXPECT_EQ(formulas.at(18), QStringLiteral("Registro5='16'"));
    EXPECT_EQ(formulas.at(19), QStringLiteral("Descripcion1='7'"));
    EXPECT_EQ(formulas.at(21), QStringLiteral("Descripcion2='DESPACHOS DE IMPORTACION: 3'"));
    EXPECT_EQ(formulas.at(23), QStringLiteral("Descripcion4='IMPORTACION DE SERVICIOS: 2'"));
}

TEST_F(SummaryFormTest, PrintsTheTemplateFilledFromTheApplication) {
    copyTemplate();
    QString body;
    QStringList statuses;
    // With the template present and the default answer, printing succeeds without any box.
    EXPECT_TRUE(print(QStringLiteral("A:"), &body, &statuses));
    EXPECT_TRUE(messages.boxes.isEmpty()) << messages.lastText().toStdString();
    EXPECT_EQ(statuses, (QStringList{QStringLiteral("Imprimiendo formulario resúmen ..."), QString()}));
    // The application's own values: fuel type from the reference data, the file number, the marks.
    for (const char* text : {"1-Bioetanol", "S01-0000123-2020", "0012/2020", "ORIGINAL", "4711",
                             "Nombre del archivo generado: A:004711F48217G.TXT", "CARGO: PRESIDENTE",
                             "TIPO DOCUMENTO: CUIT   - NRO.: 20-12345678-6", "1.234,50"})
        EXPECT_TRUE(body.contains(QString::fromUtf8(text))) << text;
}

TEST_F(SummaryFormTest, FailuresAreShownAsNumberAndTextAndDoNotStopTheCaller) {
    QString body;
    // No template yet: the box pairs the report number with its text.
    EXPECT_FALSE(print(QStringLiteral("A:"), &body));
    EXPECT_EQ(messages.lastMessage(), QStringLiteral("20504 - Ha especificado un informe que no existe."));

    copyTemplate();
    QStringList statuses;
    // A failing print shows 20530 with the text of its code.
    EXPECT_FALSE(print(
        QStringLiteral("A:"), &body, &statuses,
        Failure{ReportCode::PrintToFileFailed, QStringLiteral("impresora"), QStringLiteral("sin papel")}));
    EXPECT_EQ(messages.lastMessage(),
              QStringLiteral("20530 - ") + ReportCode::message(ReportCode::PrintToFileFailed));
    EXPECT_EQ(statuses.last(), QString());  // the status line returns all the same
}

}  // namespace
