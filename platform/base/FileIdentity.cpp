/*
 * Builds an identity from a single stat call, on an open descriptor or on a path, with one shared
 * conversion, so both ways give equal values for the same unchanged file.
 */
#include "platform/base/FileIdentity.h"

#include <sys/stat.h>

namespace platform {

namespace {
FileIdentity identityOf(const struct stat& status)
{
    // The casts give fixed-width fields whatever widths the platform's stat types have.
    return {static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino),
            static_cast<std::int64_t>(status.st_size), static_cast<std::int64_t>(status.st_mtim.tv_sec),
            static_cast<std::int64_t>(status.st_mtim.tv_nsec)};
}
} // namespace

std::optional<FileIdentity> identityOfDescriptor(int descriptor)
{
    struct stat status {};
    if (::fstat(descriptor, &status) != 0)
        return std::nullopt;
    return identityOf(status);
}

std::optional<FileIdentity> identityOfPath(const std::filesystem::path& path)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0)
        return std::nullopt;
    return identityOf(status);
}

} // namespace platform
