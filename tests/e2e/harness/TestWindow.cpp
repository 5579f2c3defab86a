/*
 * Puts a plain one-colour window on a display through an X connection of its own, for tests that
 * need a window to hand to a program or to lay over another. Each change is followed by XSync, so
 * it has reached the server by the time the method returns.
 */
#include "tests/e2e/harness/TestWindow.h"

#include <X11/Xlib.h>

#include <cstdio>
#include <stdexcept>

namespace e2e {

namespace {
Display* asDisplay(void* connection) { return static_cast<Display*>(connection); }
} // namespace

TestWindow::TestWindow(const std::string& display, int x, int y, int width, int height, std::uint32_t colour)
{
    connection_ = XOpenDisplay(display.c_str());
    if (!connection_)
        throw std::runtime_error("cannot open display " + display);
    Display* d = asDisplay(connection_);
    // Override-redirect: no window manager moves it, as with a daemon's window.
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    attributes.background_pixel = colour; // TrueColor 24 bits: 0xRRGGBB
    // The mask at the end names the attributes the server takes from the structure. With a border
    // of 0 the window covers exactly the given size.
    window_ =
        XCreateWindow(d, DefaultRootWindow(d), x, y, static_cast<unsigned>(width), static_cast<unsigned>(height), 0,
                      CopyFromParent, InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel, &attributes);
    XMapRaised(d, window_);
    XSync(d, False);
}

TestWindow::~TestWindow()
{
    // The window goes first, as destroying it needs the connection that is closed next.
    destroy();
    XCloseDisplay(asDisplay(connection_));
}

std::string TestWindow::hexId() const
{
    char text[32];
    // 32 characters are ample: a 64-bit id needs at most 2 + 16 digits and the closing NUL.
    std::snprintf(text, sizeof text, "0x%lx", window_);
    return text;
}

void TestWindow::resize(int width, int height)
{
    XResizeWindow(asDisplay(connection_), window_, static_cast<unsigned>(width), static_cast<unsigned>(height));
    XSync(asDisplay(connection_), False);
}

void TestWindow::raise()
{
    XRaiseWindow(asDisplay(connection_), window_);
    XSync(asDisplay(connection_), False);
}

void TestWindow::destroy()
{
    // A zero id marks a window already destroyed, so a test may call this early and the destructor
    // can call it again.
    if (!window_)
        return;
    XDestroyWindow(asDisplay(connection_), window_);
    XSync(asDisplay(connection_), False);
    window_ = 0;
}

} // namespace e2e
