#pragma once

#include <thread>

class QWidget;

namespace platform {

// A window's first paint faults in its fresh backing store page by page, the dearest part of it. Started as
// the window shows, this faults it in on its own thread from the end while the paint goes from the start;
// the contents are not touched. Joined by its owner.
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
