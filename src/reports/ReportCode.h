#pragma once

#include "platform/Outcome.h"

#include <QString>

// The report engine's result codes: 0 (and 20000) mean success, every other code has a fixed message.
namespace ReportCode {
inline constexpr int Success = 0;
inline constexpr int SuccessToo = 20000;
inline constexpr int MissingTemplate = 20504;
inline constexpr int WrongFile = 20507;
inline constexpr int InvalidSortField = 20509;
inline constexpr int UnknownFormula = 20510;
inline constexpr int FormulaText = 20515;
inline constexpr int CannotOpenTemplate = 20525;
inline constexpr int PrintToFileFailed = 20530;
inline constexpr int WrongPassword = 20531;
inline constexpr int CannotOpenDatabase = 20533;
inline constexpr int MissingTable = 20537;
// The user stopped the run: no message, the user knows.
inline constexpr int Cancelled = 20545;
inline constexpr int Internal = 20999;

// The user's text for a code; empty for success and for codes without a message.
QString message(int code);

// A report failure carries its code as the failure's number. The outcome of a code: success for both success
// codes, else the failure of `origin` with `detail`, the text for logs and the batch tool.
Outcome<> outcome(int code, const QString& origin, const QString& detail);
}  // namespace ReportCode
