#pragma once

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
}  // namespace ReportCode

// What a report run gave: a code and, for logs and the batch tool, a detail naming what failed.
struct ReportResult {
    int code = ReportCode::Success;
    QString detail;

    bool succeeded() const { return code == ReportCode::Success || code == ReportCode::SuccessToo; }
    QString message() const { return ReportCode::message(code); }

    static ReportResult failure(int code, const QString& detail) { return {code, detail}; }
};
