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

// The key's value as UTF-8 (code page 1250 when the stored bytes are not valid UTF-8), at most 255 characters; the
// default when the file, the section or the key is missing, or the file cannot be read.
std::string readProfileString(const std::filesystem::path& file, std::string_view section, std::string_view key,
                              std::string_view defaultValue);

// Sets the key, replacing or creating the file atomically (a link is written through). Throws WriteError with the
// bare name, the file as it was, when the write fails (read-only file or folder, missing folder, full disk, a value
// that would not read back). Never while this process holds a ProfileSave of it.
void writeProfileString(const std::filesystem::path& file, std::string_view section, std::string_view key,
                        std::string_view value);

// A save of several keys of one file: it holds the file's WriterLock throughout, so no other save in any
// process runs beside it and two saves' keys never mix. Making it waits for a running save and removes
// killed saves' temporaries. Readers never wait for it.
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
