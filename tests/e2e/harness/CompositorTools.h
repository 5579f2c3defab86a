#pragma once

#include "tests/e2e/harness/Process.h"

#include <pwd.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace e2e {

// A screenshot of one output in its own pixels.
struct OutputImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels; // 0xRRGGBB, row by row
    std::uint32_t pixel(int x, int y) const { return pixels.at(static_cast<std::size_t>(y * width + x)); }
};

// What the private Wayland compositors of the tests share: they run as
// "nobody" under root (sway refuses root), in folders handed over to it.

// The user a compositor runs as: nobody under root, else the caller (nullptr).
const passwd* compositorUser();
// The folder made private and handed over to the user.
void makePrivateFolder(const std::filesystem::path& folder, const passwd* user);
// The command, run as the user.
std::vector<std::string> asUser(std::vector<std::string> command, const passwd* user);
// Whether a compositor shares the machine's X display numbers.
enum class XDisplays { Shared, OfItsOwn };
// A wlroots compositor on the headless back-end with software rendering and
// no input devices, run as the user, with its runtime and home folders below
// root (made by makePrivateFolder).
std::unique_ptr<Process> startHeadlessCompositor(const std::vector<std::string>& command,
                                                 const std::filesystem::path& root, const passwd* user,
                                                 XDisplays displays = XDisplays::Shared);
// The command in network and mount namespaces of its own with its own /tmp below root (under root;
// else as it is), so the X display numbers wlroots tries for Xwayland are free whatever the machine holds.
std::vector<std::string> withXDisplaysOfItsOwn(std::vector<std::string> command, const std::filesystem::path& root);
// The name of the Wayland socket in the runtime folder, empty while there is none.
std::string waylandSocketIn(const std::filesystem::path& runtime);
// The name of the socket a starting compositor makes in the runtime folder,
// once it is there; throws "<compositor> did not come up" after 30 s.
std::string waitForWaylandSocket(const std::filesystem::path& runtime, const std::string& compositor);
// The text quoted for /bin/sh.
std::string shellQuoted(const std::string& text);
// A binary PPM (P6, 8 bits a sample) as grim writes it.
OutputImage readPpm(const std::string& bytes);

} // namespace e2e
