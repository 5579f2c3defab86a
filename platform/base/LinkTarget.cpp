/*
 * Follows symbolic links one lstat at a time, so a dangling chain still yields its last name.
 */
#include "platform/base/LinkTarget.h"

#include "platform/base/Limits.h"

#include <sys/stat.h>
#include <system_error>

namespace platform {

std::optional<std::filesystem::path> finalLinkTarget(const std::filesystem::path& path)
{
    std::filesystem::path current = path;
    // A chain of 40 links resolves on the 41st look; a 41st link gives nothing.
    for (int followed = 0; followed <= longestLinkChain; ++followed) {
        struct stat status {};
        if (::lstat(current.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
            return current;
        std::error_code error;
        const std::filesystem::path target = std::filesystem::read_symlink(current, error);
        if (error)
            return current;
        // A relative target counts from the link's own folder: /a/b pointing to c gives /a/c.
        current = target.is_absolute() ? target : current.parent_path() / target;
    }
    return std::nullopt;
}

} // namespace platform
