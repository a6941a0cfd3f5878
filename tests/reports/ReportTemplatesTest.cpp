/*
 * Checks the report templates shipped under the source tree's data/reports. One test loads every
 * template found there and expects exactly eight of them. The other produces the summary form from
 * formula assignments alone, writes it to a PDF and checks that the single page shows values taken
 * from those formulas.
 */
#include "support/PdfText.h"

#include "reports/ReportEngine.h"
#include "reports/ReportTemplate.h"
#include "support/Succeeded.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString kTemplates = QStringLiteral(LEY_SOURCE_DIR "/data/reports");

TEST(ReportTemplatesTest, EveryDeliveredTemplateLoads) {
    // Both suffix spellings are listed because a template is named Resumen.Rpt and name filters
    // need not ignore case on every platform.
    const QStringList names =
        QDir(kTemplates).entryList({QStringLiteral("*.rpt"), QStringLiteral("*.Rpt")}, QDir::Files);
    // Adding or removing a template means updating this count; a failure prints the names found.
    ASSERT_EQ(names.size(), 8) << names.join(',').toStdString();
    for (const QString& name : names)
        EXPECT_TRUE(succeeded(ReportTemplate::load(kTemplates, name))) << name.toStdString();
}

// The summary form prints from its formulas alone.
TEST(ReportTemplatesTest, SummaryFormAcceptsItsFormulas) {
    // Each entry assigns a quoted value to a report formula; the list contains one empty entry,
    // which the engine must accept for the report to be produced.
    const QStringList formulas = {
        "c_CuitInformante='20-12345678-6'",
        "c_MarcaRegimen='1-Bioetanol'",
        "c_RgMEP='0012/2020'",
        QString(),
        "c_Secuencia='RECTIFICATIVA 01'",
        "c_NroExpediente='S01-0000123-2020'",
        "c_FechaPresentacion='15/03/2024'",
        "NroVerificador='004711'",
        "c_AgenteRetencion='SI'",
        "c_MarcaPyme='NO'",
        "Establecimiento='00'",
        "Version = 'BETA 01.00.016'",
        "NombreAplicativo='Ley 48217 - Gcias - Presentación de comprobantes vinculados al proyecto '",
        "ApellidoyNombres='Apellido y Nombre o Denominación: BIOCOMBUSTIBLES DEL SUR S.A.'",
        "Domicilio='Domicilio Fiscal: AV. SIEMPRE VIVA 742'",
        "Registro1='1'",
        "Registro2='12'",
        "Registro3='1'",
        "Registro5='14'",
        "Descripcion1='12'",
        "Contenido1='1.234,50'",
        "Descripcion2='DESPACHOS DE IMPORTACION: 0'",
        "Contenido2='2.000,00'",
        "Descripcion4='IMPORTACION DE SERVICIOS: 0'",
        "Contenido4='300,00'",
        "Descripcion3='Nombre del archivo generado: A:004711F48217G.TXT'",
        "Responsable_Cuit='TIPO DOCUMENTO: 80   - NRO.: 20123456786'",
        "Responsable_Apyn= 'APELLIDO Y NOMBRE O DENOMINACION: PEREZ JUAN'",
        "Responsable_Cargo='CARGO: PRESIDENTE'",
    };
    ReportRequest request;
    request.templateFolder = kTemplates;
    request.templateName = QStringLiteral("Resumen.Rpt");
    request.formulas = formulas;
    const ProducedReport produced = ReportEngine::produce(request);
    ASSERT_TRUE(produced.ok()) << produced.message().toStdString();
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Resumen.pdf"));
    // The PDF is written from the produced report into a temporary folder, and its text must fit
    // on exactly one page.
    ASSERT_TRUE(ReportEngine::writePdf(*produced.value(), path, QStringLiteral("Resumen")).ok());
    const QStringList pages = pdfPages(path);
    ASSERT_EQ(pages.size(), 1);
    for (const char* text :
         {"20-12345678-6", "RECTIFICATIVA 01", "004711", "BETA 01.00.016", "A:004711F48217G.TXT",
          "Domicilio Fiscal: AV. SIEMPRE VIVA 742", "CARGO: PRESIDENTE", "IMPORTACION DE SERVICIOS: 0"})
        EXPECT_TRUE(pages.first().contains(QString::fromUtf8(text))) << text;
}

}  // namespace
