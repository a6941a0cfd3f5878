#pragma once

#include "operations/IdentifierChecks.h"
#include "storage/ReferenceData.h"

#include <QString>

#include <functional>

// The identifier checks that need stored data: the host's CUIT exception lists and the reference tables of
// customs offices, destination types and voucher types. A failed read is a Failure, never a crash.
namespace IdentifierChecks {

// The host's exception lists for VerificoCuit, read from the host system database in the host folder. When
// that database is missing or cannot be read, nothing is listed and the modulus test alone decides.
CuitExceptionLookup hostCuitExceptions(const QString& hostFolder, const QString& password);
// VerificoCuit over those lists, read once: the check of an issuer's or a typed CUIT of 11 digits.
std::function<bool(const QString& cuit)> hostCuitCheck(const QString& hostFolder, const QString& password);

// Customs office of registration, three characters as the caller formats them ("073").
Outcome<bool> BuscoAduana(const ReferenceData& reference, const QString& codigo);
// Destination type of up to four characters, filled with blanks to four as the dispatch number carries it.
Outcome<bool> BuscoDestinacion(const ReferenceData& reference, const QString& codigo);
// Voucher type: whether it exists and, when it does, whether it adds (SumaResta true) or subtracts.
Outcome<ReferenceData::Voucher> BuscoComprobante(const ReferenceData& reference, const QString& codigo);

// A whole 16-character dispatch number: two-digit year, a known customs office, a known destination type, a
// registration number of six digits other than zero, and the right check character. True when it is valid.
Outcome<bool> checkDispatchNumber(const ReferenceData& reference, const QString& number16);

}  // namespace IdentifierChecks
