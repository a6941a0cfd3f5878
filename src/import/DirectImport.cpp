#include "import/DirectImport.h"

#include "import/ImportCommit.h"
#include "import/ImportTables.h"
#include "storage/ApplicationSchema.h"
#include "storage/CacheSize.h"
#include "storage/Database.h"
#include "storage/SqlText.h"
#include "storage/Statement.h"

namespace {

const QString kSavepoint = QStringLiteral("importacion_directa");

// The headers' sort keeps in memory as much as the page cache holds; a small cache keeps a large file's sort
// from doubling the run's memory, its excess going to a temporary file.
constexpr int kCacheDeOrden = 4 * 1024;  // KiB
constexpr qint64 kCabecerasPorTramo = 4096;
// Up to this many items, the operation index is sorted in memory in a few tens of megabytes.
constexpr qint64 kItemsSortedInMemory = 250000;

QStringList itemNames(const QList<ImportCommit::ItemColumn>& columns) {
    QStringList names;
    for (const ImportCommit::ItemColumn& column : columns)
        names << column.name;
    return names;
}

// The staging table's rule for each staged column, in the order of StagedRecord::columns().
const QList<ApplicationSchema::Column>& stagingRules() {
    static const QList<ApplicationSchema::Column> rules = [] {
        QList<ApplicationSchema::Column> found;
        const ApplicationSchema::Table* table = ApplicationSchema::findTable(QStringLiteral("Rubro7Tmp"));
        for (const QString& name : StagedRecord::columns()) {
            ApplicationSchema::Column rule;
            rule.name = name;
            for (const ApplicationSchema::Column& column :
                 table ? table->columns : QList<ApplicationSchema::Column>{})
                if (column.name == name)
                    rule = column;
            found << rule;
        }
        return found;
    }();
    return rules;
}

// The indexes of the tables an import fills.
QList<ApplicationSchema::Index> operationIndexes() {
    QList<ApplicationSchema::Index> found;
    for (const ApplicationSchema::Index& index : ApplicationSchema::indexes())
        if (index.table == QLatin1String("Rubro7Cab") || index.table == QLatin1String("Rubro7Det"))
            found << index;
    return found;
}

}  // namespace

DirectImport::DirectImport(Database& db, const ImportKindRules& kind, const ApplicationKey& key)
    : m_db(db),
      m_kind(kind),
      m_key(key),
      m_operations(kind),
      m_header(db.prepare(SqlText::insert(QStringLiteral("Rubro7Cab"), ImportCommit::headerColumns()))),
      m_item(db.prepare(
          SqlText::insert(QStringLiteral("Rubro7Det"), itemNames(ImportCommit::itemColumns(kind, key))))) {
    for (const QString& name : ImportCommit::headerColumns())
        m_headerSource << (name == QLatin1String("PuntoVenta") && !kind.headerPuntoVenta.isEmpty()
                               ? -1
                               : int(StagedRecord::columns().indexOf(name)));
    for (const ImportCommit::ItemColumn& column : ImportCommit::itemColumns(kind, key)) {
        m_itemSource << (column.constant ? -1 : int(StagedRecord::columns().indexOf(column.name)));
        m_itemConstants << column.constant.value_or(QVariant());
    }
}

DirectImport::~DirectImport() {
    discard();
}

bool DirectImport::begin(qint64 expectedRecords) {
    if (!m_header.isValid() || !m_item.isValid() || !m_db.exec(QStringLiteral("SAVEPOINT ") + kSavepoint))
        return false;
    m_marked = true;
    const std::optional<bool> stored = ImportTables(m_db).storedOperations(m_kind, m_key);
    if (!stored)
        return false;
    m_replacesStored = *stored;
    if (m_replacesStored && !ImportCommit::deleteStored(m_db, m_kind, m_key))
        return false;
    if (!dropOperationIndexes(expectedRecords))
        return false;
    const QVariant last = m_db.scalar(QStringLiteral("SELECT ifnull(max(rowid), 0) FROM Rubro7Cab"));
    m_lastStoredHeader = last.toLongLong();
    return last.isValid();
}

bool DirectImport::keep() {
    if (!m_marked)
        return true;
    m_marked = false;
    return m_db.exec(QStringLiteral("RELEASE ") + kSavepoint);
}

bool DirectImport::discard() {
    if (!m_marked)
        return true;
    // Until the rows are taken back, the run's transaction must not be committed: a later call tries again.
    if (!m_db.exec(QStringLiteral("ROLLBACK TO ") + kSavepoint))
        return false;
    m_marked = false;
    return m_db.exec(QStringLiteral("RELEASE ") + kSavepoint);
}

int DirectImport::look(const QVariantList& values) {
    if (!fitsStaging(values))
        return int(ImportedOperations::Step::Unusual);
    return int(m_operations.add(values));
}

AcceptedRecords::Step DirectImport::take(const QVariantList& values, int looked) {
    const auto step = ImportedOperations::Step(looked);
    if (step == ImportedOperations::Step::Unusual)
        return Step::Unusual;
    // A row the database refuses here goes through the staging route, which reports it in its own words.
    if (step == ImportedOperations::Step::Opens && !insertHeader(values))
        return Step::Unusual;
    return insertItem(values) ? Step::Taken : Step::Unusual;
}

AcceptedRecords::Step DirectImport::finish() {
    if (!m_operations.finish())
        return Step::Unusual;
    // No finding can come any more, so the rows need no way back of their own: a failed sort takes back the
    // whole transaction. Released, the savepoint no longer keeps every page the sort changes in memory.
    if (!m_operations.together() && !(keep() && sortHeaders()))
        return Step::Unusual;
    return buildOperationIndexes() ? Step::Taken : Step::Unusual;
}

bool DirectImport::dropOperationIndexes(qint64 expectedRecords) {
    const QVariant stored = m_db.scalar(QStringLiteral("SELECT ifnull(max(rowid), 0) FROM Rubro7Det"));
    if (!stored.isValid())
        return false;
    if (stored.toLongLong() + expectedRecords > kItemsSortedInMemory)
        return true;
    m_indexesDropped = true;
    for (const ApplicationSchema::Index& index : operationIndexes())
        if (!m_db.exec(QStringLiteral("DROP INDEX IF EXISTS \"%1\"").arg(index.name)))
            return false;
    return true;
}

bool DirectImport::buildOperationIndexes() {
    if (!m_indexesDropped)
        return true;
    for (const ApplicationSchema::Index& index : operationIndexes())
        if (!m_db.exec(ApplicationSchema::createIndexSql(index)))
            return false;
    return true;
}

bool DirectImport::sortHeaders() {
    // The staging route reads its rows in the kind's staging order, whose first columns make an operation;
    // with one header per operation, ordering the headers by those columns lists them as it does.
    const QStringList order = m_kind.stagingOrder.mid(0, m_kind.operationColumns);
    const QString columns = ImportCommit::headerColumns().join(QStringLiteral(", "));
    const QVariant lastInFileOrder = m_db.scalar(QStringLiteral("SELECT max(rowid) FROM Rubro7Cab"));
    if (!lastInFileOrder.isValid())
        return false;
    {
        // Only the headers' row numbers are sorted, with the sort's memory held small; the headers are then
        // copied in that order with the run's whole cache.
        const CacheSize sorting(m_db, kCacheDeOrden);
        if (!m_db.run(
                QStringLiteral("CREATE TEMP TABLE orden_cabeceras AS SELECT rowid AS fila FROM Rubro7Cab "
                               "WHERE rowid > ?1 ORDER BY %1")
                    .arg(order.join(QStringLiteral(", "))),
                {m_lastStoredHeader}))
            return false;
    }
    const bool sorted = copyInOrder(columns) &&
                        m_db.run(QStringLiteral("DELETE FROM Rubro7Cab WHERE rowid > ?1 AND rowid <= ?2"),
                                 {m_lastStoredHeader, lastInFileOrder});
    return m_db.exec(QStringLiteral("DROP TABLE temp.orden_cabeceras")) && sorted;
}

bool DirectImport::copyInOrder(const QString& columns) {
    // A table copied into itself is first gathered whole, and temporary data lives in memory: a slice at a
    // time keeps that to a few thousand headers.
    Statement slice =
        m_db.prepare(QStringLiteral("INSERT INTO Rubro7Cab (%1) SELECT %1 FROM temp.orden_cabeceras "
                                    "AS o CROSS JOIN Rubro7Cab AS c ON c.rowid = o.fila "
                                    "WHERE o.rowid BETWEEN ?1 AND ?2 ORDER BY o.rowid")
                         .arg(columns));
    const qint64 count =
        m_db.scalar(QStringLiteral("SELECT max(rowid) FROM temp.orden_cabeceras")).toLongLong();
    for (qint64 first = 1; first <= count; first += kCabecerasPorTramo) {
        slice.reset();
        if (!slice.bindAll({first, first + kCabecerasPorTramo - 1}) || !slice.exec())
            return false;
    }
    return slice.isValid();
}

bool DirectImport::fitsStaging(const QVariantList& values) {
    const QList<ApplicationSchema::Column>& rules = stagingRules();
    for (qsizetype i = 0; i < values.size() && i < rules.size(); ++i) {
        const ApplicationSchema::Column& rule = rules.at(i);
        const QVariant& value = values.at(i);
        if (rule.type != ApplicationSchema::Type::Text || value.isNull())
            continue;
        const qsizetype length = value.toString().size();
        if (length > rule.size || (length == 0 && rule.empty == ApplicationSchema::Empty::Refused))
            return false;
    }
    return true;
}

bool DirectImport::insertHeader(const QVariantList& values) {
    m_header.reset();
    for (int i = 0; i < m_headerSource.size(); ++i) {
        const int source = m_headerSource.at(i);
        if (!m_header.bind(i + 1, source < 0 ? QVariant(m_kind.headerPuntoVenta) : values.at(source)))
            return false;
    }
    return m_header.exec();
}

bool DirectImport::insertItem(const QVariantList& values) {
    m_item.reset();
    for (int i = 0; i < m_itemSource.size(); ++i) {
        const int source = m_itemSource.at(i);
        if (!m_item.bind(i + 1, source < 0 ? m_itemConstants.at(i) : values.at(source)))
            return false;
    }
    return m_item.exec();
}
