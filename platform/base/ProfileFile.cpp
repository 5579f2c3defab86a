#include "platform/base/ProfileFile.h"

#include "platform/base/AtomicReplace.h"
#include "platform/base/Errors.h"
#include "platform/base/LinkTarget.h"
#include "platform/base/ProfileText.h"
#include "platform/base/StoredFile.h"
#include "platform/base/TextCodec.h"
#include "platform/base/WritePermission.h"

namespace platform {

namespace {

// Far beyond any settings file; it keeps a link to an endless device or a
// runaway file from filling memory.
constexpr std::size_t ProfileFileLimit = std::size_t{64} << 20;

std::filesystem::path folderOf(const std::filesystem::path& file)
{
    return file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path();
}

} // namespace

std::string readProfileString(const std::filesystem::path& file, std::string_view section, std::string_view key,
                              std::string_view defaultValue)
{
    const StoredFile stored = readStoredFile(file, ProfileFileLimit);
    if (stored.status == StoredFile::Status::Missing || stored.status == StoredFile::Status::Unreadable)
        return std::string(defaultValue);
    const std::optional<std::string_view> value = findProfileValue(stored.bytes, section, key);
    if (!value)
        return std::string(defaultValue);
    return std::string(firstCharacters(utf8FromStoredText(*value), ProfileValueLimit));
}

void writeProfileString(const std::filesystem::path& file, std::string_view section, std::string_view key,
                        std::string_view value)
{
    const std::string errorName = file.filename().string();
    if (!isStorableProfileEntry(section, key, value))
        throw WriteError(errorName);
    const std::optional<std::filesystem::path> target = finalLinkTarget(file);
    if (!target)
        throw WriteError(errorName);

    // The other lines must survive, so a file that cannot be read whole cannot be written.
    const StoredFile stored = readStoredFile(*target, ProfileFileLimit);
    std::optional<FileOwnership> keep;
    switch (stored.status) {
    case StoredFile::Status::Read:
        // A rename would replace a read-only file without a word, so ask first.
        if (!userMayWrite(*target))
            throw WriteError(errorName);
        keep = stored.ownership;
        break;
    case StoredFile::Status::Missing:
        break;
    case StoredFile::Status::Unreadable:
    case StoredFile::Status::TooLarge:
        throw WriteError(errorName);
    }
    if (!userMayWrite(folderOf(*target)))
        throw WriteError(errorName);

    replaceFileAtomically(*target, withProfileValue(stored.bytes, section, key, value), keep, errorName);
}

} // namespace platform
