#pragma once

#include "import/ImportApplication.h"
#include "import/RecordOutcome.h"

#include <QStringList>

class ImportLookups;

// xImportarRubro7's checks of one voucher record, in their order and words, and the values it stages. The
// fields are the sixteen of the voucher design, in field-number order.
namespace VoucherRecordChecks {

RecordOutcome check(const QStringList& fields, ImportLookups& lookups, const ImportApplication& application);

}  // namespace VoucherRecordChecks
