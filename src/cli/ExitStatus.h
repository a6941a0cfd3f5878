#pragma once

// The exit statuses of the batch tool.
namespace ExitStatus {
inline constexpr int Done = 0;
inline constexpr int Refused = 1;  // a rule of the program refused the request
inline constexpr int Usage = 2;    // wrong usage
inline constexpr int Failure = 3;  // a storage or file failure
}  // namespace ExitStatus
