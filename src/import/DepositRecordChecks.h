#pragma once

#include "import/ImportApplication.h"
#include "import/RecordOutcome.h"

#include <QStringList>

class ImportLookups;

// xImportarRubro7IS's checks of one service-deposit record, in their order and words, and the values it
// stages. The fields are the ten of the deposit design, in field-number order.
namespace DepositRecordChecks {

RecordOutcome check(const QStringList& fields, ImportLookups& lookups, const ImportApplication& application);

}  // namespace DepositRecordChecks
