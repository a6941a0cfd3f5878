#include "reports/mdlImprimeTablas.h"

#include "reports/TextPagePrinter.h"
#include "shell/TextRules.h"
#include "storage/ApplicationSchema.h"
#include "storage/Database.h"
#include "storage/Statement.h"
#include "storage/Transaction.h"

namespace {

const QString kTitulo =
    QStringLiteral("Ley 48217 - Gcias - Presentación de comprobantes vinculados al proyecto ");
const QString kSangria(10, QLatin1Char(' '));
constexpr int kLargoLinea = 200;
// Page number and date start this many columns before the right edge.
constexpr int kColumnasDesdeDerecha = 15;

bool recreoTmpListado(Database& db, QString* error) {
    const ApplicationSchema::Table* tabla = ApplicationSchema::findTable(QStringLiteral("tmpListado"));
    if (!tabla) {
        *error = QStringLiteral("No se conoce la tabla tmpListado.");
        return false;
    }
    if (!db.exec(QStringLiteral("DROP TABLE IF EXISTS tmpListado")) ||
        !db.exec(ApplicationSchema::createTableSql(*tabla))) {
        *error = db.lastError();
        return false;
    }
    return true;
}

bool columnaExcluida(const QueriedTable::Columna& columna) {
    const QString titulo = columna.titulo.toUpper();
    return titulo.startsWith(QLatin1String("RENGL")) || titulo.startsWith(QStringLiteral("N° RE"));
}

QString pieza(const QueriedTable::Columna& columna, const QVariant& valor) {
    const QString texto = valor.isNull() ? QString() : valor.toString();
    const QString limpio = texto.isEmpty() ? QString() : LimpioTexto(texto.toUpper().trimmed());
    return columna.titulo.toUpper().trimmed() + QStringLiteral(": ") + limpio + QStringLiteral("     ");
}

}  // namespace

bool mdlImprimeTablas::GraboLinea(Database& aplicacion, const QString& texto, int numero, QString* error) {
    if (numero > MaximoLineas) {
        if (error)
            *error = QStringLiteral("El listado no puede tener más de %1 líneas.").arg(MaximoLineas);
        return false;
    }
    if (aplicacion.run(QStringLiteral("INSERT INTO tmpListado (Linea, Detalle) VALUES (?1, ?2)"),
                       {QStringLiteral("%1").arg(numero, 3, 10, QLatin1Char('0')), texto}))
        return true;
    if (error)
        *error = aplicacion.lastError();
    return false;
}

mdlImprimeTablas::Result mdlImprimeTablas::ArmoListado(Database& aplicacion, const QueriedTable& tabla) {
    Result resultado;
    if (!recreoTmpListado(aplicacion, &resultado.error))
        return resultado;
    // One transaction for speed; what was written before a failure is kept and printed.
    Transaction transaccion(aplicacion);
    auto grabo = [&](const QString& texto) {
        if (!GraboLinea(aplicacion, texto, resultado.lineas + 1, &resultado.error))
            return false;
        ++resultado.lineas;
        return true;
    };
    bool seguir = true;
    for (int fila = 0; seguir && fila < tabla.filas.size(); ++fila) {
        QString linea;
        for (const QueriedTable::Columna& columna : tabla.columnas) {
            if (!columna.visible || columnaExcluida(columna))
                continue;
            const QString parte = pieza(columna, tabla.celda(fila, columna));
            if (linea.size() + parte.size() <= kLargoLinea) {
                linea += parte;
                continue;
            }
            if (!linea.isEmpty() && !(seguir = grabo(linea)))
                break;
            linea = parte;
        }
        if (seguir && !linea.isEmpty())
            seguir = grabo(linea);
    }
    transaccion.commit();
    return resultado;
}

void mdlImprimeTablas::EncabezoPagina(TextPagePrinter& impresora, int& linea, int& pagina,
                                      const QString& tabla, const QDate& hoy) {
    if (pagina > 0)
        impresora.newPage();
    const int derecha = impresora.columns() - kColumnasDesdeDerecha;
    impresora.setBold(true);
    impresora.print(2, 0, kSangria + kTitulo);
    impresora.print(2, derecha, QStringLiteral("Página: ") + QString::number(impresora.pageNumber()));
    impresora.print(3, 0,
                    kSangria + QStringLiteral("Tablas del Sistema (") + tabla.toUpper() + QLatin1Char(')'));
    impresora.print(3, derecha, hoy.toString(QStringLiteral("dd/MM/yyyy")));
    impresora.setBold(false);
    impresora.rule(4.5);
    linea = PrimeraLinea;
    ++pagina;
}

mdlImprimeTablas::Result mdlImprimeTablas::ImprimoTabla(Database& aplicacion, const QueriedTable& tabla,
                                                        QPagedPaintDevice& dispositivo, const QDate& hoy) {
    Result resultado = ArmoListado(aplicacion, tabla);
    const QString errorArmado = resultado.error;
    resultado.error.clear();
    TextPagePrinter impresora(dispositivo, TamanioLetra);
    if (!impresora.begin(&resultado.error))
        return resultado;
    auto lineas = aplicacion.prepare(QStringLiteral("SELECT Detalle FROM tmpListado ORDER BY Linea"));
    int linea = 70;
    int impresas = 0;
    while (lineas.next()) {
        if (linea > UltimaLinea)
            EncabezoPagina(impresora, linea, resultado.paginas, tabla.nombre, hoy);
        impresora.print(linea, 0, kSangria + lineas.text(0));
        ++linea;
        ++impresas;
    }
    if (lineas.hasFailed() || !lineas.isValid())
        resultado.error = aplicacion.lastError();
    if (!impresora.end() && resultado.error.isEmpty())
        resultado.error = QStringLiteral("No se pudo terminar la impresión.");
    if (resultado.error.isEmpty())
        resultado.error = errorArmado;
    resultado.lineas = impresas;
    return resultado;
}
