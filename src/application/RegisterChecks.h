#pragma once

#include "application/Register.h"
#include "platform/Outcome.h"

#include <QDate>
#include <QString>

#include <optional>

// The register's accept checks, in their fixed order: the first that fails is the refusal.
namespace RegisterChecks {

// The filing date of the entry as yyyymmdd; "00000000" when it is empty or not a date.
QString filingDate(const RegisterEntry& entry);

// The first failing check, or nothing when the entry may be stored. `today` gives the current date and year.
std::optional<Refusal> firstFailure(const RegisterEntry& entry, const QDate& today);

// Whether the refusal is one whose field is emptied before its message shows (a filing date after today).
bool emptiesField(const Refusal& refusal);

// The numeric value of a digits-only text ("0", "00" and "0000" are all 0); -1 for any other text.
qint64 valueOf(const QString& number);

}  // namespace RegisterChecks
