#pragma once

#include "tests/support/TempFolder.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace e2e {

// The home and data root of one run: settings file and pictures made before the program starts; the
// program makes its drive table itself.
class SaverHome {
public:
    SaverHome();

    std::filesystem::path driveC() const;
    // "[Setup]" lines of the settings file, written as given.
    void settings(const std::vector<std::string>& lines);
    std::string settingsFile() const;
    // Any file below drive C, its folders made.
    std::filesystem::path file(const std::filesystem::path& relative, std::string_view bytes);
    // A 24-bit bitmap below drive C in one colour (0xRRGGBB).
    void picture(const std::filesystem::path& relative, int width, int height, std::uint32_t colour);
    // An 8-bit RLE bitmap of 2^30 end-of-line codes, each checked, so its load takes many seconds;
    // the 2 GiB file is a hole of a few KiB on disk. Returns the file's path.
    std::filesystem::path slowPicture(const std::filesystem::path& relative);

    // The variables that put the program's home and data here.
    std::map<std::string, std::string> homeEnvironment() const;
    // A display's variables with the home's over them.
    std::map<std::string, std::string> environmentOver(std::map<std::string, std::string> display) const;

private:
    testing_support::TempFolder home_;
};

} // namespace e2e
