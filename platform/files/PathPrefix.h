#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>

namespace platform {

// How many components `prefix` has when it is `path` or a folder above it
// (component by component: /home/a does not hold /home/ab); nothing otherwise.
std::optional<std::size_t> prefixLength(const std::filesystem::path& prefix, const std::filesystem::path& path);

} // namespace platform
