#pragma once

#include <filesystem>

namespace platform {

// Whether the user may change the entry. The permission bits decide for everyone, root too (root may write
// where any write bit is set), so a read-only file stays read-only; the system's check (a read-only mount,
// access lists) must agree, and a folder must be searchable.
bool userMayWrite(const std::filesystem::path& entry);

} // namespace platform
