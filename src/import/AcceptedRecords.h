#pragma once

#include <QVariantList>

// Where a run puts the records that pass their checks while no finding has been made: the staging table,
// or the operation tables directly.
class AcceptedRecords {
  public:
    enum class Step {
        Taken,
        Unusual,  // the direct route cannot take it: the run goes through the staging table instead
        Failed,
    };

    virtual ~AcceptedRecords() = default;

    // The part of taking a record that needs no database, run on the reading thread ahead of take(), in file
    // order, for every record that passed its checks; its answer comes back to take(). Until the reading
    // thread has ended, only that thread calls it.
    virtual int look(const QVariantList& staged) { return 0; }
    // The staged values of one record that passed its checks (StagedRecord::values), and what look() said of
    // them.
    virtual Step take(const QVariantList& staged, int looked) = 0;
    // At the first finding: the records taken so far are no longer wanted. False on failure.
    virtual bool discard() = 0;
    // After the last record, while no finding was made.
    virtual Step finish() = 0;
    // Whether the staged records still have to be checked against each other.
    virtual bool needsChecksAcross() const = 0;
};
