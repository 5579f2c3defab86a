#pragma once

#include <cstdint>
#include <string>

namespace testing_support {

// What a process has read in all, by the kernel's count: "self" or a pid.
// An ended process's count still reads while it is a zombie.
std::uint64_t bytesReadBy(const std::string& process);

} // namespace testing_support
