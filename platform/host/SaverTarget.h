#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// Where a saver run draws. Daemons hand the saver a window of theirs, by the environment (XScreenSaver:
// "--root" with XSCREENSAVER_WINDOW) or an argument; "-root" alone means the root window; anything else
// is the program's own full-screen window.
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

// By the first argument only, like the run mode: "--root"/"-root" (in xscreensaverWindow, XSCREENSAVER_WINDOW's
// value, or the root window when unset or empty), "--window-id ID"/"-window-id ID" (or with "="). Throws
// SaverTargetError for a missing id or no window id.
SaverTarget selectSaverTarget(const std::vector<std::string>& arguments, const char* xscreensaverWindow);
