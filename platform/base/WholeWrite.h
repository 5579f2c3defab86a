#pragma once

#include <string_view>
#include <system_error>

namespace platform {

// Writes all the bytes (an interrupted write goes on), or returns why not. A write past RLIMIT_FSIZE (as a quota
// sets it) fails with EFBIG like a full disk instead of ending the program with SIGXFSZ.
std::error_code writeWhole(int fd, std::string_view bytes);

} // namespace platform
