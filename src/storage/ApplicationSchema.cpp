/*
 * Describes the application database as data and turns it into SQL. Tables, views and indexes are
 * built once, on first use, into function-local static lists. findTable and findView search those
 * lists by name. createTableSql, createViewSql and createIndexSql turn an entry into a CREATE
 * statement with every name quoted. Building the views reads the Rubro7 column list, so tables()
 * is filled before views() needs it. The expressions use SQLite functions such as GLOB, printf,
 * ifnull and substr with a negative start.
 */
#include "storage/ApplicationSchema.h"

#include <QStringList>

namespace ApplicationSchema {
namespace {

constexpr Empty EmptyOk = Empty::Ok;
constexpr Empty NoEmpty = Empty::Refused;
constexpr Default NoDefault = Default::None;

// Numeric columns get size 0, because only text columns get a length check. Default::Standard
// becomes DEFAULT 0 in columnSql.
Column dbl(const QString& name, Default value = Default::Standard) {
    return {name, Type::Double, 0, EmptyOk, value};
}

Column lng(const QString& name, Default value = Default::Standard) {
    return {name, Type::Long, 0, EmptyOk, value};
}

// size is the maximum length that the CHECK in columnSql enforces. Empty texts are accepted and
// DEFAULT '' is given unless the caller says otherwise.
Column text(const QString& name, int size, Empty empty = EmptyOk, Default value = Default::Standard) {
    return {name, Type::Text, size, empty, value};
}

// Rubro7 and Rubro7Tmp share their columns and differ only in which texts may be empty.
struct StagingColumn {
    // The column as both tables define it. Its own empty rule is replaced by one of the two fields
    // below.
    Column column;
    Empty inRubro7;
    Empty inRubro7Tmp;
};

// This order is the column order of both tables, and the sources in joinedOperationColumns pair
// with it by position.
const QList<StagingColumn>& stagingColumns() {
    // column, empty in Rubro7, empty in Rubro7Tmp
    static const QList<StagingColumn> columns = {
        {dbl("CUIT"), EmptyOk, EmptyOk},
        {text("NroExpediente", 14), NoEmpty, NoEmpty},
        {text("RgMEP", 8), NoEmpty, NoEmpty},
        {text("TipoComprobante", 2), NoEmpty, NoEmpty},
        {text("FechaComprobante", 8), EmptyOk, EmptyOk},
        {text("PuntoVenta", 4), EmptyOk, NoEmpty},
        {text("NroComprobante", 20), EmptyOk, NoEmpty},
        {text("PosicionArancelaria", 12), EmptyOk, NoEmpty},
        {dbl("CuitEmisor", NoDefault), EmptyOk, EmptyOk},
        {text("DenoEmisor", 40), EmptyOk, NoEmpty},
        {dbl("ImporteNeto"), EmptyOk, EmptyOk},
        {dbl("TasaSinBene"), EmptyOk, EmptyOk},
        {dbl("TasaConBene"), EmptyOk, EmptyOk},
        {dbl("CuotaSinBene"), EmptyOk, EmptyOk},
        {dbl("CuotaConBene"), EmptyOk, EmptyOk},
        {dbl("VidaUtil"), EmptyOk, EmptyOk},
        {dbl("AnioAmorti"), EmptyOk, EmptyOk},
        {dbl("BeneficioSoli"), EmptyOk, EmptyOk},
        {text("NCM", 8), EmptyOk, EmptyOk},
        {text("Item", 4), EmptyOk, NoEmpty},
        {text("Identificacion", 1), EmptyOk, EmptyOk},
        {text("Descripcion", 60), EmptyOk, EmptyOk},
        {dbl("ImpNetototal"), EmptyOk, EmptyOk},
        {text("Pais", 2), EmptyOk, EmptyOk},
        {text("ItemPA", 4), EmptyOk, EmptyOk},
    };
    return columns;
}

// rule points at one of the two Empty fields. For example, PuntoVenta becomes Empty::Refused with
// &StagingColumn::inRubro7Tmp and stays Empty::Ok with inRubro7.
Table stagingTable(const QString& name, Empty StagingColumn::*rule) {
    Table table{name, {}};
    for (const StagingColumn& staging : stagingColumns()) {
        Column column = staging.column;
        column.empty = staging.*rule;
        table.columns << column;
    }
    return table;
}

// Each entry is a table name and its columns in CREATE TABLE order. For DisenioImportacion, that
// order is also the order in which ApplicationDatabase fills its eight INSERT placeholders.
QList<Table> buildTables() {
    return {
        {"Cabecera",
         {
             dbl("CUIT"),
             text("MarcaTC", 1, NoEmpty),
             text("RgMEP", 8, NoEmpty),
             text("Secuencia", 2, NoEmpty),
             text("NroExpediente", 14, EmptyOk),
             text("MarcaPyme", 1, EmptyOk),
             text("FechaPresentacion", 8, EmptyOk),
             text("NroVerificador", 6, EmptyOk),
             text("MarcaPromovido", 1, EmptyOk),
             text("MarcaExportador", 1, EmptyOk),
             text("TipoInversion", 1, EmptyOk),
         }},
        {"DatosGeneracion",
         {
             dbl("CUIT"),
             text("NroExpediente", 14, NoEmpty),
             text("RgMEP", 8, NoEmpty),
             text("TipoDocResponsable", 2, NoEmpty),
             text("CUITResponsable", 11, NoEmpty),
             text("ApynResponsable", 30, NoEmpty),
             text("CargoResponsable", 2, NoEmpty),
         }},
        // Its definition is the one CargoDisenio gives it: no defaults, empty texts accepted.
        {"DisenioImportacion",
         {
             lng("Tipo", NoDefault),
             lng("Orden", NoDefault),
             text("Descripcion", 50, EmptyOk, NoDefault),
             text("Desde", 4, EmptyOk, NoDefault),
             text("Hasta", 4, EmptyOk, NoDefault),
             text("TipoDatos", 50, EmptyOk, NoDefault),
             lng("Longitud", NoDefault),
             text("Formato", 50, EmptyOk, NoDefault),
         }},
        {"Informados",
         {
             text("CUIT", 11, NoEmpty),
             text("Denominacion", 60, NoEmpty),
         }},
        {"LocalizacionProyecto",
         {
             dbl("CUIT"),
             text("NroExpediente", 14, NoEmpty),
             text("RgMEP", 8, NoEmpty),
             text("Calle", 30, EmptyOk),
             text("NroPuerta", 6, EmptyOk),
             text("Piso", 5, EmptyOk),
             text("DptoOf", 5, EmptyOk),
             text("Sector", 5, EmptyOk),
             text("Torre", 5, EmptyOk),
             text("Manzana", 5, EmptyOk),
             text("Provincia", 2, EmptyOk),
             text("CodigoPostal", 8, EmptyOk),
             text("Localidad", 30, EmptyOk),
             text("Telefono", 13, EmptyOk),
             text("DescripcionProyecto", 200, EmptyOk),
         }},
        {"NroSolicitud",
         {
             dbl("CUIT"),
             text("MarcaRegimen", 1, NoEmpty),
             text("RgMEP", 8, NoEmpty),
         }},
        stagingTable("Rubro7", &StagingColumn::inRubro7),
        stagingTable("Rubro7Tmp", &StagingColumn::inRubro7Tmp),
        {"Rubro7Cab",
         {
             dbl("CUIT"),
             text("NroExpediente", 14, NoEmpty),
             text("RgMEP", 8, NoEmpty),
             text("TipoComprobante", 2, NoEmpty),
             text("FechaComprobante", 8, EmptyOk),
             text("PuntoVenta", 4, NoEmpty),
             text("NroComprobante", 20, NoEmpty),
             dbl("CuitEmisor", NoDefault),
             text("DenoEmisor", 40, NoEmpty),
             dbl("ImpNetototal"),
         }},
        {"Rubro7Det",
         {
             dbl("CUIT"),
             text("NroExpediente", 14, NoEmpty),
             text("RgMEP", 8, NoEmpty),
             text("TipoComprobante", 2, NoEmpty),
             text("PuntoVenta", 4, EmptyOk),
             text("NroComprobante", 20, NoEmpty),
             dbl("CuitEmisor", NoDefault),
             text("Item", 4, NoEmpty),
             text("PosicionArancelaria", 12, EmptyOk),
             dbl("ImporteNeto"),
             dbl("TasaSinBene"),
             dbl("TasaConBene"),
             dbl("CuotaSinBene"),
             dbl("CuotaConBene"),
             dbl("VidaUtil"),
             dbl("AnioAmorti"),
             dbl("BeneficioSoli"),
             text("NCM", 8, EmptyOk),
             text("Identificacion", 1, EmptyOk),
             text("Descripcion", 60, EmptyOk),
             text("Pais", 2, EmptyOk),
         }},
        {"Tbl_Errores",
         {
             dbl("NREG_ERR"),
             text("DESC_ERR", 255, NoEmpty),
         }},
        {"tmpListado",
         {
             text("Linea", 3, NoEmpty),
             text("Detalle", 255, NoEmpty),
         }},
        {"verDB_EXE",
         {
             text("version", 7, EmptyOk),
         }},
    };
}

// Output formats of the listing views.
const QString TipoDosDigitos = QStringLiteral(
    "CASE WHEN TipoComprobante GLOB '[0-9]' THEN '0' || TipoComprobante ELSE TipoComprobante END");
// An 8-character text "ABCDEFGH" becomes "AB/CD/EFGH". Any other length, NULL included, passes
// through unchanged.
const QString FechaConBarras = QStringLiteral(
    "CASE WHEN length(FechaComprobante) = 8 THEN substr(FechaComprobante, 1, 2) || '/' || "
    "substr(FechaComprobante, 3, 2) || '/' || substr(FechaComprobante, 5, 4) ELSE FechaComprobante END");
// PuntoVenta "0001" with NroComprobante "...00012345" gives "0001-00012345". Only the last 8
// characters of the number are kept, and NULL parts read as empty.
const QString PuntoVentaYNumero =
    QStringLiteral("ifnull(PuntoVenta, '') || '-' || substr(ifnull(NroComprobante, ''), -8)");
// Format "00-00000000-0": the digits of the whole number, the last one and the eight before it set apart.
const QString CuitEntero = QStringLiteral("CAST(round(CuitEmisor) AS INTEGER)");
// For example, 27000012345 splits into 27, 00001234 and 5, shown as "27-00001234-5". The round and
// the CAST first turn the stored REAL into an integer, so the divisions drop fractions.
const QString dashedCuit = "CASE WHEN CuitEmisor IS NULL THEN NULL ELSE printf('%02d-%08d-%d', " +
                           CuitEntero + " / 1000000000, " + CuitEntero + " / 10 % 100000000, " + CuitEntero +
                           " % 10) END";
// A missing NCM reads as an empty one.
const QString Ncm = QStringLiteral("ifnull(NCM, '')");
// An 8-digit NCM "84719012" becomes "8471.90.12": the first four characters, the next two and the
// last two.
const QString NcmConPuntos =
    "substr(" + Ncm + ", 1, 4) || '.' || substr(" + Ncm + ", 5, 2) || '.' || substr(" + Ncm + ", -2)";

// The expression is left empty, so createViewSql selects the column of the same name.
QList<OutputColumn> same(const QStringList& names) {
    QList<OutputColumn> columns;
    for (const QString& name : names)
        columns << OutputColumn{name, {}};
    return columns;
}

// The 22 columns that the dispatch listing and the listing for the Secretariat share.
QList<OutputColumn> dispatchListingColumns() {
    // Between the plain columns come seven whose names or values change. For example, "Tipo
    // Comprobante" turns a one-digit type "1" into "01", while "66" passes through.
    return same({"CUIT", "NroExpediente", "RgMEP"}) +
           QList<OutputColumn>{
               {"Tipo Comprobante", TipoDosDigitos},
               {"Fecha_Comprobante", FechaConBarras},
               {"Nro_Comprobante", "NroComprobante"},
               {"PosicionArancelaria", {}},
               {"PuntoVenta", {}},
               {"Cuit_Emisor", dashedCuit},
               {"Denominacion_Emisor", "DenoEmisor"},
           } +
           same({"ImpNetototal", "ImporteNeto", "TasaSinBene", "CuotaSinBene", "TasaConBene", "CuotaConBene",
                 "Item", "Identificacion", "Descripcion", "VidaUtil", "AnioAmorti", "BeneficioSoli"});
}

QList<OutputColumn> voucherListingColumns() {
    // Same shape as the dispatch listing, but the number joins point of sale and number,
    // ImpNetototal moves forward, and TmpNCM and Pais replace PosicionArancelaria and PuntoVenta.
    // The count stays at 22.
    return same({"CUIT", "NroExpediente", "RgMEP"}) +
           QList<OutputColumn>{
               {"Tipo Comprobante", TipoDosDigitos},
               {"Fecha_Comprobante", FechaConBarras},
               {"Nro_Comprobante", PuntoVentaYNumero},
               {"Cuit_Emisor", dashedCuit},
               {"Denominacion_Emisor", "DenoEmisor"},
               {"ImpNetototal", {}},
               {"TmpNCM", NcmConPuntos},
           } +
           same({"ImporteNeto", "Pais", "TasaSinBene", "CuotaSinBene", "TasaConBene", "CuotaConBene", "Item",
                 "Identificacion", "Descripcion", "VidaUtil", "AnioAmorti", "BeneficioSoli"});
}

// The join of operation headers (a) and items (b) that fills the 25 columns of Rubro7, in table order.
QList<OutputColumn> joinedOperationColumns(const QString& puntoVenta) {
    // There is one source per Rubro7 column, paired by position. The sixth, PuntoVenta, is the
    // caller's choice of the header's value or the item's.
    const QStringList sources = {
        "a.CUIT",
        "a.NroExpediente",
        "a.RgMEP",
        "a.TipoComprobante",
        "a.FechaComprobante",
        puntoVenta,
        "a.NroComprobante",
        "b.PosicionArancelaria",
        "a.CuitEmisor",
        "a.DenoEmisor",
        "b.ImporteNeto",
        "b.TasaSinBene",
        "b.TasaConBene",
        "b.CuotaSinBene",
        "b.CuotaConBene",
        "b.VidaUtil",
        "b.AnioAmorti",
        "b.BeneficioSoli",
        "b.NCM",
        "b.Item",
        "b.Identificacion",
        "b.Descripcion",
        "a.ImpNetototal",
        "b.Pais",
        "b.PuntoVenta",
    };
    // sources.at(i) needs at least as many sources as Rubro7 has columns; there are 25 of each.
    const QList<Column>& rubro7 = findTable("Rubro7")->columns;
    QList<OutputColumn> columns;
    for (qsizetype i = 0; i < rubro7.size(); ++i)
        columns << OutputColumn{rubro7.at(i).name, sources.at(i)};
    return columns;
}

// The text ends in ON, so each view appends its own join condition, and ConsultaSecretariaDI also
// appends a WHERE.
const QString HeadersWithItems = QStringLiteral("Rubro7Cab AS a INNER JOIN Rubro7Det AS b ON ");
const QString SameVoucher = QStringLiteral(
    "a.PuntoVenta = b.PuntoVenta AND a.CuitEmisor = b.CuitEmisor AND a.NroComprobante = b.NroComprobante AND "
    "a.TipoComprobante = b.TipoComprobante");

// Each view is a name, its output columns and the text placed verbatim after FROM.
// ConsultaListadoDI and ConsultaSecretariaDI join on fewer columns than SameVoucher, and
// ConsultaSecretariaDI keeps only type "66".
QList<View> buildViews() {
    return {
        {"ConsultaListadoCptes", joinedOperationColumns("a.PuntoVenta"), HeadersWithItems + SameVoucher},
        {"ConsultaListadoDI", joinedOperationColumns("b.PuntoVenta"),
         HeadersWithItems + "a.TipoComprobante = b.TipoComprobante"},
        {"ConsultaRubro7", voucherListingColumns(), "Rubro7"},
        {"ConsultaRubro7DI", dispatchListingColumns(), "Rubro7"},
        {"ConsultaSecretaria", joinedOperationColumns("a.PuntoVenta"), HeadersWithItems + SameVoucher},
        {"ConsultaSecretariaDI", joinedOperationColumns("a.PuntoVenta"),
         HeadersWithItems + "a.TipoComprobante = b.TipoComprobante AND a.NroComprobante = b.NroComprobante "
                            "WHERE a.TipoComprobante = '66'"},
        {"ListadoSecretaria",
         dispatchListingColumns() +
             QList<OutputColumn>{{"TmpNCM", NcmConPuntos}, {"Pais", {}}, {"ItemPA", {}}},
         "Rubro7"},
    };
}

// The application key leads every index; an operation's identity follows in Rubro7Cab and Rubro7Det, ordered
// so that each kind's matching rule is a prefix: a deposit matches by type and number, a dispatch also by
// issuer, any other voucher also by point of sale.
QList<Index> buildIndexes() {
    // Each operation index has 7 columns: the 3 key columns, then type, number, issuer and point
    // of sale.
    const QStringList key = {"CUIT", "NroExpediente", "RgMEP"};
    const QStringList operation =
        key + QStringList{"TipoComprobante", "NroComprobante", "CuitEmisor", "PuntoVenta"};
    return {
        {"Cabecera_application", "Cabecera", key},
        {"DatosGeneracion_application", "DatosGeneracion", key},
        {"LocalizacionProyecto_application", "LocalizacionProyecto", key},
        {"Rubro7_application", "Rubro7", key},
        {"Rubro7Cab_operation", "Rubro7Cab", operation},
        // The key alone keeps an application's headers in the order stored, so that a header list reads the
        // rows it shows without sorting them all first.
        {"Rubro7Cab_application", "Rubro7Cab", key},
        {"Rubro7Det_operation", "Rubro7Det", operation},
    };
}

// Quoting makes names with spaces, such as "Tipo Comprobante", usable as identifiers.
QString quoted(const QString& identifier) {
    return QLatin1Char('"') + identifier + QLatin1Char('"');
}

// For RgMEP in Cabecera this gives "RgMEP" TEXT DEFAULT '' CONSTRAINT "Cabecera.RgMEP demasiado
// largo" CHECK (length("RgMEP") <= 8) CONSTRAINT "Cabecera.RgMEP vacío" CHECK ("RgMEP" <> '').
// Numeric columns get only their type and default.
QString columnSql(const QString& table, const Column& column) {
    const QString name = quoted(column.name);
    QString sql = name;
    switch (column.type) {
        case Type::Double:
            sql += QStringLiteral(" REAL");
            break;
        case Type::Long:
            sql += QStringLiteral(" INTEGER");
            break;
        case Type::Text:
            sql += QStringLiteral(" TEXT");
            break;
    }
    // Default::None adds no DEFAULT clause, so a value left out of an insert is stored as NULL.
    if (column.defaultValue == Default::Standard)
        sql += column.type == Type::Text ? QStringLiteral(" DEFAULT ''") : QStringLiteral(" DEFAULT 0");
    if (column.type == Type::Text) {
        // Named so that a refused value says which column refused it.
        sql += QStringLiteral(" CONSTRAINT %1 CHECK (length(%2) <= %3)")
                   .arg(quoted(table + '.' + column.name + QStringLiteral(" demasiado largo")), name)
                   .arg(column.size);
        // A NULL passes both checks, since a CHECK fails only when its result is false.
        if (column.empty == Empty::Refused)
            sql += QStringLiteral(" CONSTRAINT %1 CHECK (%2 <> '')")
                       .arg(quoted(table + '.' + column.name + QStringLiteral(" vacío")), name);
    }
    return sql;
}

}  // namespace

const QList<Table>& tables() {
    // Built on the first call and never changed, so pointers from findTable stay valid for the
    // rest of the run.
    static const QList<Table> all = buildTables();
    return all;
}

const QList<View>& views() {
    // Building the views calls findTable, which calls tables(), so the table list is ready first.
    static const QList<View> all = buildViews();
    return all;
}

const QList<Index>& indexes() {
    static const QList<Index> all = buildIndexes();
    return all;
}

QStringList Table::columnNames() const {
    QStringList names;
    for (const Column& column : columns)
        names << column.name;
    return names;
}

// Searches by exact name and returns null for a name that is not listed. Callers that dereference
// the result rely on the name being there.
const Table* findTable(const QString& name) {
    for (const Table& table : tables()) {
        if (table.name == name)
            return &table;
    }
    return nullptr;
}

const View* findView(const QString& name) {
    for (const View& view : views()) {
        if (view.name == name)
            return &view;
    }
    return nullptr;
}

QString createTableSql(const Table& table) {
    QStringList columns;
    for (const Column& column : table.columns)
        columns << columnSql(table.name, column);
    // The verDB_EXE entry gives CREATE TABLE "verDB_EXE" ("version" TEXT DEFAULT '' CONSTRAINT
    // "verDB_EXE.version demasiado largo" CHECK (length("version") <= 7)).
    return QStringLiteral("CREATE TABLE %1 (%2)").arg(quoted(table.name), columns.join(QStringLiteral(", ")));
}

QString createViewSql(const View& view) {
    QStringList columns;
    for (const OutputColumn& column : view.columns) {
        // Either way the output is named with the quoted column name, for example ifnull(NCM, '')
        // ... AS "TmpNCM".
        const QString expression = column.expression.isEmpty() ? quoted(column.name) : column.expression;
        columns << expression + QStringLiteral(" AS ") + quoted(column.name);
    }
    return QStringLiteral("CREATE VIEW %1 AS SELECT %2 FROM %3")
        .arg(quoted(view.name), columns.join(QStringLiteral(", ")), view.source);
}

QString createIndexSql(const Index& index) {
    QStringList columns;
    for (const QString& column : index.columns)
        columns << quoted(column);
    // IF NOT EXISTS turns an index that is already present into a no-op, so ensureIndexes can run
    // again.
    return QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)")
        .arg(quoted(index.name), quoted(index.table), columns.join(QStringLiteral(", ")));
}

}  // namespace ApplicationSchema
