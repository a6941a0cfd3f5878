/*
 * Prints a reference table as plain text in two passes through the table tmpListado. ArmoListado
 * drops and recreates that table, then writes one or more numbered lines per row of the queried
 * table inside one transaction. ImprimoTabla reads the lines back in number order and prints them
 * with TextPagePrinter. EncabezoPagina starts each page whenever the line counter passes LastLine.
 * GraboLinea numbers every line with three digits, which keeps the text order the same as the
 * number order and sets the limit of 999 lines.
 */
#include "reports/mdlImprimeTablas.h"

#include "platform/TextPagePrinter.h"
#include "shell/TextRules.h"
#include "storage/ApplicationSchema.h"
#include "storage/Database.h"
#include "storage/Statement.h"
#include "storage/Transaction.h"

namespace {

const QString kTitle =
    QStringLiteral("Ley 48217 - Gcias - Presentación de comprobantes vinculados al proyecto ");
const QString kIndent(10, QLatin1Char(' '));
// A line holds at most 200 characters of "CAPTION: VALUE     " pieces.
constexpr int kLineLength = 200;
// Page number and date start this many columns before the right edge.
constexpr int kColumnsFromRight = 15;

const QString kTable = QStringLiteral("tmpListado");

Failure databaseFailure(const Database& db) {
    return Failure{db.lastErrorCode(), kTable, db.lastError()};
}

Outcome<> recreateTmpListado(Database& db) {
    const ApplicationSchema::Table* table = ApplicationSchema::findTable(kTable);
    if (!table)
        return Failure{0, kTable, QStringLiteral("No se conoce la tabla tmpListado.")};
    if (!db.exec(QStringLiteral("DROP TABLE IF EXISTS tmpListado")) ||
        !db.exec(ApplicationSchema::createTableSql(*table)))
        return databaseFailure(db);
    return {};
}

bool excludedColumn(const QueriedTable::Column& columna) {
    const QString titulo = columna.caption.toUpper();
    // Captions are compared in upper case, so "Renglón" and "N° Registro" are both left out.
    return titulo.startsWith(QLatin1String("RENGL")) || titulo.startsWith(QStringLiteral("N° RE"));
}

QString piece(const QueriedTable::Column& columna, const QVariant& valor) {
    const QString texto = valor.isNull() ? QString() : valor.toString();
    const QString limpio = texto.isEmpty() ? QString() : LimpioTexto(texto.toUpper().trimmed());
    // Each piece ends in five spaces that separate it from the next; a null or empty value still
    // prints its caption.
    return columna.caption.toUpper().trimmed() + QStringLiteral(": ") + limpio + QStringLiteral("     ");
}

}  // namespace

Outcome<> mdlImprimeTablas::GraboLinea(Database& aplicacion, const QString& texto, int numero) {
    if (numero > MaxLines)
        return Refusal{QStringLiteral("El listado no puede tener más de %1 líneas.").arg(MaxLines), {}};
    if (!aplicacion.run(QStringLiteral("INSERT INTO tmpListado (Linea, Detalle) VALUES (?1, ?2)"),
                        {QStringLiteral("%1").arg(numero, 3, 10, QLatin1Char('0')), texto}))
        return databaseFailure(aplicacion);
    return {};
}

Outcome<int> mdlImprimeTablas::ArmoListado(Database& aplicacion, const QueriedTable& tabla) {
    if (const Outcome<> recreated = recreateTmpListado(aplicacion); !recreated.ok())
        return recreated.passOn<int>();
    // One transaction for speed; what was written before a failure is kept and printed.
    Transaction transaccion(aplicacion);
    int lineas = 0;
    Outcome<> grabado;
    auto grabo = [&](const QString& texto) {
        // A line is counted only once its insert succeeds, so `lineas + 1` is always the number of
        // the next line to write.
        grabado = GraboLinea(aplicacion, texto, lineas + 1);
        if (grabado.ok())
            ++lineas;
        return grabado.ok();
    };
    bool seguir = true;
    for (int fila = 0; seguir && fila < tabla.rows.size(); ++fila) {
        QString linea;
        for (const QueriedTable::Column& columna : tabla.columns) {
            if (!columna.visible || excludedColumn(columna))
                continue;
            const QString parte = piece(columna, tabla.cell(fila, columna));
            // Pieces are packed greedily. With pieces of 120 and 90 characters, 210 is over 200,
            // so the 120 is written and the 90 starts the next line. A single piece longer than
            // 200 is not split and takes a line of its own.
            if (linea.size() + parte.size() <= kLineLength) {
                linea += parte;
                continue;
            }
            // A first piece that does not fit leaves the line empty, and nothing is written for
            // it.
            if (!linea.isEmpty() && !(seguir = grabo(linea)))
                break;
            linea = parte;
        }
        if (seguir && !linea.isEmpty())
            seguir = grabo(linea);
    }
    // The commit runs on failure as well, so the lines written before the failing one stay in
    // tmpListado to be printed.
    transaccion.commit();
    if (!grabado.ok())
        return grabado.passOn<int>();
    return lineas;
}

void mdlImprimeTablas::EncabezoPagina(TextPagePrinter& impresora, int& linea, int& pagina,
                                      const QString& tabla, const QDate& hoy) {
    // The first page comes from begin(), so only later headings ask for a new page.
    if (pagina > 0)
        impresora.newPage();
    const int derecha = impresora.columns() - kColumnsFromRight;
    impresora.setBold(true);
    impresora.print(2, 0, kIndent + kTitle);
    impresora.print(2, derecha, QStringLiteral("Página: ") + QString::number(impresora.pageNumber()));
    impresora.print(3, 0,
                    kIndent + QStringLiteral("Tablas del Sistema (") + tabla.toUpper() + QLatin1Char(')'));
    impresora.print(3, derecha, hoy.toString(QStringLiteral("dd/MM/yyyy")));
    impresora.setBold(false);
    impresora.rule(4.5);
    linea = FirstLine;
    ++pagina;
}

Outcome<mdlImprimeTablas::TablePrintout> mdlImprimeTablas::ImprimoTabla(Database& aplicacion,
                                                                        const QueriedTable& tabla,
                                                                        QPagedPaintDevice& dispositivo,
                                                                        const QDate& hoy) {
    // The lines are built first and printed even if the building failed; that failure is held
    // until the end.
    const Outcome<int> armado = ArmoListado(aplicacion, tabla);
    TextPagePrinter impresora(dispositivo, PointSize);
    if (const Outcome<> started = impresora.begin(); !started.ok())
        return started.passOn<TablePrintout>();
    auto lineas = aplicacion.prepare(QStringLiteral("SELECT Detalle FROM tmpListado ORDER BY Linea"));
    TablePrintout impreso;
    // Starting above LastLine makes the first line read print the first heading. An empty
    // tmpListado prints no heading and counts zero pages.
    int linea = 70;
    while (lineas.next()) {
        if (linea > LastLine)
            EncabezoPagina(impresora, linea, impreso.pages, tabla.name, hoy);
        impresora.print(linea, 0, kIndent + lineas.text(0));
        ++linea;
        ++impreso.lines;
    }
    // The first thing that went wrong is the one told.
    Outcome<TablePrintout> resultado = impreso;
    if (lineas.hasFailed() || !lineas.isValid())
        resultado = databaseFailure(aplicacion);
    // end() runs even after a read failure. Its own failure is reported only when nothing failed
    // earlier.
    if (!impresora.end() && resultado.ok())
        resultado = Failure{0, kTable, QStringLiteral("No se pudo terminar la impresión.")};
    // A building failure is reported only when reading and printing went well.
    if (resultado.ok() && !armado.ok())
        resultado = armado.passOn<TablePrintout>();
    return resultado;
}
