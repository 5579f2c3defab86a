#pragma once

class QWidget;

namespace platform {

// Waits, before a shown window is hidden, until Qt has handled the frame it
// showed last. Qt's Wayland window (Qt 6.4) destroys the frame callback of
// its last frame on hide, while its frame thread may be destroying the same
// callback as it handles it: the double destroy aborts in libwayland
// ("wl_proxy_unref: Assertion `proxy->refcount > 0' failed"). An update
// request is delivered only once that callback has been handled; the window
// may go then, unless it painted a frame meanwhile. Elsewhere (X11) it
// returns at once.
void waitForLastFrame(QWidget& window);

} // namespace platform
