/*
 * Reads everything one application's filing file is written from into a FilingSource. Each table
 * of Column entries pairs a database column with a struct member. The same table builds the SELECT
 * list and fills the row by position, so the order of its entries is the order of the columns.
 * Reader runs three reads in turn: the Cabecera row, the locations, and one sorted join of
 * operation headers with their items that is grouped into operations as it streams. read calls
 * them in that order and stops at the first failure.
 */
#include "filing/FilingSource.h"

#include "operations/ItemMatch.h"
#include "storage/Database.h"
#include "storage/Statement.h"

#include <QStringList>

#include <utility>

namespace {

// One column: its name in the table, the QVariant member it fills, and whether a null value makes
// the file impossible to write.
template <class Row>
struct Column {
    const char* name;
    QVariant Row::*member;
    bool required = false;  // the file cannot be written without it
};

// The position of each entry is its position in the SELECT list, so fill reads it by index.
const QList<Column<ApplicationRow>> kHeaderColumns = {
    {"MarcaTC", &ApplicationRow::MarcaTC},
    {"MarcaPromovido", &ApplicationRow::MarcaPromovido},
    {"MarcaExportador", &ApplicationRow::MarcaExportador},
    {"MarcaPyme", &ApplicationRow::MarcaPyme},
    {"NroExpediente", &ApplicationRow::NroExpediente},
    {"FechaPresentacion", &ApplicationRow::FechaPresentacion},
    {"NroVerificador", &ApplicationRow::NroVerificador},
    {"TipoInversion", &ApplicationRow::TipoInversion},
};

// Street, locality, postal code and project description are required. A null value in any one of
// them rejects the whole read.
const QList<Column<LocationRow>> kLocationColumns = {
    {"Calle", &LocationRow::Calle, true},
    {"NroPuerta", &LocationRow::NroPuerta},
    {"Piso", &LocationRow::Piso},
    {"DptoOf", &LocationRow::DptoOf},
    {"Sector", &LocationRow::Sector},
    {"Torre", &LocationRow::Torre},
    {"Manzana", &LocationRow::Manzana},
    {"Localidad", &LocationRow::Localidad, true},
    {"CodigoPostal", &LocationRow::CodigoPostal, true},
    {"Provincia", &LocationRow::Provincia},
    {"Telefono", &LocationRow::Telefono},
    {"DescripcionProyecto", &LocationRow::DescripcionProyecto, true},
};

// The two required columns here are checked by the count query in operations before the join runs;
// the result of fill is not used for them.
const QList<Column<OperationHeaderRow>> kOperationColumns = {
    {"TipoComprobante", &OperationHeaderRow::TipoComprobante},
    {"FechaComprobante", &OperationHeaderRow::FechaComprobante},
    {"PuntoVenta", &OperationHeaderRow::PuntoVenta},
    {"NroComprobante", &OperationHeaderRow::NroComprobante, true},
    {"CuitEmisor", &OperationHeaderRow::CuitEmisor},
    {"DenoEmisor", &OperationHeaderRow::DenoEmisor, true},
    {"ImpNetototal", &OperationHeaderRow::ImpNetototal},
};

// None of these is required. The dispatch item's tariff position is checked on its own in
// operations.
const QList<Column<ItemRow>> kItemColumns = {
    {"TipoComprobante", &ItemRow::TipoComprobante},
    {"PuntoVenta", &ItemRow::PuntoVenta},
    {"Item", &ItemRow::Item},
    {"PosicionArancelaria", &ItemRow::PosicionArancelaria},
    {"ImporteNeto", &ItemRow::ImporteNeto},
    {"TasaSinBene", &ItemRow::TasaSinBene},
    {"TasaConBene", &ItemRow::TasaConBene},
    {"CuotaSinBene", &ItemRow::CuotaSinBene},
    {"CuotaConBene", &ItemRow::CuotaConBene},
    {"VidaUtil", &ItemRow::VidaUtil},
    {"AnioAmorti", &ItemRow::AnioAmorti},
    {"BeneficioSoli", &ItemRow::BeneficioSoli},
    {"NCM", &ItemRow::NCM},
    {"Identificacion", &ItemRow::Identificacion},
    {"Descripcion", &ItemRow::Descripcion},
    {"Pais", &ItemRow::Pais},
};

// Headers by the date of the stored ddmmyyyy text (year, month, day), type, point of sale and number; the
// items of one header as the table yields them. The statement is a compound one, so it sorts by these
// trailing columns of its own.
const QString kSortKeys = QStringLiteral(
    ", substr(a.FechaComprobante, 5, 4) AS k1, substr(a.FechaComprobante, 3, 2) AS k2, "
    "substr(a.FechaComprobante, 1, 2) AS k3, a.TipoComprobante AS k4, a.PuntoVenta AS k5, "
    "a.NroComprobante AS k6, a.rowid AS k7, b.rowid AS k8");
// k7 sorts headers with equal keys by their rowid, so the items of one header always come out next
// to each other. The grouping in operations depends on that.
const QString kOrderBy = QStringLiteral(" ORDER BY k1, k2, k3, k4, k5, k6, k7, k8");

template <class Row>
QString columnList(const QList<Column<Row>>& columns, const QString& alias = {}) {
    // With alias "a", "MarcaTC" becomes "a.MarcaTC"; with no alias the names stay bare.
    const QString prefix = alias.isEmpty() ? QString() : alias + QLatin1Char('.');
    QStringList names;
    for (const Column<Row>& column : columns)
        names << prefix + QString::fromLatin1(column.name);
    // For example "Calle, NroPuerta, Piso, …", ready to go into a SELECT.
    return names.join(QStringLiteral(", "));
}

// Fills the row from the statement's columns from `first` on; the name of a required column that is missing,
// or an empty text.
template <class Row>
QString fill(Row& row, const QList<Column<Row>>& columns, const Statement& st, int first = 0) {
    // Every column is filled even after a required one is found missing, and only the first
    // missing name is reported.
    QString missing;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        const Column<Row>& column = columns.at(i);
        row.*column.member = st.value(first + int(i));
        // Only a null value counts as missing; a stored empty text passes.
        if (column.required && missing.isEmpty() && (row.*column.member).isNull())
            missing = QString::fromLatin1(column.name);
    }
    return missing;
}

Failure readFailure(Database& db) {
    // The failure carries the database's error code and path, and the message repeats the error
    // text and its code.
    return {db.lastErrorCode(), db.path(),
            QStringLiteral("no se pudieron leer los datos de la solicitud: %1 (%2)")
                .arg(db.lastError())
                .arg(db.lastErrorCode())};
}

Failure missingData(const QString& name, const QString& table) {
    // Number 0: the data is missing, and storage did not fail.
    return {0, table, QStringLiteral("falta el dato %1 en %2").arg(name, table)};
}

class Reader {
  public:
    // Only a reference to the key is kept, so the key must outlive the Reader, as it does inside
    // FilingSource::read.
    Reader(Database& db, const ApplicationKey& key) : m_db(db), m_key(key) {}

    Outcome<> header(ApplicationRow& row) {
        Statement st = m_db.prepare(QStringLiteral("SELECT %1 FROM Cabecera WHERE %2")
                                        .arg(columnList(kHeaderColumns), ApplicationKey::condition()));
        // The key's values are bound to the placeholders of ApplicationKey::condition.
        if (!st.isValid() || !st.bindAll(m_key.values()))
            return readFailure(m_db);
        // When next() returns false, hasFailed tells a database error apart from an application
        // that has no Cabecera row.
        if (!st.next())
            return st.hasFailed() ? readFailure(m_db)
                                  : Failure{0, QStringLiteral("Cabecera"),
                                            QStringLiteral("no se encuentra la solicitud activa")};
        // The header has no required columns, so the name fill returns is not needed.
        fill(row, kHeaderColumns, st);
        return {};
    }

    Outcome<> locations(QList<LocationRow>& rows) {
        Statement st =
            m_db.prepare(QStringLiteral("SELECT %1 FROM LocalizacionProyecto WHERE %2 ORDER BY rowid")
                             .arg(columnList(kLocationColumns), ApplicationKey::condition()));
        if (!st.isValid() || !st.bindAll(m_key.values()))
            return readFailure(m_db);
        // The first location with a missing required column ends the read; no partial list counts
        // as success.
        while (st.next()) {
            LocationRow row;
            if (const QString missing = fill(row, kLocationColumns, st); !missing.isEmpty())
                return missingData(missing, QStringLiteral("la localización del proyecto"));
            rows << row;
        }
        // next() also returns false on an error, so the end of the loop alone does not prove every
        // row was read.
        if (st.hasFailed())
            return readFailure(m_db);
        return {};
    }

    // Every header with its items, in one statement.
    Outcome<> operations(QList<FilingOperation>& operations) {
        // Counted before the join because the join drops headers that have no items. This way a
        // header without voucher number or issuer name is reported even when it has no items.
        const QVariant missing = m_db.scalar(
            QStringLiteral(
                "SELECT count(*) FROM Rubro7Cab WHERE %1 AND (NroComprobante IS NULL OR DenoEmisor IS NULL)")
                .arg(ApplicationKey::condition()),
            m_key.values());
        // An invalid value means the count query itself failed.
        if (!missing.isValid())
            return readFailure(m_db);
        if (missing.toLongLong() > 0)
            return missingData(QStringLiteral("NroComprobante o DenoEmisor"),
                               QStringLiteral("las operaciones"));

        // Column layout: 0 is a.rowid, then the 7 header columns, then b.rowid at 8, then the item
        // columns from 9 on.
        const int firstItemColumn = 1 + int(kOperationColumns.size());
        // QString::arg replaces only %1–%4, so {match} and {headers} stay in the text for
        // ItemMatch::eachRule.
        const QString select =
            QStringLiteral(
                "SELECT a.rowid, %1, b.rowid, %2%3 FROM Rubro7Cab AS a JOIN Rubro7Det AS b ON {match} "
                "WHERE %4 AND {headers}")
                .arg(columnList(kOperationColumns, QStringLiteral("a")),
                     columnList(kItemColumns, QStringLiteral("b")), kSortKeys,
                     ApplicationKey::condition(1, QStringLiteral("a")));
        Statement st =
            m_db.prepare(ItemMatch::eachRule(select, QStringLiteral("a"), QStringLiteral("b")) + kOrderBy);
        if (!st.isValid() || !st.bindAll(m_key.values()))
            return readFailure(m_db);
        qint64 currentHeader = -1;
        while (st.next()) {
            // A new operation starts whenever the header rowid changes. This relies on the sort
            // keeping each header's rows together.
            if (operations.isEmpty() || st.integer(0) != currentHeader) {
                currentHeader = st.integer(0);
                operations << FilingOperation{};
                fill(operations.last().header, kOperationColumns, st, 1);
            }
            ItemRow row;
            row.rowid = st.integer(firstItemColumn);
            fill(row, kItemColumns, st, firstItemColumn + 1);
            // A dispatch item (type "66") with no tariff position fails the whole read; the text
            // is compared as stored, untrimmed.
            if (row.TipoComprobante.toString() == QLatin1String("66") && row.PosicionArancelaria.isNull())
                return missingData(QStringLiteral("PosicionArancelaria"),
                                   QStringLiteral("los ítems de despacho"));
            operations.last().items << std::move(row);
        }
        if (st.hasFailed())
            return readFailure(m_db);
        return {};
    }

  private:
    Database& m_db;
    const ApplicationKey& m_key;
};

}  // namespace

qsizetype FilingSource::itemCount() const {
    // The total of items across every operation; the writer checks it against MaxItems.
    qsizetype count = 0;
    for (const FilingOperation& operation : operations)
        count += operation.items.size();
    return count;
}

Outcome<FilingSource> FilingSource::read(Database& db, const ApplicationKey& key) {
    FilingSource source;
    Reader reader(db, key);
    // Each read runs only if the ones before it succeeded, and any partial source is dropped with
    // the failure.
    Outcome<> read = reader.header(source.header);
    if (read.ok())
        read = reader.locations(source.locations);
    if (read.ok())
        read = reader.operations(source.operations);
    if (!read.ok())
        return read.passOn<FilingSource>();
    return source;
}
