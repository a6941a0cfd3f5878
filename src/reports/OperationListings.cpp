/*
 * Fills the Rubro7 table with the rows of one of four operation listings, and gives each listing's
 * menu caption, report kind and title from a fixed table of definitions. fillRubro7 works inside
 * one transaction: it deletes every Rubro7 row, then fill chooses how the listing's rows are
 * added. Dispatches, Deposits and Secretariat copy joined header (Rubro7Cab) and item (Rubro7Det)
 * rows with INSERT ... SELECT, filtered by the item's application key and voucher type. Vouchers
 * reads its joined rows into memory and adds each one through AgregoRubro7, which formats the
 * values. The first failing statement returns its failure before the commit.
 */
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

struct Definition {
    OperationListing listing;
    QString menu;
    QString cTpro;
    QString cTitulo;
};

// One entry per OperationListing value, built once on the first call.
const QList<Definition>& definitions() {
    static const QList<Definition> lista = {
        {OperationListing::Vouchers, QStringLiteral("Comprobantes declarados"), QStringLiteral("7"),
         QStringLiteral("Detalle de operaciones- comprobantes vinculados al proyecto -Ley 48.217")},
        {OperationListing::Dispatches, QStringLiteral("Despachos de importación"), QStringLiteral("766"),
         QStringLiteral(
             "Detalle de operaciones - Despachos de importación vinculados al proyecto -Ley 48.217")},
        {OperationListing::Deposits, QStringLiteral("Importación de servicios"), QStringLiteral("767"),
         QStringLiteral(
             "Detalle de operaciones - Importación de servicos vinculados al proyecto -Ley 48.217")},
        {OperationListing::Secretariat, QStringLiteral("Listado para la Secretaría"), QStringLiteral("777"),
         QStringLiteral("Detalle de operaciones - Listado para la Secretaría - Ley 48.217 Ganancias - "
                        "Solicitantes")},
    };
    return lista;
}

// A linear lookup; a value with no entry gets the first definition (Vouchers) rather than a
// failure.
const Definition& definition(OperationListing listado) {
    for (const Definition& d : definitions())
        if (d.listing == listado)
            return d;
    return definitions().first();
}

// The 25 columns of Rubro7 in table order, and the header (a) and item (b) values that fill them in the
// listings made by one statement.
const QString kRubro7Columns = QStringLiteral(
    "CUIT, NroExpediente, RgMEP, TipoComprobante, FechaComprobante, PuntoVenta, NroComprobante, "
    "PosicionArancelaria, CuitEmisor, DenoEmisor, ImporteNeto, TasaSinBene, TasaConBene, CuotaSinBene, "
    "CuotaConBene, VidaUtil, AnioAmorti, BeneficioSoli, NCM, Item, Identificacion, Descripcion, "
    "ImpNetototal, "
    "Pais, ItemPA");
// %1 takes the column list, %2 the join condition and %3 the filter. The selected expressions line
// up one to one with kRubro7Columns; the last one, b.PuntoVenta, goes into ItemPA, while
// PuntoVenta takes the header's a.PuntoVenta.
const QString kJoinedInsert = QStringLiteral(
    "INSERT INTO Rubro7 (%1) SELECT a.CUIT, a.NroExpediente, a.RgMEP, a.TipoComprobante, a.FechaComprobante, "
    "a.PuntoVenta, a.NroComprobante, b.PosicionArancelaria, a.CuitEmisor, a.DenoEmisor, b.ImporteNeto, "
    "b.TasaSinBene, b.TasaConBene, b.CuotaSinBene, b.CuotaConBene, b.VidaUtil, b.AnioAmorti, "
    "b.BeneficioSoli, "
    "b.NCM, b.Item, b.Identificacion, b.Descripcion, a.ImpNetototal, b.Pais, b.PuntoVenta "
    "FROM Rubro7Cab AS a INNER JOIN Rubro7Det AS b ON %2 WHERE %3");
// Both joins take the header from the item's own application, so that its index finds it.
const QString kSameApplicationAndOperation = QStringLiteral(
    "a.CUIT = b.CUIT AND a.NroExpediente = b.NroExpediente AND a.RgMEP = b.RgMEP AND a.CuitEmisor = "
    "b.CuitEmisor AND a.NroComprobante = b.NroComprobante AND a.TipoComprobante = b.TipoComprobante");
// Adds equal points of sale; kSameApplicationAndOperation alone matches a header to an item
// whatever their points of sale.
const QString kSameOperation =
    kSameApplicationAndOperation + QStringLiteral(" AND a.PuntoVenta = b.PuntoVenta");

// Wraps the database's last error code and text, so it must be called right after the call that
// failed.
Failure rubro7Failure(const Database& db) {
    return Failure{db.lastErrorCode(), QStringLiteral("Rubro7"), db.lastError()};
}

// Inserts the joined rows whose item (b) belongs to the application and whose type is (or is not) `tipo`.
Outcome<> insertJoined(Database& db, const ApplicationKey& clave, const QString& union_, bool igual,
                       const QString& tipo) {
    // The key's condition starts at placeholder ?1 on the item alias. The type is appended after
    // the key's values to bind to ?4, and igual chooses = or <>.
    const QString filtro = ApplicationKey::condition(1, QStringLiteral("b")) +
                           (igual ? QStringLiteral(" AND b.TipoComprobante = ?4")
                                  : QStringLiteral(" AND b.TipoComprobante <> ?4"));
    QVariantList valores = clave.values();
    valores << tipo;
    if (!db.run(kJoinedInsert.arg(kRubro7Columns, union_, filtro), valores))
        return rubro7Failure(db);
    return {};
}

// rounded(12.5, 0) gives 13 and rounded(-12.5, 0) gives -13; with 2 decimals, 3.14159 gives 3.14.
double rounded(double valor, int decimales) {
    const double escala = std::pow(10.0, decimales);
    return std::round(valor * escala) / escala;  // halves away from zero, as "#0.00" and "00" write them
}

// A numeric text written with at least `digitos` digits ("#00", "00000000"); any other text unchanged.
QString withZeros(const QString& texto, int digitos) {
    // Pads only texts that are all digits after trimming, and a longer number is kept whole. "7"
    // with 2 digits gives "07", "7032021" with 8 gives "07032021", and "123" with 2 stays "123". A
    // text that is not all digits comes back untrimmed.
    const QString limpio = texto.trimmed();
    if (!SoloDigitos(limpio))
        return texto;
    return QStringLiteral("%1").arg(limpio.toLongLong(), digitos, 10, QLatin1Char('0'));
}

// A NULL column becomes a null QString instead of what text() would return for it.
QString textOrEmpty(const Statement& stmt, int columna) {
    return stmt.isNull(columna) ? QString() : stmt.text(columna);
}

// The application's vouchers (every type but 66, 67, 96 and 97) by date, type, point of sale and number, each
// followed by its items in table order. One statement joins them: a query for each voucher would read the
// whole item table once per voucher.
const QString kVouchersWithItems = QStringLiteral(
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

// The column indexes follow the SELECT list of kVouchersWithItems, so moving a column there means
// moving it here too.
Rubro7Row voucherRow(const Statement& st) {
    Rubro7Row fila;
    fila.TipoComprobante = textOrEmpty(st, 0);
    fila.FechaComprobante = textOrEmpty(st, 1);
    fila.PuntoVenta = textOrEmpty(st, 2);
    fila.NroComprobante = textOrEmpty(st, 3);
    fila.CuitEmisor = st.real(4);
    fila.DenoEmisor = textOrEmpty(st, 5);
    fila.ImpNetoTotal = st.real(6);
    fila.PosicionArancelaria = textOrEmpty(st, 7);
    fila.ImporteNeto = st.real(8);
    fila.TasaSinBene = st.real(9);
    fila.TasaConBene = st.real(10);
    fila.CuotaSinBene = st.real(11);
    fila.CuotaConBene = st.real(12);
    fila.VidaUtil = st.real(13);
    fila.AnioAmorti = st.real(14);
    fila.BeneficioSoli = st.real(15);
    fila.NCM = textOrEmpty(st, 16);
    fila.Item = textOrEmpty(st, 17);
    fila.Identificacion = textOrEmpty(st, 18);
    fila.Descripcion = textOrEmpty(st, 19);
    fila.Pais = textOrEmpty(st, 20);
    return fila;
}

// One AgregoRubro7 row per item of each voucher. The rows are read whole before any is added, as the
// statement reads the table they are added to.
Outcome<> fillVouchers(Database& db, const ApplicationKey& clave) {
    // Both conditions start at placeholder 1, so one binding of the key's values serves the header
    // and the item aliases, and ?4 to ?7 take the four excluded types appended after it. The ORDER
    // BY sorts on characters 5–8, 3–4 and 1–2 of the date: "07032021" sorts by "2021", then "03",
    // then "07".
    Statement st = db.prepare(kVouchersWithItems.arg(ApplicationKey::condition(1, QStringLiteral("b")),
                                                     ApplicationKey::condition(1, QStringLiteral("a"))));
    QVariantList valores = clave.values();
    valores << QStringLiteral("66") << QStringLiteral("67") << QStringLiteral("96") << QStringLiteral("97");
    QList<Rubro7Row> filas;
    // Rows are collected only when the statement prepared and bound. The check after the loop
    // turns an invalid statement or a failed step into the database's error.
    if (st.isValid() && st.bindAll(valores))
        while (st.next())
            filas << voucherRow(st);
    if (!st.isValid() || st.hasFailed())
        return rubro7Failure(db);
    // The first AgregoRubro7 failure is returned as it is; the rows already added stay in the
    // caller's uncommitted transaction.
    for (const Rubro7Row& fila : filas)
        if (Outcome<> added = OperationListings::AgregoRubro7(db, clave, fila); !added.ok())
            return added;
    return {};
}

// Secretariat runs two inserts: every type other than "66" matched with its point of sale, then
// type "66" matched without it. Dispatches runs only the second of these, and Deposits takes type
// "67" matched with its point of sale.
Outcome<> fill(Database& db, OperationListing listado, const ApplicationKey& clave) {
    const QString despacho = QStringLiteral("66");
    switch (listado) {
        case OperationListing::Vouchers:
            return fillVouchers(db, clave);
        case OperationListing::Dispatches:
            return insertJoined(db, clave, kSameApplicationAndOperation, true, despacho);
        case OperationListing::Deposits:
            return insertJoined(db, clave, kSameOperation, true, QStringLiteral("67"));
        case OperationListing::Secretariat:
            if (Outcome<> vouchers = insertJoined(db, clave, kSameOperation, false, despacho); !vouchers.ok())
                return vouchers;
            return insertJoined(db, clave, kSameApplicationAndOperation, true, despacho);
    }
    // Reached only for a value outside the enum, since each case returns.
    return rubro7Failure(db);
}

}  // namespace

QString OperationListings::menu(OperationListing listado) {
    return definition(listado).menu;
}

QString OperationListings::cTpro(OperationListing listado) {
    return definition(listado).cTpro;
}

QString OperationListings::cTitulo(OperationListing listado) {
    return definition(listado).cTitulo;
}

Outcome<> OperationListings::fillRubro7(Database& aplicacion, OperationListing listado,
                                        const ApplicationKey& clave) {
    // The transaction is opened before the DELETE, so the emptying and the new rows take effect
    // together at commit. Every early return leaves the transaction uncommitted.
    Transaction transaccion(aplicacion);
    if (!transaccion.isActive() || !aplicacion.exec(QStringLiteral("DELETE FROM Rubro7")))
        return rubro7Failure(aplicacion);
    if (Outcome<> filled = fill(aplicacion, listado, clave); !filled.ok())
        return filled;
    if (!transaccion.commit())
        return rubro7Failure(aplicacion);
    return {};
}

Outcome<> OperationListings::AgregoRubro7(Database& aplicacion, const ApplicationKey& clave,
                                          const Rubro7Row& fila) {
    // The 25 values follow kRubro7Columns and placeholders ?1 to ?25 in order: the key's three
    // fields, then the formatted header and item fields, and an empty ItemPA last. CuitEmisor is
    // rounded to a whole number.
    const QVariantList valores = {
        clave.CUIT,
        clave.NroExpediente,
        clave.RgMEP,
        withZeros(fila.TipoComprobante, 2),
        withZeros(fila.FechaComprobante, 8),
        fila.PuntoVenta,
        fila.NroComprobante,
        fila.PosicionArancelaria.isEmpty() ? QString(12, QLatin1Char('0')) : fila.PosicionArancelaria,
        rounded(fila.CuitEmisor, 0),
        LimpioTexto(fila.DenoEmisor),
        rounded(fila.ImporteNeto, 2),
        rounded(fila.TasaSinBene, 2),
        rounded(fila.TasaConBene, 2),
        rounded(fila.CuotaSinBene, 2),
        rounded(fila.CuotaConBene, 2),
        rounded(fila.VidaUtil, 0),
        rounded(fila.AnioAmorti, 0),
        rounded(fila.BeneficioSoli, 2),
        fila.NCM,
        fila.Item,
        fila.Identificacion,
        LimpioTexto(fila.Descripcion),
        rounded(fila.ImpNetoTotal, 2),
        AjustoTexto(fila.Pais, 2),
        QString(),
    };
    if (!aplicacion.run(
            QStringLiteral("INSERT INTO Rubro7 (%1) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, "
                           "?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, ?19, ?20, ?21, ?22, ?23, ?24, ?25)")
                .arg(kRubro7Columns),
            valores))
        return rubro7Failure(aplicacion);
    return {};
}

// The qint64 cast drops any fractional part, so a CUIT held as 1234.0 is written "1234" instead of
// in floating-point form.
ListingOrder OperationListings::order(OperationListing listado, const ContextoTrabajo& contexto) {
    return {cTitulo(listado), cTpro(listado), QString::number(qint64(contexto.CuitInformante))};
}
