#pragma once

class QWidget;

namespace platform::wayland {

// Before a shown window hides, waits until Qt has handled its last frame: Qt 6.4 destroys that frame's callback on
// hide while its frame thread may too, which aborts libwayland ("wl_proxy_unref: Assertion `proxy->refcount > 0'
// failed"). An update request comes only once the callback is handled.
void waitForLastFrame(QWidget& window);

} // namespace platform::wayland
