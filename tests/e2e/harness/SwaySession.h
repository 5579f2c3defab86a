#pragma once

#include "tests/e2e/harness/CompositorTools.h"
#include "tests/e2e/harness/Process.h"
#include "tests/support/TempFolder.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

// A window's area in the layout, without its decorations.
struct WindowArea {
    int x;
    int y;
    int width;
    int height;

    bool operator==(const WindowArea&) const = default;
};

// One output of the compositor: its mode in pixels and its scale.
struct OutputSpec {
    int width;
    int height;
    int scale = 1;
};

// A private headless sway (software rendering, no input devices) with its own runtime folder, for one
// test; as "nobody" under root, which sway refuses. Outputs HEADLESS-1, HEADLESS-2, … left to right.
// It ends with the object, and so does everything started in it; it leaves nothing behind.
class SwaySession {
public:
    explicit SwaySession(std::vector<OutputSpec> outputs = {{640, 480}});
    ~SwaySession();
    SwaySession(const SwaySession&) = delete;
    SwaySession& operator=(const SwaySession&) = delete;

    // WAYLAND_DISPLAY and the runtime folder, for the programs run in it
    // (no DISPLAY: there is no X server).
    std::map<std::string, std::string> environment() const;
    static std::string outputName(int index) { return "HEADLESS-" + std::to_string(index + 1); }

    // sway killed (SIGKILL), as when it crashes under its clients; the
    // sockets it leaves are cleared away.
    void crash();

    // One more output right of the others, while the session runs.
    void addOutput(const OutputSpec& output);
    // swaymsg with the arguments; its answer, and throws when it fails.
    std::string swaymsg(const std::vector<std::string>& arguments) const;
    // grim's picture of one output, with the pointer drawn in if asked.
    enum class Pointer { Left, Drawn };
    OutputImage screenshot(int output, Pointer pointer = Pointer::Left) const;
    // wtype with the arguments (keys on a virtual keyboard).
    void wtype(const std::vector<std::string>& arguments) const;
    // The pointer moved by the distance (the seat's relative move).
    void movePointer(int dx, int dy) const;
    // The pointer put at a point of the layout.
    void placePointer(int x, int y) const;
    // Left clicks at a point of the layout.
    void click(int x, int y, int clicks = 1) const;
    // The shown window with the title, if there is one (and only if it has the focus, when asked).
    std::optional<WindowArea> window(const std::string& title, bool focused = false) const;
    // Its area once sway has placed it for good: focused, and the same on two looks in a row (a dialog is mapped,
    // then floated and centred). Nothing when that does not come within 20 s.
    std::optional<WindowArea> placedWindow(const std::string& title) const;

    // Waits until the condition holds (checked every 50 ms).
    static bool waitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout);

private:
    void placeOutput(int index, const OutputSpec& output);
    int runQuietly(const std::vector<std::string>& command, const std::string& outputFile = {}) const;

    testing_support::TempFolder folder_;
    std::unique_ptr<Process> sway_;
    // A headless sway has no input devices: these give the seat a pointer and a keyboard.
    std::unique_ptr<Process> pointerDevice_;
    std::unique_ptr<Process> keyboardDevice_;
    std::string socket_;
    int outputs_ = 0;
    int right_ = 0; // the right edge of the outputs, in the layout's units
};

} // namespace e2e
