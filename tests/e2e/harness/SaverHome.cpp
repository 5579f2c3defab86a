/*
 * Builds a temporary home folder for the saver, with a drive C inside its data folder, and the
 * environment that points a program to it. Tests put settings and pictures on that drive first and
 * then start the program with the environment.
 */
#include "tests/e2e/harness/SaverHome.h"

#include "tools/writer/BmpWriter.h"
#include "tests/support/Bitmaps.h"

namespace e2e {

SaverHome::SaverHome() { std::filesystem::create_directories(driveC() / "WINDOWS"); }

std::filesystem::path SaverHome::driveC() const { return home_.path() / "data" / "screensa" / "drive_c"; }

void SaverHome::settings(const std::vector<std::string>& lines)
{
    std::string text = "[Setup]\r\n";
    for (const auto& line : lines)
        text += line + "\r\n";
    home_.write(driveC() / "WINDOWS" / "VAZOVOZ.INI", text);
}

std::string SaverHome::settingsFile() const { return home_.read(driveC() / "WINDOWS" / "VAZOVOZ.INI"); }

std::filesystem::path SaverHome::file(const std::filesystem::path& relative, std::string_view bytes)
{
    return home_.write(driveC() / relative, std::string(bytes));
}

void SaverHome::picture(const std::filesystem::path& relative, int width, int height, std::uint32_t colour)
{
    home_.write(driveC() / relative, testing_support::solidBmp(width, height, colour));
}

std::filesystem::path SaverHome::slowPicture(const std::filesystem::path& relative)
{
    // 2^30 rows of run-length data make a decoder work long on a small-looking picture.
    constexpr int rows = 1 << 30;
    platform::BmpLayout layout;
    layout.width = 64;
    layout.height = rows;
    layout.bitsPerPixel = 8;
    layout.compression = platform::BmpCompression::Rle8;
    layout.palette = {0x000000, 0x0000C0};
    const auto file = home_.write(driveC() / relative, platform::encodeBmpAroundPixelData(layout, {}));
    // The file is lengthened with zeros, two bytes a row, and in RLE8 a pair of zeros ends a row.
    // The cast is needed because 2 * 2^30 is 2^31, one more than a 32-bit int holds.
    std::filesystem::resize_file(file, platform::bmpPixelDataOffset(layout) + 2 * static_cast<std::uintmax_t>(rows));
    return file;
}

std::map<std::string, std::string> SaverHome::homeEnvironment() const
{
    return {{"HOME", home_.path().string()},
            {"XDG_DATA_HOME", (home_.path() / "data").string()},
            {"XDG_CONFIG_HOME", (home_.path() / "config").string()}};
}

std::map<std::string, std::string> SaverHome::environmentOver(std::map<std::string, std::string> display) const
{
    // The home's variables win over any of the same name passed in.
    for (auto& [name, value] : homeEnvironment())
        display[name] = std::move(value);
    return display;
}

} // namespace e2e
