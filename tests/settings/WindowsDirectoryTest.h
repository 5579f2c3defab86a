#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/base/DataRoot.h"
#include "tests/support/TempFolder.h"

namespace settings_test {

// A data root of the test's own, with its Windows directory made, and the
// settings file's bytes there.
class WindowsDirectoryTest : public testing::Test {
protected:
    WindowsDirectoryTest() { std::filesystem::create_directories(platform::windowsDirectory()); }

    void store(const std::string& bytes) const { write("VAZOVOZ.INI", bytes); }
    void write(const std::string& name, const std::string& bytes) const
    {
        testing_support::writeFile(platform::windowsDirectory() / name, bytes);
    }
    std::string stored() const { return testing_support::readFile(platform::windowsDirectory() / "VAZOVOZ.INI"); }

    testing_support::TempDataRoot dataRoot_;
};

} // namespace settings_test
