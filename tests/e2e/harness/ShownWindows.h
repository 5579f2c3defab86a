#pragma once

#include <string>

namespace e2e {

// Whether a window with this title is mapped and viewable, framed or not and whatever lies above it (a
// box that opened under the saver's window still counts).
bool windowShown(const std::string& display, const std::string& title);

} // namespace e2e
