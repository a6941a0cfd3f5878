#include "import/DirectImport.h"

#include "import/ImportCommit.h"
#include "import/ImportTables.h"
#include "storage/ApplicationSchema.h"
#include "storage/Database.h"
#include "storage/SqlText.h"
#include "storage/Statement.h"

#include <algorithm>
#include <numeric>

namespace {

const QString kSavepoint = QStringLiteral("importacion_directa");

// The headers' sort keeps in memory as much as the page cache holds; a small cache keeps a large file's sort
// from doubling the run's memory, its excess going to a temporary file.
constexpr int kSortCache = 4 * 1024;  // KiB
constexpr qint64 kHeadersPerSlice = 4096;

QStringList itemNames(const QList<ImportCommit::ItemColumn>& columns) {
    QStringList names;
    for (const ImportCommit::ItemColumn& column : columns)
        names << column.name;
    return names;
}

// The rule the table holds its column to; an unknown column gets a rule that takes anything.
ApplicationSchema::Column ruleOf(const QString& table, const QString& name) {
    ApplicationSchema::Column rule;
    rule.name = name;
    if (const ApplicationSchema::Table* found = ApplicationSchema::findTable(table))
        for (const ApplicationSchema::Column& column : found->columns)
            if (column.name == name)
                rule = column;
    return rule;
}

// The staging table's rule for each staged column, in the order of StagedRecord::columns().
const QList<ApplicationSchema::Column>& stagingRules() {
    static const QList<ApplicationSchema::Column> rules = [] {
        QList<ApplicationSchema::Column> found;
        for (const QString& name : StagedRecord::columns())
            found << ruleOf(QStringLiteral("Rubro7Tmp"), name);
        return found;
    }();
    return rules;
}

// Whether a text column's CHECK constraints take a text of this length: its size and, where refused,
// emptiness.
bool lengthFits(const ApplicationSchema::Column& rule, qsizetype length) {
    return length <= rule.size && (length > 0 || rule.empty != ApplicationSchema::Empty::Refused);
}

// Whether the column's CHECK constraints take the value. A text's UTF-16 length is never shorter than
// SQLite's count of its characters; a value of another type in a text column is not judged here.
bool fitsRule(const ApplicationSchema::Column& rule, const QVariant& value) {
    if (rule.type != ApplicationSchema::Type::Text || value.isNull())
        return true;
    return value.typeId() == QMetaType::QString &&
           lengthFits(rule, static_cast<const QString*>(value.constData())->size());
}

// Whether every value the staging table's rule takes (fitsStaging) also passes the column's rule.
bool covers(const ApplicationSchema::Column& staging, const ApplicationSchema::Column& rule) {
    if (rule.type != ApplicationSchema::Type::Text)
        return true;
    return staging.type == ApplicationSchema::Type::Text && staging.size <= rule.size &&
           (rule.empty != ApplicationSchema::Empty::Refused ||
            staging.empty == ApplicationSchema::Empty::Refused);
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

DirectImport::DirectImport(Database& db, const ImportKindRules& kind, const ApplicationKey& key,
                           Bounds bounds)
    : m_db(db),
      m_kind(kind),
      m_key(key),
      m_bounds(bounds),
      m_operations(kind),
      m_header(db.prepare(SqlText::insert(QStringLiteral("Rubro7Cab"), ImportCommit::headerColumns()))),
      m_item(db.prepare(
          SqlText::insert(QStringLiteral("Rubro7Det"), itemNames(ImportCommit::itemColumns(kind, key))))) {
    const QString headers = QStringLiteral("Rubro7Cab");
    for (const QString& name : ImportCommit::headerColumns())
        m_headerSource.add(headers, name,
                           name == QLatin1String("PuntoVenta") && !kind.headerPuntoVenta.isEmpty()
                               ? std::optional<QVariant>(kind.headerPuntoVenta)
                               : std::nullopt);
    for (const ImportCommit::ItemColumn& column : ImportCommit::itemColumns(kind, key))
        m_itemSource.add(QStringLiteral("Rubro7Det"), column.name, column.constant);
}

void DirectImport::RowSource::add(const QString& table, const QString& column,
                                  std::optional<QVariant> constant) {
    const int from = constant ? -1 : int(StagedRecord::columns().indexOf(column));
    const ApplicationSchema::Column rule = ruleOf(table, column);
    staged << from;
    constants << constant.value_or(QVariant());
    checkedAhead = checkedAhead &&
                   (from < 0 ? fitsRule(rule, constants.last()) : covers(stagingRules().value(from), rule));
    // Room for the longest text the column takes, in ASCII, and for numbers.
    bytes += std::max(rule.size, 8);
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
    m_headerOrder = headerOrderPositions();
    m_headersInOrder = !m_headerOrder.isEmpty();
    // Kept in memory only when the run is as small as the one that sorts its indexes in memory.
    m_keepingHeaders = m_indexesDropped && m_headersInOrder;
    // The constraints would only say again what fitsStaging() said of every record.
    if (m_headerSource.checkedAhead && m_itemSource.checkedAhead)
        m_unchecked.emplace(m_db);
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
    // The staging route that may follow writes through the constraints.
    m_unchecked.reset();
    m_keptHeaders = {};
    m_keepingHeaders = false;
    if (!m_marked)
        return true;
    // Until the rows are taken back, the run's transaction must not be committed: a later call tries again.
    if (!m_db.exec(QStringLiteral("ROLLBACK TO ") + kSavepoint))
        return false;
    m_marked = false;
    return m_db.exec(QStringLiteral("RELEASE ") + kSavepoint);
}

void DirectImport::look(QVariantList& staged, Looked& looked) {
    using Operations = ImportedOperations::Step;
    Operations step = fitsStaging(staged) ? m_operations.add(staged) : Operations::Unusual;
    if (step != Operations::Unusual) {
        looked.rows.resize(step == Operations::Opens ? 2 : 1);
        fill(m_itemSource, staged, looked.rows[0]);
        if (step == Operations::Opens)
            fill(m_headerSource, staged, looked.rows[1]);
    }
    looked.step = int(step);
    // Freed here, on the thread that made them.
    staged = QVariantList();
}

AcceptedRecords::Step DirectImport::take(const QVariantList&, const Looked& looked) {
    const auto step = ImportedOperations::Step(looked.step);
    if (step == ImportedOperations::Step::Unusual)
        return Step::Unusual;
    // A row the database refuses here goes through the staging route, which reports it in its own words.
    if (step == ImportedOperations::Step::Opens && !takeHeader(looked.rows.at(1)))
        return Step::Unusual;
    return insert(m_item, looked.rows.at(0)) ? Step::Taken : Step::Unusual;
}

AcceptedRecords::Step DirectImport::finish() {
    if (!m_operations.finish())
        return Step::Unusual;
    if (m_keepingHeaders) {
        if (!writeKeptHeaders())
            return Step::Unusual;
    } else if (!m_headersInOrder && !(keep() && sortHeaders())) {
        // No finding can come any more, so the rows need no way back of their own: a failed sort takes back
        // the whole transaction. Released, the savepoint no longer keeps every page the sort changes in
        // memory.
        return Step::Unusual;
    }
    m_unchecked.reset();
    return buildOperationIndexes() ? Step::Taken : Step::Unusual;
}

bool DirectImport::dropOperationIndexes(qint64 expectedRecords) {
    const QVariant stored = m_db.scalar(QStringLiteral("SELECT ifnull(max(rowid), 0) FROM Rubro7Det"));
    if (!stored.isValid())
        return false;
    if (stored.toLongLong() + expectedRecords > m_bounds.itemsSortedInMemory)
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
        const CacheSize sorting(m_db, kSortCache);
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
    for (qint64 first = 1; first <= count; first += kHeadersPerSlice) {
        slice.reset();
        if (!slice.bindAll({first, first + kHeadersPerSlice - 1}) || !slice.exec())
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
        const qsizetype length = value.typeId() == QMetaType::QString
                                     ? static_cast<const QString*>(value.constData())->size()
                                     : value.toString().size();
        if (!lengthFits(rule, length))
            return false;
    }
    return true;
}

void DirectImport::fill(const RowSource& source, const QVariantList& staged, BoundValues& row) {
    row.reserve(source.staged.size(), source.bytes);
    for (qsizetype i = 0; i < source.staged.size(); ++i) {
        const int from = source.staged.at(i);
        row.append(from < 0 ? source.constants.at(i) : staged.at(from));
    }
}

bool DirectImport::insert(Statement& statement, const BoundValues& row) {
    return statement.reset() && statement.bindAll(row) && statement.exec();
}

bool DirectImport::takeHeader(const BoundValues& row) {
    followOrder(row);
    if (!m_keepingHeaders)
        return insert(m_header, row);
    m_keptHeaders.push_back(row);
    return qsizetype(m_keptHeaders.size()) < m_bounds.headersKept || writeKeptHeadersAsRead();
}

void DirectImport::followOrder(const BoundValues& header) {
    if (!m_headersInOrder)
        return;
    // An accounting system's export often lists its operations by issuer and number already: then the
    // headers are written once, as they come.
    if (m_lastHeader.size() > 0 && compareHeaders(m_lastHeader, header) > 0)
        m_headersInOrder = false;
    else
        m_lastHeader = header;
}

int DirectImport::compareHeaders(const BoundValues& a, const BoundValues& b) const {
    for (const qsizetype position : m_headerOrder)
        if (const int sorted = a.compare(position, b))
            return sorted;
    return 0;
}

bool DirectImport::writeKeptHeadersAsRead() {
    for (const BoundValues& header : m_keptHeaders)
        if (!insert(m_header, header))
            return false;
    m_keptHeaders = {};
    m_keepingHeaders = false;
    return true;
}

QList<qsizetype> DirectImport::headerOrderPositions() const {
    const QStringList& columns = ImportCommit::headerColumns();
    QList<qsizetype> positions;
    for (const QString& name : m_kind.stagingOrder.mid(0, m_kind.operationColumns)) {
        const qsizetype position = columns.indexOf(name);
        if (position < 0)
            return {};
        // A staged value is bound as its staging column's type: stored unchanged when the header's column
        // has the same one. A constant is the same in every header.
        const int from = m_headerSource.staged.at(position);
        if (from >= 0 && stagingRules().value(from).type != ruleOf(QStringLiteral("Rubro7Cab"), name).type)
            return {};
        positions << position;
    }
    return positions;
}

bool DirectImport::writeKeptHeaders() {
    std::vector<std::size_t> order(m_keptHeaders.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    if (!m_headersInOrder)
        std::stable_sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) {
            return compareHeaders(m_keptHeaders[a], m_keptHeaders[b]) < 0;
        });
    for (const std::size_t header : order)
        if (!insert(m_header, m_keptHeaders[header]))
            return false;
    m_keptHeaders = {};
    return true;
}
