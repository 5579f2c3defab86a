/*
 * Looks windows up and reads their state over one X connection, open for the object's lifetime.
 * find() walks the tree through findBelow() and gives the ids that the other methods take. The
 * object also swaps Xlib's process-wide error handler, so several readers must end in reverse
 * order of their making. Events serve the mapping record alone: watchMapping() has to come before
 * the change that mappingSeen() is to report.
 */
#include "tests/e2e/harness/WindowReader.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <stdexcept>

namespace e2e {

namespace {

Display* asDisplay(void* connection) { return static_cast<Display*>(connection); }

// Windows come and go while the tree is walked (a box answered, a list's popup): a request about one
// just gone fails, and it counts as not there, instead of Xlib ending the test.
int ignoreError(Display*, XErrorEvent*) { return 0; }

// One property as raw items of its format; an empty list when missing.
struct Property {
    // Format 32 fills items and format 8 fills bytes; a missing property leaves both empty.
    Atom type = None;
    int format = 0;
    std::vector<unsigned long> items;
    std::string bytes;
};

Property readProperty(Display* display, Window window, const std::string& name)
{
    Property result;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const Atom atom = XInternAtom(display, name.c_str(), False);
    // The length counts 32-bit units: at most 1024 items or 4096 bytes come back, and the rest is
    // cut off.
    if (XGetWindowProperty(display, window, atom, 0, 1024, False, AnyPropertyType, &result.type, &result.format, &count,
                           &after, &data) != Success)
        return result;
    if (data && result.format == 32) {
        // Xlib hands 32-bit items over as longs.
        const auto* longs = reinterpret_cast<const unsigned long*>(data);
        result.items.assign(longs, longs + count);
    } else if (data && result.format == 8) {
        result.bytes.assign(reinterpret_cast<const char*>(data), count);
    }
    if (data)
        XFree(data);
    return result;
}

} // namespace

WindowReader::WindowReader(const std::string& display) : connection_(XOpenDisplay(display.c_str()))
{
    if (!connection_)
        throw std::runtime_error("cannot open display " + display);
    // Only after the connection stands, since a constructor that throws has no destructor run to
    // put the old handler back.
    previousHandler_ = reinterpret_cast<void*>(XSetErrorHandler(ignoreError));
}

WindowReader::~WindowReader()
{
    XSetErrorHandler(reinterpret_cast<XErrorHandler>(previousHandler_));
    XCloseDisplay(asDisplay(connection_));
}

std::string WindowReader::caption(unsigned long window) const
{
    Display* display = asDisplay(connection_);
    const Property utf8 = readProperty(display, window, "_NET_WM_NAME");
    if (!utf8.bytes.empty())
        return utf8.bytes;
    return readProperty(display, window, "WM_NAME").bytes;
}

unsigned long WindowReader::findBelow(unsigned long parent, const std::string& wanted) const
{
    Display* display = asDisplay(connection_);
    Window root = 0;
    Window up = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, parent, &root, &up, &children, &count))
        return 0;
    unsigned long found = 0;
    // Depth first, ending at the first match. A window that matches but is not viewable is still
    // searched below, and siblings come bottom to top, so of two with the same caption the lower
    // one is found.
    for (unsigned int i = 0; i < count && !found; ++i) {
        if (viewable(children[i]) && caption(children[i]) == wanted)
            found = children[i];
        else
            found = findBelow(children[i], wanted);
    }
    if (children)
        XFree(children);
    return found;
}

unsigned long WindowReader::find(const std::string& wanted) const
{
    Display* display = asDisplay(connection_);
    return findBelow(DefaultRootWindow(display), wanted);
}

std::vector<unsigned long> WindowReader::cardinals(unsigned long window, const std::string& property) const
{
    return readProperty(asDisplay(connection_), window, property).items;
}

std::vector<std::string> WindowReader::atoms(unsigned long window, const std::string& property) const
{
    Display* display = asDisplay(connection_);
    std::vector<std::string> names;
    for (const unsigned long atom : readProperty(display, window, property).items) {
        char* name = XGetAtomName(display, atom);
        // An atom without a name keeps its place as an empty string, so positions match those of
        // the items.
        names.emplace_back(name ? name : "");
        if (name)
            XFree(name);
    }
    return names;
}

unsigned long WindowReader::transientFor(unsigned long window) const
{
    Window owner = 0;
    if (!XGetTransientForHint(asDisplay(connection_), window, &owner))
        return 0;
    return owner;
}

bool WindowReader::viewable(unsigned long window) const
{
    XWindowAttributes attributes;
    // IsViewable needs every ancestor mapped too, so a window inside an unmapped frame does not
    // count.
    return XGetWindowAttributes(asDisplay(connection_), window, &attributes) && attributes.map_state == IsViewable;
}

WindowReader::Area WindowReader::area(unsigned long window) const
{
    Display* display = asDisplay(connection_);
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes))
        throw std::runtime_error("no such window");
    int x = 0;
    int y = 0;
    Window child = 0;
    // The attributes' own x and y are relative to the parent, perhaps a frame: a client at 1, 20
    // in a borderless frame at 100, 50 is at 101, 70 on the screen.
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
    return {x, y, attributes.width, attributes.height};
}

std::vector<std::uint32_t> WindowReader::pixels(const Area& area) const
{
    Display* display = asDisplay(connection_);
    // Read from the root, so whatever covers the area is in the result. An area reaching off the
    // screen fails the request and throws below.
    XImage* image =
        XGetImage(display, DefaultRootWindow(display), area.x, area.y, static_cast<unsigned int>(area.width),
                  static_cast<unsigned int>(area.height), AllPlanes, ZPixmap);
    if (!image)
        throw std::runtime_error("XGetImage failed");
    std::vector<std::uint32_t> result;
    result.reserve(static_cast<std::size_t>(area.width) * static_cast<std::size_t>(area.height));
    for (int y = 0; y < area.height; ++y) {
        for (int x = 0; x < area.width; ++x)
            result.push_back(static_cast<std::uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFFu);
    }
    XDestroyImage(image);
    return result;
}

void WindowReader::minimise(unsigned long window) const
{
    Display* display = asDisplay(connection_);
    XIconifyWindow(display, window, DefaultScreen(display));
    // This waits for the server to take the request, not for the window manager to act on it.
    XSync(display, False);
}

bool WindowReader::onTopAt(unsigned long window, int x, int y) const
{
    Display* display = asDisplay(connection_);
    const Window root = DefaultRootWindow(display);
    int rootX = 0;
    int rootY = 0;
    Window child = 0;
    if (!XTranslateCoordinates(display, window, root, x, y, &rootX, &rootY, &child))
        return false;
    // Down from the root through the mapped window on top at each level.
    Window current = root;
    // Each pass takes the child holding the point. With a frame around the window, the first pass
    // steps into the frame and the second meets the window; under a covering dialog the walk ends
    // at None.
    for (;;) {
        int innerX = 0;
        int innerY = 0;
        if (!XTranslateCoordinates(display, root, current, rootX, rootY, &innerX, &innerY, &child))
            return false;
        if (child == None)
            return false;
        if (child == window)
            return true;
        current = child;
    }
}

void WindowReader::watchMapping(unsigned long window)
{
    Display* display = asDisplay(connection_);
    watched_[window] = {};
    XSelectInput(display, window, StructureNotifyMask);
    // The selection is in force at the server on return, so an unmapping right afterwards is
    // recorded.
    XSync(display, False);
}

WindowReader::MappingSeen WindowReader::mappingSeen(unsigned long window)
{
    Display* display = asDisplay(connection_);
    // Takes in what has arrived without blocking, for all watched windows, so asking about one
    // keeps the others' records.
    while (XPending(display)) {
        XEvent event;
        XNextEvent(display, &event);
        const auto found = watched_.find(event.xany.window);
        if (found == watched_.end())
            continue;
        // A first mapping alone sets nothing; an unmapping and then a mapping set both flags.
        if (event.type == UnmapNotify)
            found->second.unmapped = true;
        else if (event.type == MapNotify && found->second.unmapped)
            found->second.mappedBack = true;
    }
    const auto found = watched_.find(window);
    return found == watched_.end() ? MappingSeen{} : found->second;
}

} // namespace e2e
