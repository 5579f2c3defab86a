#pragma once

#include "tests/e2e/Process.h"
#include "tests/e2e/XServer.h"
#include "tests/support/TempFolder.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace e2e {

// One run of the real program under a private X server, with a home and a
// data root of its own. The settings file and the pictures are made before
// the program starts; the program makes its drive table itself.
class SaverRun {
public:
    explicit SaverRun(std::vector<ScreenSize> monitors = {{640, 480}});

    XServer& x() { return *x_; }
    std::filesystem::path driveC() const;
    // "[Setup]" lines of the settings file, written as given.
    void settings(const std::vector<std::string>& lines);
    std::string settingsFile() const;
    // A 24-bit bitmap below drive C in one colour (0xRRGGBB).
    void picture(const std::filesystem::path& relative, int width, int height, std::uint32_t colour);
    // An 8-bit RLE bitmap whose stream is 2^30 end-of-line codes: every code
    // is checked whatever the screen shows, so its load takes many seconds.
    // The 2 GiB file is a hole of a few KiB on disk.
    void slowPicture(const std::filesystem::path& relative);

    Process& start(const std::vector<std::string>& arguments,
                   const std::map<std::string, std::string>& environment = {});
    Process& process() { return *process_; }

    // Waits until the pixel shows the colour; false after the time.
    bool waitForPixel(int x, int y, std::uint32_t colour, std::chrono::milliseconds timeout = std::chrono::seconds(20));

private:
    testing_support::TempFolder home_;
    std::unique_ptr<XServer> x_;
    std::unique_ptr<Process> process_;
};

} // namespace e2e
