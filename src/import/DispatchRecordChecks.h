#pragma once

#include "import/ImportApplication.h"
#include "import/RecordOutcome.h"

#include <QStringList>

class ImportLookups;

// xImportarRubro7DI's checks of one dispatch record, in their order and words, and the values it stages. The
// fields are the fourteen of the dispatch design, in field-number order.
namespace DispatchRecordChecks {

RecordOutcome check(const QStringList& fields, ImportLookups& lookups, const ImportApplication& application);

}  // namespace DispatchRecordChecks
