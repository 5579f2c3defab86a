#pragma once

class QWidget;

namespace platform {

// Before a shown window hides, waits until Qt has handled its last frame: Qt
// 6.4's Wayland window destroys that frame's callback on hide while its frame
// thread may be destroying it too, which aborts in libwayland
// ("wl_proxy_unref: Assertion `proxy->refcount > 0' failed"). An update
// request comes only once the callback is handled. On X11 it returns at once.
void waitForLastFrame(QWidget& window);

} // namespace platform
