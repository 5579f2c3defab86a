#pragma once

#include <system_error>

// The old system's error codes for what the host reports, so failures read as
// they did ("I/O error 5" for a refused access).
namespace platform {

inline constexpr int noMediumErrorCode = 21;

// 2 file not found, 3 path not found, 5 access denied, 21 drive not ready, 101 disk write error (a full disk,
// anything else while writing), 100 disk read error (anything else).
int systemErrorCode(std::error_code error, bool writing);

// Throws InOutError with the code of a host failure.
[[noreturn]] void throwHostError(std::error_code error, bool writing);

} // namespace platform
