#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "platform/base/StoredFile.h"

namespace platform {

// Puts the bytes in place of the file (which need not exist) so that at every
// moment the file is either the old one or the new one: a temporary file in
// the same folder, written, flushed to disk, then renamed over the file. The
// new file gets the old one's owner and mode, or the usual mode of a new file.
// Throws WriteError(errorName) when any step fails; the file is then as it was
// and the temporary file is gone. A replacement killed half-way leaves its
// temporary file (hidden, as large as the file) for removeLeftoverTemporaries.
void replaceFileAtomically(const std::filesystem::path& file, std::string_view bytes,
                           const std::optional<FileOwnership>& keep, std::string_view errorName);

// Removes the temporary files that replacements of the file left when they
// were killed. Call it only where no replacement of the file can be under way,
// as under a lock that every replacement of it is made under.
void removeLeftoverTemporaries(const std::filesystem::path& file);

} // namespace platform
