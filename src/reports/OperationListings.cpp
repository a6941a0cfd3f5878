#include "reports/OperationListings.h"

#include "shell/TextRules.h"
#include "startup/ContextoTrabajo.h"
#include "storage/ApplicationKey.h"
#include "storage/Database.h"
#include "storage/Statement.h"
#include "storage/Transaction.h"

#include <QList>

#include <cmath>

namespace {

struct Definicion {
    OperationListing listado;
    QString menu;
    QString cTpro;
    QString cTitulo;
};

const QList<Definicion>& definiciones() {
    static const QList<Definicion> lista = {
        {OperationListing::Comprobantes, QStringLiteral("Comprobantes declarados"), QStringLiteral("7"),
         QStringLiteral("Detalle de operaciones- comprobantes vinculados al proyecto -Ley 48.217")},
        {OperationListing::Despachos, QStringLiteral("Despachos de importación"), QStringLiteral("766"),
         QStringLiteral(
             "Detalle de operaciones - Despachos de importación vinculados al proyecto -Ley 48.217")},
        {OperationListing::Servicios, QStringLiteral("Importación de servicios"), QStringLiteral("767"),
         QStringLiteral(
             "Detalle de operaciones - Importación de servicos vinculados al proyecto -Ley 48.217")},
        {OperationListing::Secretaria, QStringLiteral("Listado para la Secretaría"), QStringLiteral("777"),
         QStringLiteral("Detalle de operaciones - Listado para la Secretaría - Ley 48.217 Ganancias - "
                        "Solicitantes")},
    };
    return lista;
}

const Definicion& definicion(OperationListing listado) {
    for (const Definicion& d : definiciones())
        if (d.listado == listado)
            return d;
    return definiciones().first();
}

// The 25 columns of Rubro7 in table order, and the header (a) and item (b) values that fill them in the
// listings made by one statement.
const QString kColumnasRubro7 = QStringLiteral(
    "CUIT, NroExpediente, RgMEP, TipoComprobante, FechaComprobante, PuntoVenta, NroComprobante, "
    "PosicionArancelaria, CuitEmisor, DenoEmisor, ImporteNeto, TasaSinBene, TasaConBene, CuotaSinBene, "
    "CuotaConBene, VidaUtil, AnioAmorti, BeneficioSoli, NCM, Item, Identificacion, Descripcion, "
    "ImpNetototal, "
    "Pais, ItemPA");
const QString kInsertoUnido = QStringLiteral(
    "INSERT INTO Rubro7 (%1) SELECT a.CUIT, a.NroExpediente, a.RgMEP, a.TipoComprobante, a.FechaComprobante, "
    "a.PuntoVenta, a.NroComprobante, b.PosicionArancelaria, a.CuitEmisor, a.DenoEmisor, b.ImporteNeto, "
    "b.TasaSinBene, b.TasaConBene, b.CuotaSinBene, b.CuotaConBene, b.VidaUtil, b.AnioAmorti, "
    "b.BeneficioSoli, "
    "b.NCM, b.Item, b.Identificacion, b.Descripcion, a.ImpNetototal, b.Pais, b.PuntoVenta "
    "FROM Rubro7Cab AS a INNER JOIN Rubro7Det AS b ON %2 WHERE %3");
// Both joins take the header from the item's own application, so that its index finds it.
const QString kMismaSolicitudYOperacion = QStringLiteral(
    "a.CUIT = b.CUIT AND a.NroExpediente = b.NroExpediente AND a.RgMEP = b.RgMEP AND a.CuitEmisor = "
    "b.CuitEmisor AND a.NroComprobante = b.NroComprobante AND a.TipoComprobante = b.TipoComprobante");
const QString kMismaOperacion =
    kMismaSolicitudYOperacion + QStringLiteral(" AND a.PuntoVenta = b.PuntoVenta");

// Inserts the joined rows whose item (b) belongs to the application and whose type is (or is not) `tipo`.
bool insertoUnido(Database& db, const ApplicationKey& clave, const QString& union_, bool igual,
                  const QString& tipo, QString* error) {
    const QString filtro = ApplicationKey::condition(1, QStringLiteral("b")) +
                           (igual ? QStringLiteral(" AND b.TipoComprobante = ?4")
                                  : QStringLiteral(" AND b.TipoComprobante <> ?4"));
    QVariantList valores = clave.values();
    valores << tipo;
    if (db.run(kInsertoUnido.arg(kColumnasRubro7, union_, filtro), valores))
        return true;
    *error = db.lastError();
    return false;
}

double redondeo(double valor, int decimales) {
    const double escala = std::pow(10.0, decimales);
    return std::round(valor * escala) / escala;  // halves away from zero, as "#0.00" and "00" write them
}

// A numeric text written with at least `digitos` digits ("#00", "00000000"); any other text unchanged.
QString conCeros(const QString& texto, int digitos) {
    const QString limpio = texto.trimmed();
    if (!SoloDigitos(limpio))
        return texto;
    return QStringLiteral("%1").arg(limpio.toLongLong(), digitos, 10, QLatin1Char('0'));
}

QString textoNulo(const Statement& stmt, int columna) {
    return stmt.isNull(columna) ? QString() : stmt.text(columna);
}

// The application's vouchers (every type but 66, 67, 96 and 97) by date, type, point of sale and number, each
// followed by its items in table order. One statement joins them: a query for each voucher would read the
// whole item table once per voucher.
const QString kComprobantesConItems = QStringLiteral(
    "SELECT a.TipoComprobante, a.FechaComprobante, a.PuntoVenta, a.NroComprobante, a.CuitEmisor, "
    "a.DenoEmisor, "
    "a.ImpNetototal, b.PosicionArancelaria, b.ImporteNeto, b.TasaSinBene, b.TasaConBene, b.CuotaSinBene, "
    "b.CuotaConBene, b.VidaUtil, b.AnioAmorti, b.BeneficioSoli, b.NCM, b.Item, b.Identificacion, "
    "b.Descripcion, "
    "b.Pais FROM Rubro7Cab AS a JOIN Rubro7Det AS b ON %1 AND b.TipoComprobante = a.TipoComprobante AND "
    "b.PuntoVenta = a.PuntoVenta AND b.NroComprobante = a.NroComprobante AND b.CuitEmisor = a.CuitEmisor "
    "WHERE %2 AND a.TipoComprobante NOT IN (?4, ?5, ?6, ?7) ORDER BY substr(a.FechaComprobante, 5, 4), "
    "substr(a.FechaComprobante, 3, 2), substr(a.FechaComprobante, 1, 2), a.TipoComprobante, a.PuntoVenta, "
    "a.NroComprobante, a.rowid, b.rowid");

FilaRubro7 filaDeComprobante(const Statement& st) {
    FilaRubro7 fila;
    fila.TipoComprobante = textoNulo(st, 0);
    fila.FechaComprobante = textoNulo(st, 1);
    fila.PuntoVenta = textoNulo(st, 2);
    fila.NroComprobante = textoNulo(st, 3);
    fila.CuitEmisor = st.real(4);
    fila.DenoEmisor = textoNulo(st, 5);
    fila.ImpNetoTotal = st.real(6);
    fila.PosicionArancelaria = textoNulo(st, 7);
    fila.ImporteNeto = st.real(8);
    fila.TasaSinBene = st.real(9);
    fila.TasaConBene = st.real(10);
    fila.CuotaSinBene = st.real(11);
    fila.CuotaConBene = st.real(12);
    fila.VidaUtil = st.real(13);
    fila.AnioAmorti = st.real(14);
    fila.BeneficioSoli = st.real(15);
    fila.NCM = textoNulo(st, 16);
    fila.Item = textoNulo(st, 17);
    fila.Identificacion = textoNulo(st, 18);
    fila.Descripcion = textoNulo(st, 19);
    fila.Pais = textoNulo(st, 20);
    return fila;
}

// One AgregoRubro7 row per item of each voucher. The rows are read whole before any is added, as the
// statement reads the table they are added to.
bool llenoComprobantes(Database& db, const ApplicationKey& clave, QString* error) {
    Statement st = db.prepare(kComprobantesConItems.arg(ApplicationKey::condition(1, QStringLiteral("b")),
                                                        ApplicationKey::condition(1, QStringLiteral("a"))));
    QVariantList valores = clave.values();
    valores << QStringLiteral("66") << QStringLiteral("67") << QStringLiteral("96") << QStringLiteral("97");
    QList<FilaRubro7> filas;
    if (st.isValid() && st.bindAll(valores))
        while (st.next())
            filas << filaDeComprobante(st);
    if (!st.isValid() || st.hasFailed()) {
        *error = db.lastError();
        return false;
    }
    for (const FilaRubro7& fila : filas)
        if (!OperationListings::AgregoRubro7(db, clave, fila, error))
            return false;
    return true;
}

bool lleno(Database& db, OperationListing listado, const ApplicationKey& clave, QString* error) {
    const QString despacho = QStringLiteral("66");
    switch (listado) {
        case OperationListing::Comprobantes:
            return llenoComprobantes(db, clave, error);
        case OperationListing::Despachos:
            return insertoUnido(db, clave, kMismaSolicitudYOperacion, true, despacho, error);
        case OperationListing::Servicios:
            return insertoUnido(db, clave, kMismaOperacion, true, QStringLiteral("67"), error);
        case OperationListing::Secretaria:
            return insertoUnido(db, clave, kMismaOperacion, false, despacho, error) &&
                   insertoUnido(db, clave, kMismaSolicitudYOperacion, true, despacho, error);
    }
    return false;
}

}  // namespace

QString OperationListings::menu(OperationListing listado) {
    return definicion(listado).menu;
}

QString OperationListings::cTpro(OperationListing listado) {
    return definicion(listado).cTpro;
}

QString OperationListings::cTitulo(OperationListing listado) {
    return definicion(listado).cTitulo;
}

bool OperationListings::LlenoRubro7(Database& aplicacion, OperationListing listado,
                                    const ApplicationKey& clave, QString* error) {
    QString why;
    Transaction transaccion(aplicacion);
    const bool hecho = transaccion.isActive() && aplicacion.exec(QStringLiteral("DELETE FROM Rubro7")) &&
                       lleno(aplicacion, listado, clave, &why) && transaccion.commit();
    if (!hecho && error)
        *error = why.isEmpty() ? aplicacion.lastError() : why;
    return hecho;
}

bool OperationListings::AgregoRubro7(Database& aplicacion, const ApplicationKey& clave,
                                     const FilaRubro7& fila, QString* error) {
    const QVariantList valores = {
        clave.CUIT,
        clave.NroExpediente,
        clave.RgMEP,
        conCeros(fila.TipoComprobante, 2),
        conCeros(fila.FechaComprobante, 8),
        fila.PuntoVenta,
        fila.NroComprobante,
        fila.PosicionArancelaria.isEmpty() ? QString(12, QLatin1Char('0')) : fila.PosicionArancelaria,
        redondeo(fila.CuitEmisor, 0),
        LimpioTexto(fila.DenoEmisor),
        redondeo(fila.ImporteNeto, 2),
        redondeo(fila.TasaSinBene, 2),
        redondeo(fila.TasaConBene, 2),
        redondeo(fila.CuotaSinBene, 2),
        redondeo(fila.CuotaConBene, 2),
        redondeo(fila.VidaUtil, 0),
        redondeo(fila.AnioAmorti, 0),
        redondeo(fila.BeneficioSoli, 2),
        fila.NCM,
        fila.Item,
        fila.Identificacion,
        LimpioTexto(fila.Descripcion),
        redondeo(fila.ImpNetoTotal, 2),
        AjustoTexto(fila.Pais, 2),
        QString(),
    };
    if (aplicacion.run(
            QStringLiteral("INSERT INTO Rubro7 (%1) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, "
                           "?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, ?19, ?20, ?21, ?22, ?23, ?24, ?25)")
                .arg(kColumnasRubro7),
            valores))
        return true;
    if (error)
        *error = aplicacion.lastError();
    return false;
}

ListingOrder OperationListings::pedido(OperationListing listado, const ContextoTrabajo& contexto) {
    return {cTitulo(listado), cTpro(listado), QString::number(qint64(contexto.CuitInformante))};
}
