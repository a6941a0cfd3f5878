#pragma once

#include "import/ImportKind.h"

#include <QList>
#include <QSet>
#include <QVariantList>

// Follows the accepted records of a run, in file order, while every operation's lines lie together and
// nothing in them could give a finding across records: then each operation is one header, opened by its
// first line, and its lines are its items in file order, so the records can be stored as they are read.
// Anything else is "unusual" and the run must go through the staging table, whose checks across records
// and sorted headers decide: an operation seen again after another one, lines of one operation that would
// open different headers (another date, name or total), two lines that could be the same item, items above
// their total, and amounts too large to add up exactly. Memory grows by one hash per operation.
class ContiguousOperations {
  public:
    enum class Step { Opens, Continues, Unusual };

    explicit ContiguousOperations(const ImportKindRules& kind);

    // A record's staged values, in the order of StagedRecord::columns().
    Step add(const QVariantList& values);
    // After the last record: false when the last operation is unusual.
    bool finish();

  private:
    QVariantList valuesAt(const QVariantList& values, const QList<int>& columns) const;
    bool equalAt(const QVariantList& values, const QList<int>& columns, const QVariantList& picked) const;
    size_t hashAt(const QVariantList& values, const QList<int>& columns) const;
    bool closeOperation();
    void openOperation(const QVariantList& values, size_t operationHash);

    QList<int> m_operationColumns;  // the columns that make one operation
    QList<int> m_itemColumns;       // those that tell its items apart
    QList<int> m_headerColumns;     // those its header takes from a line
    int m_neto = -1;
    int m_total = -1;

    bool m_open = false;
    QVariantList m_operation;
    QVariantList m_header;
    size_t m_operationHash = 0;
    QSet<size_t> m_items;  // of the open operation
    qint64 m_sumaNetoCentavos = 0;
    qint64 m_totalCentavos = 0;
    QSet<size_t> m_closed;
};
