#include "platform/base/ProfileFile.h"

#include "platform/base/AtomicReplace.h"
#include "platform/base/Errors.h"
#include "platform/base/FileFolder.h"
#include "platform/base/Limits.h"
#include "platform/base/LinkTarget.h"
#include "platform/base/ProfileText.h"
#include "platform/base/StoredFile.h"
#include "platform/base/TextCodec.h"
#include "platform/base/Utf8.h"
#include "platform/base/WritePermission.h"

namespace platform {

namespace {

// Where the saves of the file go: the end of its links, in a folder the user may change.
std::filesystem::path writableTarget(const std::filesystem::path& file, std::string_view errorName)
{
    const std::optional<std::filesystem::path> target = finalLinkTarget(file);
    if (!target || !userMayWrite(folderOf(*target)))
        throw WriteError(errorName);
    return *target;
}

} // namespace

std::string readProfileString(const std::filesystem::path& file, std::string_view section, std::string_view key,
                              std::string_view defaultValue)
{
    const StoredFile stored = readStoredFile(file, largestProfileFileBytes);
    if (stored.status == StoredFile::Status::Missing || stored.status == StoredFile::Status::Unreadable)
        return std::string(defaultValue);
    const std::optional<std::string_view> value = findProfileValue(stored.bytes, section, key);
    if (!value)
        return std::string(defaultValue);
    return std::string(firstCharacters(utf8FromStoredText(*value), profileValueLimit));
}

void writeProfileString(const std::filesystem::path& file, std::string_view section, std::string_view key,
                        std::string_view value)
{
    ProfileSave(file).write(section, key, value);
}

ProfileSave::ProfileSave(const std::filesystem::path& file)
    : errorName_(file.filename().string()), target_(writableTarget(file, errorName_)), lock_(target_, errorName_)
{
    // Every replacement is made under the lock, so what is found now was left by a killed save.
    removeLeftoverTemporaries(target_);
}

void ProfileSave::write(std::string_view section, std::string_view key, std::string_view value)
{
    if (!isStorableProfileEntry(section, key, value))
        throw WriteError(errorName_);

    // The other lines must survive, so a file that cannot be read whole cannot be written.
    const StoredFile stored = readStoredFile(target_, largestProfileFileBytes);
    std::optional<FileOwnership> keep;
    switch (stored.status) {
    case StoredFile::Status::Read:
        // A rename would replace a read-only file without a word, so ask first.
        if (!userMayWrite(target_))
            throw WriteError(errorName_);
        keep = stored.ownership;
        break;
    case StoredFile::Status::Missing: break;
    case StoredFile::Status::Unreadable:
    case StoredFile::Status::TooLarge: throw WriteError(errorName_);
    }
    replaceFileAtomically(target_, withProfileValue(stored.bytes, section, key, value), keep, errorName_);
}

} // namespace platform
