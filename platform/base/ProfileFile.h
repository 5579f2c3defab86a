#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/base/WriterLock.h"

// One key of one section of a private-profile file on disk (the text rules are
// in ProfileText.h). Every call reads the file afresh; nothing is cached.
namespace platform {

// How many characters a read returns at most.
inline constexpr std::size_t profileValueLimit = 255;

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
// It is a save of one key (ProfileSave), so it must not be made while this
// process holds a ProfileSave of the same file.
void writeProfileString(const std::filesystem::path& file, std::string_view section, std::string_view key,
                        std::string_view value);

// A save of several keys of one file that no other save of it, in this process
// or another, runs beside: from its making to its end it holds the file's
// writer lock (WriterLock.h), so the keys of two saves are never mixed. Making
// it waits for a running save to end and removes the temporary files of saves
// that were killed. Readers never wait for it.
class ProfileSave {
public:
    // Throws WriteError with the file's bare name when no save can be made
    // (a link loop, a missing or read-only folder).
    explicit ProfileSave(const std::filesystem::path& file);

    // As writeProfileString, within this save.
    void write(std::string_view section, std::string_view key, std::string_view value);

private:
    std::string errorName_;
    std::filesystem::path target_; // the file its links end at
    WriterLock lock_;
};

} // namespace platform
