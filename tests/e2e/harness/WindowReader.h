#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace e2e {

// Reads what the program and the window manager put on the program's windows (properties, map state,
// place, pixels), over a connection of its own.
class WindowReader {
public:
    explicit WindowReader(const std::string& display);
    ~WindowReader();
    WindowReader(const WindowReader&) = delete;
    WindowReader& operator=(const WindowReader&) = delete;

    struct Area {
        int x;
        int y;
        int width;
        int height;
    };

    // The viewable client window with this caption, anywhere in the tree (a
    // window manager's frames included); 0 when there is none.
    unsigned long find(const std::string& caption) const;

    // A property's 32-bit items; empty when the window does not have it.
    std::vector<unsigned long> cardinals(unsigned long window, const std::string& property) const;
    // A property of atoms, by name.
    std::vector<std::string> atoms(unsigned long window, const std::string& property) const;
    unsigned long transientFor(unsigned long window) const;
    bool viewable(unsigned long window) const;

    // Where the window's client area is on the screen.
    Area area(unsigned long window) const;
    // The screen's pixels over an area, as 0xRRGGBB, row by row.
    std::vector<std::uint32_t> pixels(const Area& area) const;

    // Asks the window manager to minimise the window, as a panel or a
    // window's menu does (WM_CHANGE_STATE to the root window).
    void minimise(unsigned long window) const;

    // Whether a click at this point of the window's client area lands on the
    // window: it, or a window inside it, is the one on top there.
    bool onTopAt(unsigned long window, int x, int y) const;

    struct MappingSeen {
        bool unmapped = false;
        bool mappedBack = false; // mapped again after being unmapped
    };
    // Records from now on when the window is unmapped and mapped, from the X
    // server's events: a spell off the screen shorter than the time between
    // two looks is not missed.
    void watchMapping(unsigned long window);
    MappingSeen mappingSeen(unsigned long window);

private:
    std::string caption(unsigned long window) const;
    unsigned long findBelow(unsigned long parent, const std::string& caption) const;

    std::map<unsigned long, MappingSeen> watched_;
    void* connection_ = nullptr;      // Display*
    void* previousHandler_ = nullptr; // XErrorHandler, Xlib's error handler is one per process
};

} // namespace e2e
