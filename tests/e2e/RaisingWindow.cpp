/*
 * Keeps a window of one colour at the top of an X display by raising it again and again from a
 * thread of its own. The window is mapped before that thread starts, and the destructor joins the
 * thread before it destroys the window and closes the connection.
 */
#include "tests/e2e/RaisingWindow.h"

#include <X11/Xlib.h>

#include <stdexcept>

namespace e2e {

RaisingWindow::RaisingWindow(const std::string& display, int x, int y, int width, int height, std::uint32_t colour,
                             std::chrono::milliseconds period)
{
    Display* d = XOpenDisplay(display.c_str());
    if (!d)
        throw std::runtime_error("cannot open display " + display);
    connection_ = d;
    XSetWindowAttributes attributes{};
    // Window managers leave such a window alone, so it keeps the place and size asked for.
    attributes.override_redirect = True;
    attributes.background_pixel = colour; // TrueColor 24 bits: 0xRRGGBB
    window_ =
        XCreateWindow(d, DefaultRootWindow(d), x, y, static_cast<unsigned>(width), static_cast<unsigned>(height), 0,
                      CopyFromParent, InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel, &attributes);
    XMapRaised(d, window_);
    XSync(d, False);
    // The connection is used by this thread alone from here on.
    raiser_ = std::thread([this, d, period] {
        while (raising_) {
            XRaiseWindow(d, window_);
            XSync(d, False);
            std::this_thread::sleep_for(period);
        }
    });
}

RaisingWindow::~RaisingWindow()
{
    stop();
    Display* d = static_cast<Display*>(connection_);
    XDestroyWindow(d, window_);
    XCloseDisplay(d);
}

void RaisingWindow::stop()
{
    // The thread sees the flag after its sleep at the latest, so the join can take about one
    // period. A second call finds nothing to join, which lets the destructor call this again.
    raising_ = false;
    if (raiser_.joinable())
        raiser_.join();
}

} // namespace e2e
