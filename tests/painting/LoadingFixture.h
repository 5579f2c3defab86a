#pragma once

#include "platform/base/Errors.h"
#include "platform/painting/ScreenPicture.h"
#include "tests/painting/LoadPicture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace picture_testing {

// Loads picture files written to a temporary folder under one name.
class LoadingFixture : public testing::Test {
protected:
    LoadingFixture(std::string hostName, std::string shownName)
        : hostName_(std::move(hostName)), shownName_(std::move(shownName))
    {}

    platform::ScreenPicture load(const std::string& bytes, QSize screen = {640, 480})
    {
        return loadPicture(folder_.write(hostName_, bytes), shownName_, screen);
    }

    // The bytes followed by a hole up to `size`, as a sparse file.
    platform::ScreenPicture loadSparse(const std::string& bytes, std::uint64_t size, QSize screen = {640, 480})
    {
        const std::filesystem::path file = folder_.write(hostName_, bytes);
        std::filesystem::resize_file(file, size);
        return loadPicture(file, shownName_, screen);
    }

    // The message a load fails with, or "loaded".
    std::string messageOf(const std::string& bytes)
    {
        try {
            load(bytes);
        } catch (const platform::InvalidGraphic& error) {
            return error.what();
        }
        return "loaded";
    }

private:
    testing_support::TempFolder folder_;
    std::string hostName_;
    std::string shownName_;
};

} // namespace picture_testing
