#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "platform/base/StoredFile.h"

namespace platform {

// Puts the bytes in place of the file (which need not exist) so it is at every moment the old file or the new: a
// temporary beside it, written, flushed and renamed over it, keeping owner and mode. Throws WriteError(errorName)
// when a step fails, the file as it was and no temporary left; one killed half-way leaves its hidden temporary
// for removeLeftoverTemporaries.
void replaceFileAtomically(const std::filesystem::path& file, std::string_view bytes,
                           const std::optional<FileOwnership>& keep, std::string_view errorName);

// Removes what killed replacements of the file left. Call it only where none can
// be under way, as under a lock that every replacement of it is made under.
void removeLeftoverTemporaries(const std::filesystem::path& file);

} // namespace platform
