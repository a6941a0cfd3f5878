#pragma once

#include "import/AcceptedRecords.h"
#include "import/ImportKind.h"
#include "import/ImportedOperations.h"
#include "storage/ApplicationKey.h"
#include "storage/ScopedPragmas.h"
#include "storage/Statement.h"

#include <QList>
#include <QVariantList>

#include <optional>

class Database;

// Where a direct import stops holding its work in memory.
struct DirectImportBounds {
    // Up to this many items, the operation indexes are dropped and sorted again in memory at the end: a few
    // tens of megabytes.
    qint64 itemsSortedInMemory = 250000;
    // Up to this many headers, about 400 bytes each, are kept in memory and written once at the end.
    qsizetype headersKept = 50000;
};

// The direct route of an import: inside the run's transaction it replaces the application's stored
// operations of the kind and writes each accepted record straight to Rubro7Cab (the first line of an
// operation) and Rubro7Det, as long as the run stays one where that gives what the staging table would
// (ImportedOperations). The file is read once and each row written once, however its lines are sorted. The
// headers end in the kind's order, as the staging route lists them, whatever the file's order: a run small
// enough to sort its indexes in memory keeps its headers in memory too, up to a bound, and writes them at the
// end, in that order; a larger one writes them as they come and, unless they came in that order already,
// again, sorted, at the end. At the first finding everything it wrote is taken back.
class DirectImport : public AcceptedRecords {
  public:
    using Bounds = DirectImportBounds;

    DirectImport(Database& db, const ImportKindRules& kind, const ApplicationKey& key, Bounds bounds = {});
    ~DirectImport() override;
    DirectImport(const DirectImport&) = delete;
    DirectImport& operator=(const DirectImport&) = delete;

    // Marks the point to come back to and deletes the stored operations of the kind; when the item table will
    // stay small with the file's expected records, drops the indexes the run builds again at its end. False
    // on failure.
    bool begin(qint64 expectedRecords);
    // Whether stored operations of the kind were there to be replaced.
    bool replacesStored() const { return m_replacesStored; }
    // Keeps what was written, for the transaction's commit. False on failure.
    bool keep();

    // Follows the operations (ImportedOperations) and the staging table's limits, and converts the values of
    // the item (rows[0]) and, on an operation's first line, of the header (rows[1]) for binding: its step is
    // an ImportedOperations::Step. Takes the staged values.
    void look(QVariantList& staged, Looked& looked) override;
    Step take(const QVariantList& staged, const Looked& looked) override;
    bool discard() override;
    Step finish() override;
    bool needsChecksAcross() const override { return false; }

  private:
    // Where each value of a row to insert comes from.
    struct RowSource {
        QList<int> staged;  // the staged column of each value, -1 for a constant
        QVariantList constants;
        qsizetype bytes = 0;  // room to reserve for the row's texts
        // Whether every value that fits the staging table also fits its table's constraints.
        bool checkedAhead = true;

        void add(const QString& table, const QString& column, std::optional<QVariant> constant);
    };

    // Whether Rubro7Tmp would accept the values: the staging route fails on those it refuses.
    static bool fitsStaging(const QVariantList& values);
    static void fill(const RowSource& source, const QVariantList& staged, BoundValues& row);
    bool insert(Statement& statement, const BoundValues& row);
    bool takeHeader(const BoundValues& row);
    // Notes whether the header comes after the one before it in the kind's order.
    void followOrder(const BoundValues& header);
    // How two headers sort in the kind's order: negative, 0 or positive.
    int compareHeaders(const BoundValues& a, const BoundValues& b) const;
    // Writes the headers kept so far in file order and keeps no more: the end of the run sorts them in the
    // table.
    bool writeKeptHeadersAsRead();
    // The positions in a header row of the columns that order the headers; empty when a header's stored
    // value could differ from its bound one (a column's affinity converting it), so that only the database
    // can order them.
    QList<qsizetype> headerOrderPositions() const;
    // Writes the headers kept in memory in the kind's order.
    bool writeKeptHeaders();
    // Writes the run's headers again in the kind's order and deletes the ones in file order.
    bool sortHeaders();
    // The run writes every row of the kind at once: its indexes are dropped for the run and built again at
    // its end, sorted once instead of updated at every row. Taking the run back brings them back too. The
    // sort is held in memory (temporary data never goes to disk unencrypted), so a large table keeps its
    // indexes and updates them row by row instead.
    bool dropOperationIndexes(qint64 expectedRecords);
    bool buildOperationIndexes();
    bool copyInOrder(const QString& columns);

    Database& m_db;
    const ImportKindRules& m_kind;
    ApplicationKey m_key;
    Bounds m_bounds;
    ImportedOperations m_operations;
    Statement m_header;
    Statement m_item;
    RowSource m_headerSource;
    RowSource m_itemSource;
    std::optional<UncheckedWrites> m_unchecked;  // while the run writes rows it checked itself
    bool m_marked = false;
    bool m_replacesStored = false;
    qint64 m_lastStoredHeader = 0;  // the run's headers come after this rowid
    bool m_indexesDropped = false;
    // A small run's headers, written at its end, while keepingHeaders.
    std::vector<BoundValues> m_keptHeaders;
    bool m_keepingHeaders = false;
    // Where the columns of the kind's order lie in a header row; empty when only the database can order them.
    QList<qsizetype> m_headerOrder;
    // Whether every header so far came after the one before it, so that no sort is needed; the last one.
    bool m_headersInOrder = false;
    BoundValues m_lastHeader;
};
