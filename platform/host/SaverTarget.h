#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// Where a saver run draws. Screen-saver daemons hand the saver a window of
// theirs, by the environment (XScreenSaver: "--root" with XSCREENSAVER_WINDOW)
// or by an argument; "-root" alone means the root window; everything else is
// the program's own full-screen window.
struct SaverTarget {
    enum class Kind { FullScreen, Window, RootWindow };
    Kind kind = Kind::FullScreen;
    std::uint32_t window = 0; // the X window id, for Kind::Window

    bool operator==(const SaverTarget&) const = default;
};

// A daemon's window argument that does not name a window.
class SaverTargetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An X window id written as hex ("0x1a00007") or decimal ("27262983");
// nothing for any other text, for 0 and for values beyond 32 bits.
std::optional<std::uint32_t> parseWindowId(std::string_view text);

// Decides by the first argument only, like the run mode: "--root" / "-root"
// (with the daemon's window from xscreensaverWindow, the value of
// XSCREENSAVER_WINDOW, or the root window when that is unset or empty),
// "--window-id ID" / "-window-id ID" (also with "="). Throws SaverTargetError
// for an id that is missing or no window id.
SaverTarget selectSaverTarget(const std::vector<std::string>& arguments, const char* xscreensaverWindow);
