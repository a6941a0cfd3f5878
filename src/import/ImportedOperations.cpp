/*
 * Follows the staged rows of an import one at a time, to tell whether they form well-made
 * operations without reading them back. add() hashes each row three ways: by the operation's
 * identity, by its header columns, and by its item columns seeded with the identity. It then says
 * whether the row opens an operation, continues one, or is unusual: an amount too large, a
 * repeated item, or a header that changes within an operation. After the last row, finish() checks
 * each operation's summed net against its total. Rows are compared by hash, not by value.
 */
#include "import/ImportedOperations.h"

#include "import/ImportCommit.h"
#include "import/StagedRecord.h"

#include <cmath>

namespace {

// Amounts are added in whole cents; beyond this a double no longer holds every cent of a sum exactly, and the
// staging route's own arithmetic decides.
constexpr double kMaxCents = 1e15;

// Different starting points keep an identity's hash apart from its header's.
constexpr size_t kIdentitySeed = 0x5bd1e9955bd1e995ULL;
constexpr size_t kHeaderSeed = 0x9e3779b97f4a7c15ULL;

// The positions are indexes into the StagedRecord::columns() list, in the order the names are
// given.
QList<int> indexesOf(const QStringList& names) {
    QList<int> indexes;
    for (const QString& name : names)
        indexes << int(StagedRecord::columns().indexOf(name));
    return indexes;
}

}  // namespace

// The first operationColumns names of the staging order identify an operation, and the rest tell
// its items apart. For vouchers, 4 gives issuer, type, point of sale and number as identity, with
// Descripcion as the item.
ImportedOperations::ImportedOperations(const ImportKindRules& kind)
    : m_operationColumns(indexesOf(kind.stagingOrder.mid(0, kind.operationColumns))),
      m_itemColumns(indexesOf(kind.stagingOrder.mid(kind.operationColumns))),
      m_neto(int(StagedRecord::columns().indexOf(QStringLiteral("ImporteNeto")))),
      m_total(int(StagedRecord::columns().indexOf(QStringLiteral("ImpNetototal")))) {
    QStringList header = ImportCommit::headerColumns();
    // When the kind writes a fixed header point of sale, the staged one is left out of the header
    // hash, so items that differ only in it still share one header.
    if (!kind.headerPuntoVenta.isEmpty())
        header.removeAll(QStringLiteral("PuntoVenta"));
    m_headerColumns = indexesOf(header);
}

size_t ImportedOperations::hashAt(const QVariantList& values, const QList<int>& columns, size_t seed) const {
    // Each value's hash is seeded with those before it, so that the order of the values counts.
    for (int column : columns) {
        const QVariant& value = values.at(column);
        // Doubles are hashed as numbers and strings directly; any other value is hashed through
        // its text.
        seed = value.typeId() == QMetaType::Double ? qHash(value.toDouble(), seed)
               : value.typeId() == QMetaType::QString
                   ? qHash(*static_cast<const QString*>(value.constData()), seed)
                   : qHash(value.toString(), seed);
        // The high bits are folded into the low ones before the next value is hashed.
        seed ^= seed >> 29;
    }
    return seed;
}

ImportedOperations::Step ImportedOperations::add(const QVariantList& values) {
    // Amounts are taken without sign and in cents: -12.34 gives 1234.
    const double neto = std::fabs(values.at(m_neto).toDouble()) * 100;
    const double total = std::fabs(values.at(m_total).toDouble()) * 100;
    if (neto >= kMaxCents || total >= kMaxCents)
        return Step::Unusual;
    const size_t identity = hashAt(values, m_operationColumns, kIdentitySeed);
    const size_t header = hashAt(values, m_headerColumns, kHeaderSeed);
    // The item hash is seeded with the identity, so equal item columns in different operations do
    // not collide.
    const size_t item = hashAt(values, m_itemColumns, identity);
    // A repeated item is reported but not inserted again.
    if (m_items.contains(item))
        return Step::Unusual;
    m_items.insert(item);
    const auto found = m_operations.find(identity);
    if (found == m_operations.end()) {
        // The total is taken from the operation's first row only; later rows add to the net sum.
        m_operations.insert(identity, Operation{header, std::llround(neto), std::llround(total)});
        return Step::Opens;
    }
    // A row whose header columns differ from the operation's first row is unusual, and its net is
    // not added.
    if (found->header != header)
        return Step::Unusual;
    found->netSumCents += std::llround(neto);
    return Step::Continues;
}

bool ImportedOperations::finish() const {
    for (const Operation& operation : m_operations)
        if (operation.netSumCents > operation.totalCents || operation.netSumCents >= qint64(kMaxCents))
            return false;
    return true;
}
