#include "platform/files/DataRootSetup.h"

#include "platform/base/DataRoot.h"
#include "platform/base/Errors.h"
#include "platform/base/WholeWrite.h"
#include "platform/files/HostErrors.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <optional>
#include <system_error>
#include <vector>

namespace platform {

namespace {
namespace fs = std::filesystem;

void check(const std::error_code& error)
{
    if (error)
        throwHostError(error, true);
}

std::error_code lastError() { return std::error_code(errno, std::generic_category()); }

std::optional<fs::path> homeFolder()
{
    if (const char* home = std::getenv("HOME"); home && *home == '/')
        return fs::path(home);
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir &&
        *found->pw_dir == '/')
        return fs::path(found->pw_dir);
    return std::nullopt;
}

bool isPlainFileName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

// Written beside its place and renamed, so a half-written picture never stays.
void writeFileOnce(const fs::path& target, const std::string& bytes)
{
    std::error_code error;
    if (fs::exists(fs::symlink_status(target, error)))
        return;
    // Several copies may start at once (one per monitor): each writes a file
    // of its own and links it into place, and the first one there stands.
    std::string pattern = target.string() + ".partial-XXXXXX";
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0)
        throwHostError(lastError(), true);
    const fs::path partial = pattern;
    std::error_code failure = writeWhole(fd, bytes);
    ::fchmod(fd, 0644);
    // Some file systems (network homes, quotas) refuse the blocks only when
    // they are flushed: a picture is linked in once it is on the disk.
    if (!failure && ::fsync(fd) != 0)
        failure = lastError();
    if (::close(fd) != 0 && !failure)
        failure = lastError();
    const bool linked = !failure && (::link(partial.c_str(), target.c_str()) == 0 || errno == EEXIST);
    const auto linkFailure = linked ? std::error_code() : lastError();
    fs::remove(partial, error);
    if (failure)
        throwHostError(failure, true);
    if (!linked)
        throwHostError(linkFailure ? linkFailure : std::make_error_code(std::errc::io_error), true);
}

// The links are made in a folder of their own and renamed into place, so the table appears whole or not at all.
bool placeDriveTable(const fs::path& table, const fs::path& root)
{
    std::string pattern = (root / "dosdevices.new-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throwHostError(lastError(), true);
    const fs::path building = pattern;
    std::error_code error;
    fs::create_directory_symlink("../drive_c", building / "c:", error);
    if (const auto home = homeFolder(); home && !error)
        fs::create_directory_symlink(*home, building / "h:", error);
    if (!error)
        fs::create_directory_symlink("/", building / "z:", error);
    if (!error)
        fs::rename(building, table, error);
    if (!error)
        return true;
    std::error_code ignored;
    fs::remove_all(building, ignored);
    // Another start made the table meanwhile: that one stands.
    if (fs::exists(fs::symlink_status(table, ignored)))
        return false;
    throwHostError(error, true);
}

// There while samples are still to be copied: made before the first start's
// copies, removed once the set is whole, so samples removed later stay removed.
fs::path missingSamplesMark() { return dataRoot() / "samples-missing"; }

// An empty file, so it fits where a sample does not. One that cannot be
// made is not reported: a refused sample is, and that start copies the rest.
void markSamplesMissing()
{
    const int fd = ::open(missingSamplesMark().c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd >= 0)
        ::close(fd);
}

// Copies the missing samples (files of those names are kept, whoever made them);
// the first refusal is thrown once the others are made.
void copyMissing(const std::vector<SampleFile>& samples)
{
    const fs::path windows = windowsDirectory();
    std::exception_ptr firstRefusal;
    for (const auto& sample : samples) {
        if (!isPlainFileName(sample.name))
            continue;
        try {
            writeFileOnce(windows / sample.name, sample.bytes);
        } catch (const InOutError&) {
            if (!firstRefusal)
                firstRefusal = std::current_exception();
        }
    }
    if (firstRefusal)
        std::rethrow_exception(firstRefusal);
    std::error_code ignored;
    fs::remove(missingSamplesMark(), ignored);
}
} // namespace

bool samplesMissing()
{
    std::error_code error;
    return fs::exists(fs::symlink_status(missingSamplesMark(), error));
}

void copyMissingSamples(const std::vector<SampleFile>& samples)
{
    if (!samplesMissing())
        return;
    // A Windows directory that the user took away is not made again.
    std::error_code error;
    if (!fs::is_directory(windowsDirectory(), error)) {
        fs::remove(missingSamplesMark(), error);
        return;
    }
    copyMissing(samples);
}

bool driveTableExists()
{
    std::error_code error;
    return fs::exists(fs::symlink_status(driveTableFolder(), error));
}

bool createDataRootIfMissing(const std::vector<SampleFile>& samples)
{
    if (driveTableExists())
        return false;
    const fs::path table = driveTableFolder();
    std::error_code error;
    fs::create_directories(windowsDirectory(), error);
    check(error);
    // A refused sample (a full disk, a quota) stops neither the others nor the
    // drives; it is reported afterwards and the next start copies what is missing.
    std::exception_ptr firstRefusal;
    markSamplesMissing();
    try {
        copyMissing(samples);
    } catch (const InOutError&) {
        firstRefusal = std::current_exception();
    }
    const bool made = placeDriveTable(table, dataRoot());
    if (firstRefusal)
        std::rethrow_exception(firstRefusal);
    return made;
}

} // namespace platform
