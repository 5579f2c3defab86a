/*
 * Judges by the mode bits first and asks the system afterwards, so either can refuse. An entry
 * that stat cannot reach counts as not writable.
 */
#include "platform/base/WritePermission.h"

#include <algorithm>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

// The effective group is compared first because getgroups need not list it. A failed call counts
// as not a member.
bool inGroup(gid_t group)
{
    if (group == ::getegid())
        return true;
    const int count = ::getgroups(0, nullptr);
    if (count <= 0)
        return false;
    std::vector<gid_t> groups(static_cast<std::size_t>(count));
    const int filled = ::getgroups(count, groups.data());
    return filled > 0 && std::find(groups.begin(), groups.begin() + filled, group) != groups.begin() + filled;
}

bool modeBitsAllowWriting(const struct stat& status)
{
    const uid_t user = ::geteuid();
    if (user == 0)
        return (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
    // The first class that fits decides alone: with mode 0464 the owner is refused even as a
    // member of the group.
    if (status.st_uid == user)
        return (status.st_mode & S_IWUSR) != 0;
    if (inGroup(status.st_gid))
        return (status.st_mode & S_IWGRP) != 0;
    return (status.st_mode & S_IWOTH) != 0;
}

} // namespace

bool userMayWrite(const std::filesystem::path& entry)
{
    struct stat status {};
    if (::stat(entry.c_str(), &status) != 0 || !modeBitsAllowWriting(status))
        return false;
    const int wanted = S_ISDIR(status.st_mode) ? (W_OK | X_OK) : W_OK;
    return ::access(entry.c_str(), wanted) == 0;
}

} // namespace platform
