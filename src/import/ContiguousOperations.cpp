/*
 * Decides, record by record, whether a run's accepted records can be stored in file order. add()
 * compares each record's operation columns with the open operation. A matching record must repeat
 * the stored header values and bring an item hash not yet seen, and its net is added in cents. A
 * different record closes the open operation, which fails when its net sum exceeds its total. It
 * then opens a new operation unless that operation's hash was closed before. Any failure returns
 * Unusual, and finish() closes the last operation.
 */
#include "import/ContiguousOperations.h"

#include "import/ImportCommit.h"
#include "import/StagedRecord.h"

#include <QHash>

#include <cmath>

namespace {

// Amounts are added in whole cents; beyond this a double no longer holds every cent of a sum exactly, and the
// staging route's own arithmetic decides.
constexpr double kMaximoCentavos = 1e15;

// Maps each name to its position in StagedRecord::columns(), keeping the order of the names.
QList<int> indexesOf(const QStringList& names) {
    QList<int> indexes;
    for (const QString& name : names)
        indexes << int(StagedRecord::columns().indexOf(name));
    return indexes;
}

}  // namespace

// The first operationColumns names of the staging order identify an operation, and the rest tell
// its items apart.
ContiguousOperations::ContiguousOperations(const ImportKindRules& kind)
    : m_operationColumns(indexesOf(kind.stagingOrder.mid(0, kind.operationColumns))),
      m_itemColumns(indexesOf(kind.stagingOrder.mid(kind.operationColumns))),
      m_neto(int(StagedRecord::columns().indexOf(QStringLiteral("ImporteNeto")))),
      m_total(int(StagedRecord::columns().indexOf(QStringLiteral("ImpNetototal")))) {
    QStringList header = ImportCommit::headerColumns();
    // When the kind gives headerPuntoVenta, lines of one operation may differ in PuntoVenta
    // without being unusual.
    if (!kind.headerPuntoVenta.isEmpty())
        header.removeAll(QStringLiteral("PuntoVenta"));
    m_headerColumns = indexesOf(header);
}

QVariantList ContiguousOperations::valuesAt(const QVariantList& values, const QList<int>& columns) const {
    QVariantList picked;
    picked.reserve(columns.size());
    for (int column : columns)
        picked << values.at(column);
    return picked;
}

bool ContiguousOperations::equalAt(const QVariantList& values, const QList<int>& columns,
                                   const QVariantList& picked) const {
    for (qsizetype i = 0; i < columns.size(); ++i)
        if (values.at(columns.at(i)) != picked.at(i))
            return false;
    return true;
}

// Doubles are hashed as numbers and other values as text, and each column's hash is mixed into the
// seed in column order.
size_t ContiguousOperations::hashAt(const QVariantList& values, const QList<int>& columns) const {
    size_t seed = 0;
    for (int column : columns) {
        const QVariant& value = values.at(column);
        const size_t hash =
            value.typeId() == QMetaType::Double ? qHash(value.toDouble()) : qHash(value.toString());
        seed ^= hash + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
    }
    return seed;
}

ContiguousOperations::Step ContiguousOperations::add(const QVariantList& values) {
    // Absolute amounts in cents: -12.5 gives 1250.
    const double neto = std::fabs(values.at(m_neto).toDouble()) * 100;
    const double total = std::fabs(values.at(m_total).toDouble()) * 100;
    if (neto >= kMaximoCentavos || total >= kMaximoCentavos)
        return Step::Unusual;
    if (m_open && equalAt(values, m_operationColumns, m_operation)) {
        if (!equalAt(values, m_headerColumns, m_header))
            return Step::Unusual;
        const size_t item = hashAt(values, m_itemColumns);
        // Two lines with equal item hashes could be the same item, so the staging checks decide.
        if (m_items.contains(item))
            return Step::Unusual;
        m_items.insert(item);
        // Only the net is summed; the total stays the one taken from the opening line.
        m_sumaNetoCentavos += std::llround(neto);
        return Step::Continues;
    }
    // The previous operation ended above its total, so this record is Unusual too.
    if (!closeOperation())
        return Step::Unusual;
    const size_t operation = hashAt(values, m_operationColumns);
    // A hash seen before is either the same operation again or, far more rarely, another one with the same
    // hash: both go through the staging route.
    if (m_closed.contains(operation))
        return Step::Unusual;
    openOperation(values, operation);
    return Step::Opens;
}

bool ContiguousOperations::finish() {
    return closeOperation();
}

void ContiguousOperations::openOperation(const QVariantList& values, size_t operationHash) {
    m_open = true;
    m_operation = valuesAt(values, m_operationColumns);
    m_header = valuesAt(values, m_headerColumns);
    m_operationHash = operationHash;
    m_items = {hashAt(values, m_itemColumns)};
    // The opening line starts both the net sum and the total the sum is held to.
    m_sumaNetoCentavos = std::llround(std::fabs(values.at(m_neto).toDouble()) * 100);
    m_totalCentavos = std::llround(std::fabs(values.at(m_total).toDouble()) * 100);
}

bool ContiguousOperations::closeOperation() {
    if (!m_open)
        return true;
    m_open = false;
    // The hash is kept even when the operation fails, so a later reopening is still Unusual.
    m_closed.insert(m_operationHash);
    m_items.clear();
    // For items of 60.00 and 50.00 under a total of 100.00, the sum is 11000 cents against 10000,
    // so the result is false.
    return m_sumaNetoCentavos <= m_totalCentavos && m_sumaNetoCentavos < qint64(kMaximoCentavos);
}
