#pragma once

#include <cstdint>
#include <string>

namespace e2e {

// A plain X window of the test's own, as a screen-saver daemon or a preview
// would hand one to the saver: at a place, of a size, in one colour.
class TestWindow {
public:
    TestWindow(const std::string& display, int x, int y, int width, int height, std::uint32_t colour);
    ~TestWindow();
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;

    unsigned long id() const { return window_; }
    std::string hexId() const;
    void resize(int width, int height);
    // Puts it above every other window again.
    void raise();
    void destroy();

private:
    void* connection_ = nullptr; // Display*
    unsigned long window_ = 0;
};

} // namespace e2e
