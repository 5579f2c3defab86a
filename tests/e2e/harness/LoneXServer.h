#pragma once

#include "tests/e2e/harness/XvfbStart.h"
#include "tests/support/TempFolder.h"

#include <cstdint>
#include <optional>
#include <string>

namespace e2e {

// An X server as an xinit session has it: no window manager, and a reset when its last client goes.
// The screen is read from Xvfb's frame buffer file (-fbdir), so that the test is never a client itself.
class LoneXServer {
public:
    LoneXServer();

    const std::string& display() const { return server_.display; }
    // A pixel of the screen as 0xRRGGBB; nothing while the file cannot be read.
    std::optional<std::uint32_t> pixel(int x, int y) const;

private:
    testing_support::TempFolder frameBuffer_;
    StartedXvfb server_;
};

} // namespace e2e
