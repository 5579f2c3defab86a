/*
 * Builds the temporary drives for each test and hands out a system made from their table. The
 * constructor remembers the host's current folder and then moves into drive C:, so a system made
 * later starts there; the destructor moves back. The small file helpers read and write whole files
 * as raw bytes.
 */
#include "tests/files/DriveFixture.h"

#include <fstream>
#include <iterator>

namespace files_test {

DriveFixture::DriveFixture() : previousFolder_(std::filesystem::current_path())
{
    makeFolder(driveC() / "WINDOWS");
    makeFolder(driveD());
    makeFolder(table());
    // Needs the table's folder to exist already. The target is relative to that folder, not to the
    // current one.
    link("c:", "../drive_c");
    link("d:", driveD());
    link("e:", data_.root() / "no_medium");
    // Start inside the table's world, on C:\.
    std::filesystem::current_path(driveC());
}

DriveFixture::~DriveFixture()
{
    // This body runs before the members are destroyed, so the host has left the temporary folder
    // by the time it is removed. The error code keeps a failure from throwing out of a destructor.
    std::error_code ignored;
    std::filesystem::current_path(previousFolder_, ignored);
}

void DriveFixture::makeFolder(const std::filesystem::path& path) const { std::filesystem::create_directories(path); }

void DriveFixture::makeFile(const std::filesystem::path& path, const std::string& bytes) const
{
    std::filesystem::create_directories(path.parent_path());
    writeFile(path, bytes);
}

void DriveFixture::link(const std::string& drive, const std::filesystem::path& target) const
{
    std::filesystem::create_directory_symlink(target, table() / drive);
}

platform::DosFileSystem& DriveFixture::system()
{
    if (!system_)
        restartSystem();
    return *system_;
}

platform::DosFileSystem& DriveFixture::restartSystem()
{
    system_ = std::make_unique<platform::DosFileSystem>(platform::DriveTable(table()));
    return *system_;
}

std::string readFile(const std::filesystem::path& path)
{
    // A file that can't be opened reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

} // namespace files_test
