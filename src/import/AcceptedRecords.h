#pragma once

#include "storage/Statement.h"

#include <QVariantList>

#include <vector>

// Where a run puts the records that pass their checks while no finding has been made: the staging table,
// or the operation tables directly.
class AcceptedRecords {
  public:
    enum class Step {
        Taken,
        Unusual,  // the direct route cannot take it: the run goes through the staging table instead
        Failed,
    };

    // What look() made ready for take().
    struct Looked {
        int step = 0;                   // the route's own answer
        std::vector<BoundValues> rows;  // the values of the statements take() runs
    };

    virtual ~AcceptedRecords() = default;

    // The part of taking a record that needs no database, run on the reading thread ahead of take(), in file
    // order, for every record that passed its checks. It may take the staged values when take() does not
    // need them. Until the reading thread has ended, only that thread calls it.
    virtual void look(QVariantList& staged, Looked& looked) {}
    // The staged values of one record that passed its checks (StagedRecord::values), and what look() made
    // of them.
    virtual Step take(const QVariantList& staged, const Looked& looked) = 0;
    // At the first finding: the records taken so far are no longer wanted. False on failure.
    virtual bool discard() = 0;
    // After the last record, while no finding was made.
    virtual Step finish() = 0;
    // Whether the staged records still have to be checked against each other.
    virtual bool needsChecksAcross() const = 0;
};
