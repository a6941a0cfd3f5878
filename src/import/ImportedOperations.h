#pragma once

#include "import/ImportKind.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QVariantList>

// Follows the accepted records of a run, in file order, wherever each operation's lines lie, and tells when
// the records can be stored as they are read: each operation is then one header, whose values every one of
// its lines carries, and its lines are its items in file order. Anything that could give a finding across
// records is "unusual" and the run must go through the staging table, whose checks across records decide:
// lines of one operation that would open different headers (another date, name or total), two lines that
// could be the same item, items above their total, and amounts too large to add up exactly.
//
// What it keeps is small and fixed per operation and per item: an operation is known by a hash of its
// identity, its header by a hash of its values and its items by a hash of identity and item key, so that a
// million records fit in a few megabytes. Two different values with the same hash make a run unusual, never a
// wrong one: an operation whose identity hash is another's carries another header hash (the header holds the
// identity), and two items with the same hash are taken for duplicates.
class ImportedOperations {
  public:
    enum class Step {
        Opens,      // the first line of an operation
        Continues,  // a further line of an operation already opened
        Unusual,
    };

    explicit ImportedOperations(const ImportKindRules& kind);

    // A record's staged values, in the order of StagedRecord::columns().
    Step add(const QVariantList& values);
    // After the last record: false when some operation is unusual.
    bool finish() const;

  private:
    struct Operation {
        size_t header = 0;
        qint64 netSumCents = 0;
        qint64 totalCents = 0;
    };

    size_t hashAt(const QVariantList& values, const QList<int>& columns, size_t seed) const;

    QList<int> m_operationColumns;  // the columns that make one operation
    QList<int> m_itemColumns;       // those that tell its items apart
    QList<int> m_headerColumns;     // those its header takes from a line
    int m_neto = -1;
    int m_total = -1;

    QHash<size_t, Operation> m_operations;  // by identity hash
    QSet<size_t> m_items;                   // hashes of identity and item key
};
