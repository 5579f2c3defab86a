#pragma once

#include "platform/files/DosFileSystem.h"
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

namespace files_test {

// A data root of the test's own with a drive table: c: -> ../drive_c (with
// WINDOWS in it), d: -> a folder "disk_d", e: -> a folder that is not there.
// The host's current folder is put back afterwards, since entering a folder
// moves it.
class DriveFixture : public ::testing::Test {
protected:
    DriveFixture();
    ~DriveFixture() override;

    std::filesystem::path driveC() const { return data_.root() / "drive_c"; }
    std::filesystem::path driveD() const { return data_.root() / "disk_d"; }
    std::filesystem::path table() const { return data_.root() / "dosdevices"; }

    void makeFolder(const std::filesystem::path& path) const;
    void makeFile(const std::filesystem::path& path, const std::string& bytes = "x") const;
    void link(const std::string& drive, const std::filesystem::path& target) const;
    // The test's system, made at the first call, its current folder taken
    // from the host's then.
    platform::DosFileSystem& system();
    // A new system in place of the old one (whose users must be gone).
    platform::DosFileSystem& restartSystem();

private:
    testing_support::TempDataRoot data_;
    std::filesystem::path previousFolder_;
    std::unique_ptr<platform::DosFileSystem> system_;
};

std::string readFile(const std::filesystem::path& path);
void writeFile(const std::filesystem::path& path, const std::string& bytes);

// The message of the error that `action` raises, or "" when it raises none.
template <typename Action> std::string errorOf(Action&& action)
{
    try {
        action();
    } catch (const std::exception& error) {
        return error.what();
    }
    return "";
}

} // namespace files_test
