/*
 * Tests the paginated listing report. Templates come from inline text or from data/reports, and
 * listing() combines a template, rows and fixed texts into a laid-out ListingReport. The checks
 * cover page breaks under a repeated heading, shrinking of cells too wide for one line, the table
 * description of the shipped templates, and the refusal of malformed templates. They also cover
 * PDF writing with cancellation and a preview that draws only the pages in view. Written PDFs are
 * read back as page texts with pdfPages.
 */
#include "support/PdfText.h"

#include "reports/ListingReport.h"
#include "reports/ReportEngine.h"
#include "reports/ReportTemplate.h"
#include "reports/ui/ReportPreview.h"
#include "support/Succeeded.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// LEY_SOURCE_DIR must be defined at build time. The shipped templates are read from the source
// tree.
const QString kTemplates = QStringLiteral(LEY_SOURCE_DIR "/data/reports");

// A listing with a wrapping column, a totals row and a line under the table.
const char* kListing = R"({{!formulas Titulo}}
{{!layout rows}}
{{!wrap Detalle}}
{{!decimals 2 Importe}}
{{!section header}}
<p><b>{{Titulo}}</b> Página {{page}} de {{pages}}</p>
{{!section body}}
<table cellpadding="2" style="border-color:#b0b0b0; font-size:8pt">
<thead><tr style="background-color:#e6e6e6"><th width="15%">Código</th><th width="60%">Detalle del bien</th>
<th width="25%">Importe neto</th></tr></thead>
{{#rows}}<tr><td>{{Codigo}}</td><td>{{Detalle}}</td><td align="right">{{Importe}}</td></tr>{{/rows}}
{{#totals}}<tr style="background-color:#f2f2f2"><td colspan="2"><b>Totales</b></td>
<td align="right"><b>{{Importe}}</b></td></tr>{{/totals}}
</table>
<p>Filas listadas: {{count}}</p>
{{!section footer}}
<p>Pie de página {{page}}</p>
)";

// A parse failure is recorded and an empty template comes back, so the caller fails on its own
// checks.
ReportTemplate parsed(const QString& text) {
    const Outcome<ReportTemplate> report = ReportTemplate::parse(text);
    EXPECT_TRUE(succeeded(report));
    return report.ok() ? report.value() : ReportTemplate{};
}

// Loads a shipped template by file name from kTemplates.
ReportTemplate delivered(const QString& name) {
    const Outcome<ReportTemplate> report = ReportTemplate::load(kTemplates, name);
    EXPECT_TRUE(succeeded(report));
    return report.ok() ? report.value() : ReportTemplate{};
}

// The report of a template and rows, without the engine's data file: the texts around the table as given.
std::shared_ptr<ListingReport> listing(const ReportTemplate& report, ReportRows rows, const QString& after,
                                       const QHash<QString, QString>& totals = {}) {
    // Builds the content directly from the template's table description. The texts the engine
    // would fill in, such as the closing line and the totals, are passed in as arguments.
    ListingReport::Content content;
    content.table = *report.listing();
    content.after = after;
    // One decimals entry per row column, in the same order as rows.columns.
    for (const QString& column : rows.columns)
        content.decimals << report.decimalsOf(column);
    content.wrapColumns = report.wrapColumns();
    content.names = {{QStringLiteral("titulo"), QStringLiteral("LISTADO DE PRUEBA")}};
    content.totals = totals;
    content.rows = std::move(rows);
    // Builds the header from the page number and the page count the layout provides.
    auto header = [](int page, int pages) {
        return QStringLiteral("<p><b>LISTADO DE PRUEBA</b> Página %1 de %2</p>").arg(page).arg(pages);
    };
    // An empty footer, so only the header and the table share each page.
    auto made = std::make_shared<ListingReport>(report.orientation(), report.marginsMillimetres(),
                                                std::move(content), header, RenderedReport::PageSection{});
    // Layout must succeed before the page starts and heights are read.
    EXPECT_TRUE(made->layOut());
    return made;
}

// 120 rows; every 7th has a description of several lines, row 50 one longer than a whole page.
ReportRows rowsWithLongDescriptions() {
    // Rows 3, 10, 17 and so on get a four-times repeated long text. Row 50 is replaced by a text
    // 220 times longer than one phrase. The amount is 1000.25 × i.
    ReportRows rows;
    rows.columns = {QStringLiteral("Codigo"), QStringLiteral("Detalle"), QStringLiteral("Importe")};
    for (int i = 0; i < 120; ++i) {
        QString detail = QStringLiteral("Bien %1").arg(i);
        if (i % 7 == 3)
            detail += QStringLiteral(" con una descripción larga que ocupa varios renglones").repeated(4);
        if (i == 50)
            detail = QStringLiteral("Renglón larguísimo de la descripción del bien importado ").repeated(220);
        // Codes are zero-padded to three digits, "C000" to "C119".
        rows.rows << QVariantList{QStringLiteral("C%1").arg(i, 3, 10, QLatin1Char('0')), detail, 1000.25 * i};
    }
    return rows;
}

TEST(ListingReport, RowsStayWholeOnTheirPageUnderARepeatedHeading) {
    const ReportTemplate report = parsed(QString::fromUtf8(kListing));
    auto made = listing(report, rowsWithLongDescriptions(), QStringLiteral("<p>Filas listadas: 120</p>"),
                        {{QStringLiteral("importe"), QStringLiteral("7.141.785,00")}});
    // Each start gives the first row on a page and how far into that row the page begins. A
    // non-zero offset means a row carried over from the previous page.
    const auto& starts = made->pageStarts();
    ASSERT_GE(starts.size(), 4u);
    const double room = made->pageBodyHeight();
    // Without a row taller than the page body, the continuation case would go untested.
    ASSERT_GT(made->rowHeight(50), room) << "the fixture needs one row taller than a page";
    ASSERT_GT(made->rowHeight(3), made->rowHeight(0)) << "long descriptions take more than one line";
    // Every page holds its heading and whole rows; only the giant row goes on from one page to the next.
    for (size_t p = 0; p < starts.size(); ++p) {
        const int first = starts[p].item;
        // The last page runs to the end of the rows.
        const int end = p + 1 < starts.size() ? starts[p + 1].item : made->rowCount();
        // A page may start partway through a row only for row 50.
        if (starts[p].offset > 0) {
            EXPECT_EQ(first, 50) << "page " << p + 1 << " starts inside row " << first;
        }
        // A page followed by a continuation is not checked for fit, because its last row runs over
        // on purpose.
        if (p + 1 < starts.size() && starts[p + 1].offset > 0)
            continue;
        // The heading repeats on every page, so its height counts against each page's room.
        double used = made->headingHeight();
        for (int row = first; row < end && row < made->rowCount(); ++row)
            used += row == first ? made->rowHeight(row) - starts[p].offset : made->rowHeight(row);
        // The 0.01 tolerance absorbs rounding in the summed heights.
        EXPECT_LE(used, room + 0.01) << "page " << p + 1;
        // The next whole row must not fit, otherwise the page was broken too early.
        if (end < made->rowCount() && starts[p + 1].offset == 0) {
            EXPECT_GT(used + made->rowHeight(end), room)
                << "row " << end << " would have fitted on page " << p + 1;
        }
    }

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("listado.pdf"));
    ASSERT_TRUE(ReportEngine::writePdf(*made, path, QStringLiteral("Prueba")).ok());
    const QStringList pages = pdfPages(path);
    // The PDF must have exactly the number of pages the layout counted.
    ASSERT_EQ(pages.size(), made->pageCount());
    for (int i = 0; i < pages.size(); ++i) {
        EXPECT_TRUE(pages[i].contains(QStringLiteral("Página %1 de %2").arg(i + 1).arg(pages.size()))) << i;
        // "Código" comes from the repeated heading row.
        EXPECT_TRUE(pages[i].contains(QStringLiteral("Código"))) << "heading on page " << i + 1;
    }
    const QString all = pages.join(QString());
    // The totals row appears once, after the last data row, not on every page.
    EXPECT_EQ(all.count(QStringLiteral("Totales")), 1);
    EXPECT_TRUE(all.contains(QStringLiteral("7.141.785,00")));
    EXPECT_TRUE(all.contains(QStringLiteral("Filas listadas: 120")));
    // "C119" is the last data row, so it must come before the totals.
    EXPECT_LT(all.indexOf(QStringLiteral("C119")), all.indexOf(QStringLiteral("Totales")));
}

// Amounts, dates, CUITs and codes keep to one line: a text wider than its cell is drawn smaller, measured
// here at the PDF's resolution, not the one the listing measured with.
TEST(ListingReport, AmountsAndCodesFitTheirCellOnOneLine) {
    // The shipped voucher listing template with its 19 columns. Only the 12 columns named below
    // get values.
    const ReportTemplate report = delivered(QStringLiteral("listadoCptes.rpt"));
    ReportRows rows;
    rows.columns = {QStringLiteral("Tipo Comprobante"),
                    QStringLiteral("Fecha_Comprobante"),
                    QStringLiteral("Nro_Comprobante"),
                    QStringLiteral("Cuit_Emisor"),
                    QStringLiteral("Denominacion_Emisor"),
                    QStringLiteral("ImpNetototal"),
                    QStringLiteral("Item"),
                    QStringLiteral("TmpNCM"),
                    QStringLiteral("Descripcion"),
                    QStringLiteral("ImporteNeto"),
                    QStringLiteral("CuotaSinBene"),
                    QStringLiteral("BeneficioSoli")};
    // Going by the checks below, 1700000 fits the cell at the table's size, while 987654321012.34
    // only fits when drawn smaller.
    const QList<double> amounts = {1700000, 99999999.99, 987654321012.34, 0.5};
    for (double amount : amounts)
        rows.rows << QVariantList{QStringLiteral("01"),
                                  QStringLiteral("10/02/2024"),
                                  QStringLiteral("00012-00001234"),
                                  30712345671.0,
                                  QStringLiteral("METALURGICA DEL NORTE Y DEL SUR SOCIEDAD ANONIMA"),
                                  amount,
                                  QStringLiteral("0001"),
                                  QStringLiteral("8479.89.99"),
                                  QStringLiteral("Caldera acuotubular de vapor"),
                                  amount,
                                  amount,
                                  amount};
    auto made = listing(report, rows, {});
    // A 1×1 image set to 600 dots per inch (600 / 0.0254 dots per metre). Measuring against it
    // gives text widths at the PDF's resolution.
    QImage pdfResolution(1, 1, QImage::Format_ARGB32);
    pdfResolution.setDotsPerMeterX(qRound(600 / 0.0254));
    pdfResolution.setDotsPerMeterY(qRound(600 / 0.0254));
    const double padding = report.listing()->padding;
    int checked = 0;
    for (int row = 0; row < made->rowCount(); ++row)
        for (int column : {1, 2, 3, 5, 11, 13, 18}) {
            const QString text = made->cellText(row, column);
            ASSERT_FALSE(text.isEmpty()) << row << " " << column;
            QFont font(QStringLiteral("DejaVu Sans"));
            font.setHintingPreference(QFont::PreferNoHinting);
            font.setKerning(false);
            font.setPointSizeF(made->cellPoints(text, column));
            // The advance at 600 dpi is scaled to 96-dpi units for comparison with the column
            // width.
            const double width = QFontMetricsF(font, &pdfResolution).horizontalAdvance(text) * 96.0 / 600.0;
            // The text must fit the column minus the padding on both sides, within 0.05.
            EXPECT_LE(width, made->columnWidth(column) - 2 * padding + 0.05)
                << text.toStdString() << " in column " << column;
            ++checked;
        }
    EXPECT_EQ(checked, 28);
    // The usual amounts keep the table's size; only the one that cannot fit is drawn smaller.
    EXPECT_EQ(made->cellPoints(made->cellText(0, 11), 11), report.listing()->fontPoints);
    EXPECT_LT(made->cellPoints(made->cellText(2, 11), 11), report.listing()->fontPoints);

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("cptes.pdf"));
    ASSERT_TRUE(ReportEngine::writePdf(*made, path, QStringLiteral("Prueba")).ok());
    const QString all = pdfPages(path).join(QString());
    // Each value must appear whole in the PDF text. The CUIT, stored as a double, must print as
    // its eleven digits, without decimals or grouping.
    for (const char* whole : {"1.700.000,00", "99.999.999,99", "30712345671", "00012-00001234", "10/02/2024",
                              "Beneficio", "solicitado", "Denominación"})
        EXPECT_TRUE(all.contains(QString::fromUtf8(whole))) << whole << "\n" << all.toStdString();
}

TEST(ListingReport, DeliveredListingsDescribeTheirTable) {
    struct Case {
        const char* name;
        int columns;
        const char* lastCaption;
        int totalsCells;
    };
    // Each shipped listing gives its column count, last caption and number of totals cells.
    // Resumen.Rpt below has no row table.
    for (const Case& c : {Case{"listadoCptes.rpt", 19, "Beneficio solicitado", 9},
                          Case{"DetalleDI.rpt", 18, "Beneficio solicitado", 9},
                          Case{"DetalleSE.rpt", 17, "Beneficio solicitado", 9},
                          Case{"listadoSecretaria.rpt", 20, "Beneficio solicitado", 9}}) {
        const ReportTemplate report = delivered(QString::fromUtf8(c.name));
        ASSERT_TRUE(report.listing()) << c.name;
        const ListingTable& table = *report.listing();
        // The captions and the row cells must describe the same number of columns.
        EXPECT_EQ(table.columns.size(), c.columns) << c.name;
        EXPECT_EQ(table.row.size(), c.columns) << c.name;
        EXPECT_EQ(table.columns.last().caption, QString::fromUtf8(c.lastCaption)) << c.name;
        EXPECT_EQ(table.totals.size(), c.totalsCells) << c.name;
        EXPECT_EQ(table.row.last().align, Qt::AlignRight) << c.name;
        EXPECT_TRUE(table.totals.first().bold) << c.name;
        EXPECT_EQ(table.fontPoints, 6) << c.name;
        double shares = 0;
        for (const auto& column : table.columns)
            shares += column.share;
        // Column shares are fractions of the table width and must add up to 1.
        EXPECT_NEAR(shares, 1, 1e-9) << c.name;
        EXPECT_TRUE(report.wrapColumns().contains(QStringLiteral("Descripcion"))) << c.name;
    }
    EXPECT_FALSE(delivered(QStringLiteral("Resumen.Rpt")).listing());
}

// Each case breaks the working template in one way. The parse error text must name what is wrong.
TEST(ListingReport, TemplatesWhoseTableCannotBeDrawnRowByRowAreRefused) {
    const QString good = QString::fromUtf8(kListing);
    struct Case {
        const char* name;
        QString text;
        const char* detail;
    };
    // An extra cell in the row, a missing heading, a row without its tr, and an unknown layout
    // name.
    const QList<Case> cases = {
        {"a cell more than captions",
         QString(good).replace(QStringLiteral("<td>{{Codigo}}</td>"),
                               QStringLiteral("<td>{{Codigo}}</td><td>x</td>")),
         "3 títulos y 4 celdas por fila"},
        {"no heading",
         QString(good).replace(QRegularExpression(QStringLiteral("<thead>.*</thead>"),
                                                  QRegularExpression::DotMatchesEverythingOption),
                               QString()),
         "fila de títulos"},
        {"no row",
         QString(good)
             .replace(QStringLiteral("{{#rows}}<tr>"), QStringLiteral("{{#rows}}"))
             .replace(QStringLiteral("</tr>{{/rows}}"), QStringLiteral("{{/rows}}")),
         "{{#rows}}"},
        {"unknown layout",
         QString(good).replace(QStringLiteral("layout rows"), QStringLiteral("layout grid")),
         "disposición desconocida"},
    };
    for (const Case& c : cases) {
        const Outcome<ReportTemplate> report = ReportTemplate::parse(c.text);
        // Every one of these is reported under the same code, CannotOpenTemplate, so only the
        // detail text tells them apart.
        ASSERT_TRUE(report.failed()) << c.name;
        EXPECT_EQ(report.failure().number, ReportCode::CannotOpenTemplate) << c.name;
        const QString detail = report.failure().text;
        EXPECT_TRUE(detail.contains(QString::fromUtf8(c.detail))) << c.name << ": " << detail.toStdString();
    }
}

// Cancelling a PDF midway must leave no file, neither the target nor a partial one.
TEST(ListingReport, CancelledPdfLeavesNoFile) {
    const ReportTemplate report = parsed(QString::fromUtf8(kListing));
    auto made = listing(report, rowsWithLongDescriptions(), {});
    ASSERT_GE(made->pageCount(), 3);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("listado.pdf"));
    QList<int> told;
    const Outcome<> result =
        ReportEngine::writePdf(*made, path, QStringLiteral("Prueba"), [&](int page, int pages) {
            told << page;
            EXPECT_EQ(pages, made->pageCount());
            return page < 2;
        });
    ASSERT_TRUE(result.failed());
    // Cancellation is reported as a failure with its own code.
    EXPECT_EQ(result.failure().number, ReportCode::Cancelled);
    EXPECT_EQ(told, (QList<int>{1, 2}));
    EXPECT_FALSE(QFile::exists(path));
    // No leftover file of any name remains in the folder.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList());
}

// A report of many pages that counts the pages it is asked to draw.
class CountingReport : public RenderedReport {
  public:
    // Reports 300 pages, enough that drawing each page in advance would show up in painted.
    CountingReport() : RenderedReport(QPageLayout::Portrait, QMarginsF(10, 10, 10, 10), {}, {}) {}
    int pageCount() const override { return 300; }
    QString bodyText() const override { return {}; }
    // Mutable because paintBody is const. It records each page index in the order the pages are
    // drawn.
    mutable QList<int> painted;

  protected:
    void paintBody(QPainter& painter, int index) const override {
        painted << index;
        // A black square at the page's top-left corner shows that the page was drawn.
        painter.fillRect(QRectF(0, 0, 50, 50), Qt::black);
    }
};

TEST(ListingReport, PreviewDrawsOnlyThePagesInSight) {
    auto report = std::make_shared<CountingReport>();
    ReportPreview vista;
    vista.resize(600, 400);
    vista.show();
    // Lets the shown widget take its size before a report is set.
    QCoreApplication::processEvents();
    vista.setReport(report);
    QCoreApplication::processEvents();
    const QImage first = vista.viewport()->grab().toImage();
    // Only the first page has been drawn after setting the report.
    EXPECT_EQ(report->painted, QList<int>{0});
    EXPECT_EQ(first.pixelColor(first.width() / 2, 20), QColor(Qt::white));

    vista.showPage(241);
    const QImage later = vista.viewport()->grab().toImage();
    ASSERT_FALSE(report->painted.isEmpty());
    // Entries after the first hold only 241, so none of the pages between 0 and 241 were drawn.
    EXPECT_EQ(report->painted.mid(1), QList<int>{241}) << "only the page shown, none of those before it";
    // The drawn page is there: the black square near its top-left corner.
    EXPECT_NE(later.pixelColor(later.width() / 2, 20), QColor(0x80, 0x80, 0x80));

    // Going back shows the kept picture without drawing again; the pictures kept stay few.
    vista.showPage(0);
    vista.viewport()->grab();
    // Returning to page 0 reuses its kept picture, so the draw count stays at 2.
    EXPECT_EQ(report->painted.size(), 2);
    // Showing ten more pages fills the store of kept pictures.
    for (int page = 10; page < 20; ++page) {
        vista.showPage(page);
        vista.viewport()->grab();
    }
    // The store holds at most KeptPages pictures, however many pages were shown.
    EXPECT_LE(vista.keptPages().size(), ReportPreview::KeptPages);
    // The most recently shown page, 19, comes first in the store.
    EXPECT_EQ(vista.keptPages().first(), 19);
}

}  // namespace
