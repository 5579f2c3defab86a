/*
 * Searches the window trees of all screens of a display for a viewable window with exactly the
 * given title. windowShown() opens a connection and swaps the error handler for the length of the
 * walk, and shownBelow() goes down from each root window, asking titleOf() for every viewable
 * window it meets until one matches.
 */
#include "tests/e2e/harness/ShownWindows.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <memory>
#include <optional>

namespace e2e {

namespace {

struct DisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
};

// The window's _NET_WM_NAME, else its WM_NAME, as bytes.
std::optional<std::string> titleOf(Display* display, Window window)
{
    for (const char* property : {"_NET_WM_NAME", "WM_NAME"}) {
        Atom type = None;
        int format = 0;
        unsigned long length = 0;
        unsigned long remaining = 0;
        unsigned char* data = nullptr;
        const Atom name = XInternAtom(display, property, False);
        if (XGetWindowProperty(display, window, name, 0, 1024, False, AnyPropertyType, &type, &format, &length,
                               &remaining, &data) != Success)
            continue;
        std::optional<std::string> title;
        // Only byte-wide data can be read as text; a property in another format counts as absent
        // and the next name is tried.
        if (data && format == 8)
            title = std::string(reinterpret_cast<const char*>(data), length);
        if (data)
            XFree(data);
        if (title)
            return title;
    }
    return std::nullopt;
}

// Windows come and go while the tree is walked; one that went is skipped
// instead of ending the test through Xlib's default handler.
int ignoreError(Display*, XErrorEvent*) { return 0; }

bool shownBelow(Display* display, Window parent, const std::string& title)
{
    Window root = None;
    Window parentOfParent = None;
    Window* children = nullptr;
    unsigned int count = 0;
    // A window that vanished since its parent was listed fails here and simply holds no match.
    if (!XQueryTree(display, parent, &root, &parentOfParent, &children, &count))
        return false;
    bool found = false;
    for (unsigned int i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes;
        // IsViewable requires all ancestors to be mapped too, so nothing below a window that fails
        // this test can be viewable and the whole branch is skipped.
        if (!XGetWindowAttributes(display, children[i], &attributes) || attributes.map_state != IsViewable)
            continue;
        // A window without a title never equals the text, as an empty optional differs from any
        // string. Going on below it finds windows inside a window manager's frame.
        found = titleOf(display, children[i]) == title || shownBelow(display, children[i], title);
    }
    if (children)
        XFree(children);
    return found;
}

} // namespace

bool windowShown(const std::string& displayName, const std::string& title)
{
    const std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(displayName.c_str()));
    if (!display)
        return false;
    // The handler belongs to the whole process and not to this connection, so the earlier one must
    // be put back.
    const auto previousHandler = XSetErrorHandler(ignoreError);
    bool shown = false;
    for (int screen = 0; screen < ScreenCount(display.get()) && !shown; ++screen)
        shown = shownBelow(display.get(), RootWindow(display.get(), screen), title);
    // Collects errors still on their way before the earlier handler returns, which could end the
    // test over them.
    XSync(display.get(), False);
    XSetErrorHandler(previousHandler);
    return shown;
}

} // namespace e2e
