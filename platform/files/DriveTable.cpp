/*
 * Reads drive letters from a folder of links, keeping only the folder's path and caching nothing.
 * Finding a target looks at the link itself, while asking for a root also demands that the folder
 * behind it exists. A drive without its medium therefore still has a letter and a target but no
 * root.
 */
#include "platform/files/DriveTable.h"

#include "platform/base/DataRoot.h"
#include "platform/base/Errors.h"
#include "platform/files/HostErrors.h"

#include <system_error>

namespace platform {

namespace {
char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }
char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

std::filesystem::path withoutTrailingSeparator(std::filesystem::path path)
{
    path = path.lexically_normal();
    // "/home/u/" becomes "/home/u", while "/" has no relative part and stays whole.
    if (!path.has_filename() && path.has_relative_path())
        path = path.parent_path();
    return path;
}
} // namespace

DriveTable::DriveTable(std::filesystem::path folder) : folder_(std::move(folder)) {}

DriveTable DriveTable::ofDataRoot() { return DriveTable(driveTableFolder()); }

std::optional<std::filesystem::path> DriveTable::target(char letter) const
{
    letter = lower(letter);
    if (letter < 'a' || letter > 'z')
        return std::nullopt;
    // The table's own links are lower case; a link a user made in upper case counts too.
    for (const char spelling : {letter, upper(letter)}) {
        const auto link = folder_ / std::string{spelling, ':'};
        std::error_code error;
        // Looks at the link without following it, so a dangling link still counts as a drive.
        const auto status = std::filesystem::symlink_status(link, error);
        if (error || !std::filesystem::exists(status))
            continue;
        // A real folder named "c:" serves as the drive's root itself.
        if (!std::filesystem::is_symlink(status))
            return withoutTrailingSeparator(std::filesystem::absolute(link, error));
        std::filesystem::path pointsAt = std::filesystem::read_symlink(link, error);
        if (error)
            continue;
        // A relative link counts from the table's folder, not the program's current one:
        // "../drive_c" names the table's sibling.
        if (pointsAt.is_relative())
            pointsAt = folder_ / pointsAt;
        return withoutTrailingSeparator(std::filesystem::absolute(pointsAt, error));
    }
    return std::nullopt;
}

std::filesystem::path DriveTable::root(char letter) const
{
    const auto pointsAt = target(letter);
    if (!pointsAt)
        throw PathError::invalidDrive();
    std::error_code error;
    // A dangling link, a link loop or a target that is no folder: no medium.
    if (!std::filesystem::is_directory(*pointsAt, error))
        throw InOutError(noMediumErrorCode);
    return *pointsAt;
}

std::vector<char> DriveTable::letters() const
{
    std::vector<char> result;
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        if (target(letter))
            result.push_back(letter);
    }
    return result;
}

} // namespace platform
