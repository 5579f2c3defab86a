#pragma once

#include <thread>

class QWidget;

namespace platform {

// The first paint of a window writes every byte of its backing store, memory
// that is fresh then: for a full-screen window some two thousand pages, each
// faulted in one by one while the first picture waits, the dearest single
// part of its first paint. Started as the window is shown, this has the
// system fill that memory in on a thread of its own, from the end towards the
// start, while the GUI thread gets on with the first paint from the start; the
// contents are not touched. Ends with its owner.
class BackingStorePrefault {
public:
    BackingStorePrefault() = default;
    ~BackingStorePrefault();
    BackingStorePrefault(const BackingStorePrefault&) = delete;
    BackingStorePrefault& operator=(const BackingStorePrefault&) = delete;

    // The window must be shown (it has its backing store) and have its size.
    void start(QWidget& window);

private:
    void finish();

    std::thread filling_;
};

} // namespace platform
