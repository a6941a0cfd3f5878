/*
 * Prints the import record design as a table of text lines. layout() turns the design's rows into
 * a list of Steps (text, rules, bold, point size and new pages), opening a page with its header
 * every 60 rows. paint() plays those steps on a TextPagePrinter. ImprimoDisenio() begins the
 * printer, paints, reads the page count and ends the printer, returning a Failure if beginning or
 * ending fails.
 */
#include "import/DesignPrintout.h"

#include "platform/TextPagePrinter.h"
#include "shell/TextRules.h"

namespace DesignPrintout {
namespace {

const QString kTitulo =
    QStringLiteral(" Ley 48217 - Gcias - Presentación de comprobantes vinculados al proyecto ");
const QString kSubtitulo = QStringLiteral(" Diseño de registro de importación");
// The page number and the date start this many columns before the printer's right edge.
constexpr int kColumnasDesdeDerecha = 15;
// The line counter starts above the last row line so that the first row opens a page.
constexpr int kContadorInicial = 70;
constexpr int kUltimaLinea = 65;
constexpr int kPrimeraLinea = 6;

// Each helper appends one Step and sets only the member its kind uses.
struct Builder {
    QList<Step> steps;

    // The reference stays valid only until the next append.
    Step& add(Step::Kind kind) {
        steps << Step{};
        steps.last().kind = kind;
        return steps.last();
    }
    void text(double line, int column, const QString& text) {
        Step& step = add(Step::Kind::Text);
        step.line = line;
        step.column = column;
        step.text = text;
    }
    void rule(double line) { add(Step::Kind::Rule).line = line; }
    void bold(bool on) { add(Step::Kind::Bold).bold = on; }
    void size(double pointSize) { add(Step::Kind::PointSize).pointSize = pointSize; }
    void newPage() { add(Step::Kind::NewPage); }
};

// 7 gives "07".
QString twoDigits(qint64 value) {
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

// A negative position keeps its sign in front of the padding: -7 gives "-007".
QString threeDigits(const QString& position) {
    const qint64 value = posicionDeTexto(position);
    return value < 0 ? QStringLiteral("-%1").arg(-value, 3, 10, QLatin1Char('0'))
                     : QStringLiteral("%1").arg(value, 3, 10, QLatin1Char('0'));
}

// "#,###": the page number with thousands grouped.
QString pageNumber(int page) {
    // 1234 gives "1,234".
    return groupThousands(QString::number(page), QStringLiteral(","));
}

void header(Builder& b, int page, int columns, const QDate& hoy) {
    const int right = columns - kColumnasDesdeDerecha;
    b.bold(true);
    b.text(2, 0, kTitulo);
    b.text(2, right, QStringLiteral("Página: ") + pageNumber(page));
    b.text(3, 0, kSubtitulo);
    b.text(3, right, hoy.toString(QStringLiteral("dd/MM/yyyy")));
    b.rule(4.5);
    b.text(5, 2, QStringLiteral("N°"));
    b.text(5, 4, QStringLiteral("|"));
    b.text(5, 6, QStringLiteral("Nombre del Campo"));
    b.text(5, 43, QStringLiteral("|"));
    b.text(5, 44, QStringLiteral("Desde"));
    b.text(5, 50, QStringLiteral("|"));
    b.text(5, 51, QStringLiteral("Hasta"));
    b.text(5, 56, QStringLiteral("|"));
    b.text(5, 58, QStringLiteral("Tipo de dato"));
    b.text(5, 71, QStringLiteral("|"));
    b.text(5, 73, QStringLiteral("Tam"));
    b.text(5, 77, QStringLiteral("|"));
    b.text(5, 79, QStringLiteral("Observaciones"));
    b.rule(kPrimeraLinea);
    b.bold(false);
}

// A rule above each row, with the row's columns at the header's positions.
void row(Builder& b, int line, const WorkingDesign::Row& r) {
    b.rule(line);
    b.text(line, 2, twoDigits(r.orden));
    b.text(line, 4, QStringLiteral("|"));
    b.text(line, 6, r.descripcion);
    b.text(line, 43, QStringLiteral("|"));
    b.text(line, 45, threeDigits(r.desde));
    b.text(line, 50, QStringLiteral("|"));
    b.text(line, 52, threeDigits(r.hasta));
    b.text(line, 56, QStringLiteral("|"));
    b.text(line, 58, r.tipoDatos.left(12));
    b.text(line, 71, QStringLiteral("|"));
    b.text(line, 73, QString::number(r.longitud).left(3));
    b.text(line, 77, QStringLiteral("|"));
    // Only the observations use the smaller format size, and the size is restored before the next
    // row.
    b.size(TamanioFormato);
    b.text(line, 79, r.formato);
    b.size(TamanioLetra);
}

}  // namespace

QList<Step> layout(const QList<WorkingDesign::Row>& rows, int columns, const QDate& hoy) {
    Builder b;
    int counter = kContadorInicial;
    int page = 0;
    for (const WorkingDesign::Row& r : rows) {
        // The first row always opens a page, since 70 is above 65.
        if (counter > kUltimaLinea) {
            // No page break before the first page.
            if (page > 0)
                b.newPage();
            header(b, ++page, columns, hoy);
            counter = kPrimeraLinea;
        }
        row(b, counter, r);
        ++counter;
    }
    // A closing rule below the last row; with no rows, layout() returns no steps at all.
    if (page > 0)
        b.rule(counter);
    return b.steps;
}

void paint(const QList<Step>& steps, TextPagePrinter& printer) {
    for (const Step& step : steps) {
        switch (step.kind) {
            case Step::Kind::NewPage:
                printer.newPage();
                break;
            case Step::Kind::Bold:
                printer.setBold(step.bold);
                break;
            case Step::Kind::PointSize:
                printer.setPointSize(step.pointSize);
                break;
            case Step::Kind::Text:
                // Text lines are whole numbers, so a fractional line is cut to its whole part;
                // rules keep theirs.
                printer.print(int(step.line), step.column, step.text);
                break;
            case Step::Kind::Rule:
                printer.rule(step.line);
                break;
        }
    }
}

Outcome<int> ImprimoDisenio(const QList<WorkingDesign::Row>& rows, QPagedPaintDevice& device,
                            const QDate& hoy) {
    const QString origin = QStringLiteral("DisenioImportacion");
    TextPagePrinter printer(device, TamanioLetra);
    // A printer that cannot begin gives a Failure with code 0 and the printer's message.
    if (const Outcome<> started = printer.begin(); !started.ok())
        return Failure{0, origin, started.message()};
    paint(layout(rows, printer.columns(), hoy), printer);
    // Read before end(), while the printer still holds it.
    const int pages = printer.pageNumber();
    if (!printer.end())
        return Failure{0, origin, QStringLiteral("La impresión no pudo completarse.")};
    return pages;
}

}  // namespace DesignPrintout
