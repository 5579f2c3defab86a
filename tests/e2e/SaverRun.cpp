/*
 * Prepares a private home with a settings file and pictures, then runs the program against it on
 * its own X server. Files go below driveC(), which lies in the folder that start() passes as
 * XDG_DATA_HOME, so that the program finds them there. The process is the last member and is
 * therefore destroyed first, while its display and home still exist.
 */
#include "tests/e2e/SaverRun.h"

#include "platform/picture/writer/BmpWriter.h"
#include "tests/support/Bitmaps.h"

#include <fstream>

namespace e2e {

SaverRun::SaverRun(std::vector<ScreenSize> monitors) : x_(std::make_unique<XServer>(std::move(monitors)))
{
    std::filesystem::create_directories(driveC() / "WINDOWS");
}

std::filesystem::path SaverRun::driveC() const { return home_.path() / "data" / "screensa" / "drive_c"; }

void SaverRun::settings(const std::vector<std::string>& lines)
{
    std::string text = "[Setup]\r\n";
    for (const auto& line : lines)
        text += line + "\r\n";
    home_.write(driveC() / "WINDOWS" / "VAZOVOZ.INI", text);
}

std::string SaverRun::settingsFile() const { return home_.read(driveC() / "WINDOWS" / "VAZOVOZ.INI"); }

void SaverRun::picture(const std::filesystem::path& relative, int width, int height, std::uint32_t colour)
{
    home_.write(driveC() / relative, testing_support::solidBmp(width, height, colour));
}

void SaverRun::slowPicture(const std::filesystem::path& relative)
{
    constexpr int rows = 1 << 30;
    platform::BmpLayout layout;
    layout.width = 64;
    layout.height = rows;
    layout.bitsPerPixel = 8;
    layout.compression = platform::BmpCompression::Rle8;
    layout.palette = {0x000000, 0x0000C0};
    const auto file = home_.write(driveC() / relative, platform::encodeBmpAroundPixelData(layout, {}));
    // The added bytes read as zeros, and the pair 00 00 ends a line in RLE8, so each row takes two
    // bytes. The cast matters: 2 * 2^30 is 2^31, one more than a 32-bit int holds.
    std::filesystem::resize_file(file, platform::bmpPixelDataOffset(layout) + 2 * static_cast<std::uintmax_t>(rows));
}

Process& SaverRun::start(const std::vector<std::string>& arguments,
                         const std::map<std::string, std::string>& environment)
{
    auto merged = x_->environment();
    merged["HOME"] = home_.path().string();
    merged["XDG_DATA_HOME"] = (home_.path() / "data").string();
    merged["XDG_CONFIG_HOME"] = (home_.path() / "config").string();
    // The caller's variables come last and so can replace those of the display and the home.
    for (const auto& [name, value] : environment)
        merged[name] = value;
    process_ = std::make_unique<Process>(SCREENSA_EXECUTABLE, arguments, merged);
    return *process_;
}

bool SaverRun::waitForPixel(int x, int y, std::uint32_t colour, std::chrono::milliseconds timeout)
{
    return x_->waitFor([&] { return x_->pixel(x, y) == colour; }, timeout);
}

} // namespace e2e
