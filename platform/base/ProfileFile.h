#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// One key of one section of a private-profile file on disk (the text rules are
// in ProfileText.h). Every call reads the file afresh; nothing is cached.
namespace platform {

// How many characters a read returns at most.
inline constexpr std::size_t ProfileValueLimit = 255;

// The key's value as UTF-8 (code page 1250 when the stored bytes are not valid
// UTF-8), at most 255 characters; the default when the file, the section or
// the key is missing, or the file cannot be read.
std::string readProfileString(const std::filesystem::path& file, std::string_view section, std::string_view key,
                              std::string_view defaultValue);

// Sets the key to the value and replaces the file atomically (a temporary file
// in the same folder, flushed to disk, renamed over it; mode kept, a symbolic
// link written through), creating the file when it is missing. Throws
// WriteError with the file's bare name when the write cannot be made (a
// read-only file, a missing or read-only folder, a full disk, a value that
// would not read back): the file is then as it was and no temporary file is left.
void writeProfileString(const std::filesystem::path& file, std::string_view section, std::string_view key,
                        std::string_view value);

} // namespace platform
