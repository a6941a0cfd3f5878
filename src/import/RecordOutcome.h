#pragma once

#include "import/StagedRecord.h"

#include <QStringList>

// The result of checking one record: its findings in the order of the checks, and the values to stage when
// there are none.
struct RecordOutcome {
    QStringList findings;
    StagedRecord staged;

    bool passed() const { return findings.isEmpty(); }
};
