#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace host_testing {

// A Wayland compositor in the test's own process, on a thread of its own,
// for the saver's back-end to connect to: wl_compositor 4, wl_shm 1,
// xdg_wm_base 1 (a toplevel is sized to the output at its first commit),
// one output (version 3, 640 x 480) and a seat (version 4) with a pointer
// and a keyboard. It keeps the name of every request it receives, and
// answers none of them but by the rules above.
class FakeCompositor {
public:
    FakeCompositor();
    ~FakeCompositor();
    FakeCompositor(const FakeCompositor&) = delete;
    FakeCompositor& operator=(const FakeCompositor&) = delete;

    // The next wl_display_connect(nullptr) of this process connects here
    // (libwayland's WAYLAND_SOCKET).
    void acceptNextClient();
    // The requests received so far, as "interface.request".
    std::vector<std::string> requests() const;
    bool received(const std::string& request) const;
    std::size_t count(const std::string& request) const;
    // One more output, announced to the clients.
    void addOutput();
    // The first output unplugged.
    void removeFirstOutput();
    // The last output unplugged.
    void removeLastOutput();
    // The seats left without a pointer and a keyboard.
    void takeAwayPointerAndKeyboard();
    // Every client's connection closed, as when the compositor goes.
    void endConnections();
    // A protocol error posted to every client (on its seat).
    void raiseProtocolError();

private:
    void removeOutput(bool last);

    struct State;
    std::unique_ptr<State> state_;
};

} // namespace host_testing
