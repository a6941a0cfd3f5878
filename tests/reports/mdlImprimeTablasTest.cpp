/*
 * Tests the module that turns a queried reference table into printable lines and prints them.
 * ArmoListado writes numbered lines into tmpListado: each visible column's caption in upper case
 * with its value, accents folded and signs blanked in values, row-number columns skipped, lines
 * split before passing 200 characters and no more than 999 lines. ImprimoTabla rebuilds those
 * lines and paints them onto a paged device, 61 lines per page under a heading with the page
 * number and the given date. The fixture creates a database in a temporary program folder for each
 * test.
 */
#include "support/PdfText.h"

#include "reports/mdlImprimeTablas.h"
#include "storage/Database.h"
#include "storage/ReferenceData.h"
#include "storage/Statement.h"
#include "support/Succeeded.h"
#include "support/TempProgramFolder.h"

#include <QPdfWriter>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

using Column = QueriedTable::Column;

class mdlImprimeTablasTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(folder.createDatabase());
        app = folder.openDatabase();
        ASSERT_TRUE(app);
    }

    // Reads the built lines in Linea order as "number|text", so tests compare both numbering and
    // content.
    QStringList tmpListado() {
        QStringList lines;
        auto stmt = app->prepare(QStringLiteral("SELECT Linea, Detalle FROM tmpListado ORDER BY Linea"));
        while (stmt.next())
            lines << stmt.text(0) + QLatin1Char('|') + stmt.text(1);
        return lines;
    }

    // The writer is closed at the end of its scope, before pdfPages reads the file.
    QStringList print(const QueriedTable& tabla, Outcome<mdlImprimeTablas::TablePrintout>* resultado) {
        const QString path = folder.file(QStringLiteral("tabla.pdf"));
        {
            QPdfWriter writer(path);
            *resultado = mdlImprimeTablas::ImprimoTabla(*app, tabla, writer, QDate(2024, 3, 15));
        }
        return pdfPages(path);
    }

    // The codes of the table lines printed on a page.
    static QStringList codesOn(const QString& page) {
        // Matches a code only at the start of a line, so codes elsewhere in the heading or text
        // are not counted.
        static const QRegularExpression tableLine(QStringLiteral("^\\s*CÓDIGO: (\\d+)"),
                                                  QRegularExpression::MultilineOption);
        QStringList codes;
        for (auto it = tableLine.globalMatch(page); it.hasNext();)
            codes << it.next().captured(1);
        return codes;
    }

    // Builds a two-column table whose codes are zero-padded to three digits, so row 7 becomes
    // "007" with the description "Fila 7".
    static QueriedTable tabla(int filas, const QString& descripcion = QStringLiteral("Fila")) {
        QueriedTable t;
        t.name = QStringLiteral("Prueba");
        t.columns = QueriedTable::definoGrilla(false);
        t.fields = {QStringLiteral("Codigo"), QStringLiteral("Descripcion")};
        for (int i = 1; i <= filas; ++i)
            t.rows << QVariantList{QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0')),
                                   QStringLiteral("%1 %2").arg(descripcion).arg(i)};
        return t;
    }

    TempProgramFolder folder;
    std::unique_ptr<Database> app;
};

TEST_F(mdlImprimeTablasTest, VoucherTypesPrintCaptionsWithAccentsAndFoldedValues) {
    const ReferenceData referencia(folder.path(), folder.settings().databasePassword);
    const QStringList names = referencia.viewerTables().value();
    ASSERT_TRUE(names.contains(QStringLiteral("Comprobantes"))) << names.join(',').toStdString();
    const Outcome<QueriedTable> read = QueriedTable::read(referencia, QStringLiteral("Comprobantes"));
    ASSERT_TRUE(read.ok()) << read.message().toStdString();
    const QueriedTable& comprobantes = read.value();
    ASSERT_EQ(comprobantes.columns.size(), 3);
    EXPECT_EQ(comprobantes.columns.at(2).caption, QStringLiteral("Suma / Resta"));

    // The first line holds every caption and value of the first voucher type, each followed by
    // five spaces, under line number 001.
    ASSERT_TRUE(succeeded(mdlImprimeTablas::ArmoListado(*app, comprobantes)));
    const QStringList lines = tmpListado();
    ASSERT_EQ(lines.size(), comprobantes.rows.size());
    EXPECT_EQ(lines.first(),
              QStringLiteral("001|CÓDIGO: 01     DESCRIPCIÓN: FACTURAS A     SUMA / RESTA: SUMA     "));

    // Another table drops the third column; accents fold and signs become blanks in values only.
    const Outcome<QueriedTable> countries =
        QueriedTable::read(referencia, QStringLiteral("CUIT_Paises"), comprobantes.columns);
    ASSERT_TRUE(countries.ok()) << countries.message().toStdString();
    const QueriedTable& paises = countries.value();
    ASSERT_EQ(paises.columns.size(), 3);
    // Passing the voucher columns reuses their layout; the third column exists but is hidden and
    // is not printed.
    EXPECT_FALSE(paises.columns.at(2).visible);
    ASSERT_TRUE(succeeded(mdlImprimeTablas::ArmoListado(*app, paises)));
    EXPECT_TRUE(tmpListado().contains(
        QStringLiteral("001|CÓDIGO: 50000000016     DESCRIPCIÓN: URUGUAY   PERSONA FISICA     ")))
        << tmpListado().first().toStdString();
}

TEST_F(mdlImprimeTablasTest, LinesSplitAt200CharactersAndSkipRowNumberColumns) {
    QueriedTable t;
    t.name = QStringLiteral("Larga");
    t.columns = {{QStringLiteral("Renglón"), QStringLiteral("R")},
                 {QStringLiteral("Código"), QStringLiteral("C")},
                 {QStringLiteral("N° Registro"), QStringLiteral("N")},
                 {QStringLiteral("Descripción"), QStringLiteral("D")},
                 {QStringLiteral("Nota"), QStringLiteral("X")}};
    t.fields = {QStringLiteral("R"), QStringLiteral("C"), QStringLiteral("N"), QStringLiteral("D"),
                QStringLiteral("X")};
    t.rows << QVariantList{1, QStringLiteral("7"), 9, QString(160, QLatin1Char('a')),
                           QStringLiteral("ñandú")};
    const Outcome<int> written = mdlImprimeTablas::ArmoListado(*app, t);
    ASSERT_TRUE(succeeded(written));
    EXPECT_EQ(written.value(), 2);
    const QStringList lines = tmpListado();
    ASSERT_EQ(lines.size(), 2) << lines.join('\n').toStdString();
    EXPECT_EQ(lines.at(0), QStringLiteral("001|CÓDIGO: 7     DESCRIPCIÓN: ") +
                               QString(160, QLatin1Char('A')) + QStringLiteral("     "));
    EXPECT_EQ(lines.at(1), QStringLiteral("002|NOTA: NANDU     "));
}

TEST_F(mdlImprimeTablasTest, PagesHold61LinesUnderAHeadingWithPageNumberAndDate) {
    Outcome<mdlImprimeTablas::TablePrintout> resultado;
    // 122 rows fill exactly two pages of 61, so the second page starts at code 062.
    const QStringList pages = print(tabla(122), &resultado);
    ASSERT_TRUE(succeeded(resultado));
    EXPECT_EQ(resultado->pages, 2);
    EXPECT_EQ(resultado->lines, 122);
    ASSERT_EQ(pages.size(), 2);
    for (int i = 0; i < 2; ++i) {
        const QString& page = pages.at(i);
        EXPECT_TRUE(
            page.contains(QStringLiteral("Ley 48217 - Gcias - Presentación de comprobantes vinculados")));
        EXPECT_TRUE(page.contains(QRegularExpression(QStringLiteral("Página: %1\\s").arg(i + 1)))) << i;
        EXPECT_TRUE(page.contains(QStringLiteral("Tablas del Sistema (PRUEBA)")));
        EXPECT_TRUE(page.contains(QStringLiteral("15/03/2024")));
        const QStringList codes = codesOn(page);
        ASSERT_EQ(codes.size(), 61) << "page " << i + 1;
        EXPECT_EQ(codes.first(), QStringLiteral("%1").arg(i * 61 + 1, 3, 10, QLatin1Char('0')));
    }

    // Printing again rebuilds the temporary table and gives the same pages.
    Outcome<mdlImprimeTablas::TablePrintout> otra;
    // A second printout gives identical pages and still 122 lines, so tmpListado is emptied before
    // it is rebuilt rather than appended to.
    EXPECT_EQ(print(tabla(122), &otra), pages);
    EXPECT_EQ(tmpListado().size(), 122);
}

TEST_F(mdlImprimeTablasTest, PrintoutEndsAfterLine999) {
    Outcome<mdlImprimeTablas::TablePrintout> resultado;
    // 1001 rows stop at 999 lines, which need 17 pages: 16 full pages hold 976 lines and the last
    // holds 23.
    const QStringList pages = print(tabla(1001), &resultado);
    // The lines built are printed, and the building's refusal is still the outcome.
    EXPECT_EQ(resultado.message(), QStringLiteral("El listado no puede tener más de 999 líneas."));
    QStringList printed;
    for (const QString& page : pages)
        printed += codesOn(page);
    ASSERT_EQ(printed.size(), 999);
    EXPECT_EQ(printed.last(), QStringLiteral("999"));
    EXPECT_EQ(tmpListado().size(), 999);
    EXPECT_EQ(pages.size(), 17);
}

}  // namespace
