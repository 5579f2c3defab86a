#pragma once

#include <filesystem>
#include <optional>

namespace platform {

// The path that a chain of symbolic links ends at (the path itself when it is
// no link; the final name need not exist), or nothing for a loop.
std::optional<std::filesystem::path> finalLinkTarget(const std::filesystem::path& path);

} // namespace platform
