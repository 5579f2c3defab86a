#pragma once

#include <filesystem>

namespace platform {

// Whether the user may change the file or folder. The permission bits decide
// for everyone, root included (root may write where any write bit is set), so
// a file marked read-only stays read-only; the system's own check (a
// read-only mount, access lists) must agree too. A folder must also be searchable.
bool userMayWrite(const std::filesystem::path& entry);

} // namespace platform
