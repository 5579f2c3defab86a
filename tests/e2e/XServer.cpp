/*
 * Starts a private Xvfb, connects to it and lets tests read pixels, wait for conditions and send
 * input through xdotool. Xvfb picks a free display number itself and reports it through a pipe;
 * the connection, the window manager and the environment for clients all depend on that number.
 * The constructor returns only when the display answers and, if one is asked for, the window
 * manager has taken it.
 */
#include "tests/e2e/XServer.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <stdexcept>
#include <thread>
#include <unistd.h>

namespace e2e {

namespace {

Display* asDisplay(void* connection) { return static_cast<Display*>(connection); }

// Reads the display number that Xvfb writes to -displayfd once it is ready.
std::string readDisplayNumber(int fd)
{
    std::string number;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd waiting{fd, POLLIN, 0};
        // Nothing to read or an interrupted poll is retried until the deadline; end of file or a
        // read error further down gives up at once.
        if (::poll(&waiting, 1, 100) <= 0)
            continue;
        char buffer[16];
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got <= 0)
            break;
        // The number may come in pieces, so only the newline ends it: "1" and then "07\n" give
        // "107".
        number.append(buffer, static_cast<std::size_t>(got));
        if (number.find('\n') != std::string::npos)
            return number.substr(0, number.find('\n'));
    }
    throw std::runtime_error("Xvfb did not start");
}

} // namespace

XServer::XServer(std::vector<ScreenSize> monitors)
{
    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        throw std::runtime_error("pipe failed");
    std::vector<std::string> arguments{"-displayfd", std::to_string(pipeFds[1]), "-nolisten", "tcp", "-ac", "-noreset"};
    // Each size becomes an X screen of its own, 24 bits deep: a first entry of 640 x 480 gives
    // "-screen 0 640x480x24".
    for (std::size_t i = 0; i < monitors.size(); ++i) {
        arguments.insert(arguments.end(), {"-screen", std::to_string(i),
                                           std::to_string(monitors[i].width) + "x" + std::to_string(monitors[i].height) + "x24"});
    }
    server_ = std::make_unique<Process>("Xvfb", arguments);
    ::close(pipeFds[1]);
    // This process's write end has to be closed by now: if Xvfb dies early, the read then meets
    // end of file instead of waiting out the 30 seconds.
    const std::string number = readDisplayNumber(pipeFds[0]);
    ::close(pipeFds[0]);
    display_ = ":" + number;
    connection_ = XOpenDisplay(display_.c_str());
    if (!connection_)
        throw std::runtime_error("cannot open display " + display_);
    // An empty variable counts as unset.
    if (const char* windowManager = std::getenv("SCREENSA_E2E_WINDOW_MANAGER"); windowManager && *windowManager)
        startWindowManager(windowManager);
}

XServer::~XServer()
{
    // The window manager goes while the display still exists: server_ is a member and is destroyed
    // only after this body.
    windowManager_.reset();
    if (connection_)
        XCloseDisplay(asDisplay(connection_));
}

void XServer::startWindowManager(const std::string& program)
{
    // No session manager and no user configuration: the same window manager on every machine.
    std::vector<std::string> arguments;
    if (program == "openbox")
        arguments = {"--sm-disable", "--config-file", "/etc/xdg/openbox/rc.xml"};
    windowManager_ = std::make_unique<Process>(program, arguments, std::map<std::string, std::string>{{"DISPLAY", display_}});
    if (!waitFor([this] { return windowManagerReady(); }, std::chrono::seconds(30)))
        throw std::runtime_error(program + " did not take the display");
}

// A window manager announces itself by owning the WM_S<screen> selection
// (openbox manages the display's default screen only).
bool XServer::windowManagerReady() const
{
    Display* display = asDisplay(connection_);
    const std::string name = "WM_S" + std::to_string(DefaultScreen(display));
    // With False the atom is made if nobody has used the name yet, so the question is valid before
    // the window manager runs and the answer is None.
    return XGetSelectionOwner(display, XInternAtom(display, name.c_str(), False)) != None;
}

std::map<std::string, std::string> XServer::environment() const
{
    return {{"DISPLAY", display_}, {"QT_QPA_PLATFORM", "xcb"}};
}

std::uint32_t XServer::pixel(int x, int y, int screen) const
{
    Display* display = asDisplay(connection_);
    // An image of the root window includes the visible windows on it, so this reads what the
    // screen shows. The point must lie on the screen, or X answers with a BadMatch error.
    XImage* image = XGetImage(display, RootWindow(display, screen), x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image)
        throw std::runtime_error("XGetImage failed");
    // The mask drops the unused top byte so that the value compares equal to a plain 0xRRGGBB.
    const auto value = static_cast<std::uint32_t>(XGetPixel(image, 0, 0)) & 0xFFFFFFu;
    XDestroyImage(image);
    return value;
}

bool XServer::waitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout) const
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    do {
        if (condition())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    } while (std::chrono::steady_clock::now() < deadline);
    // One last look, as the condition may have come true during the final sleep.
    return condition();
}

void XServer::xdotool(const std::vector<std::string>& arguments) const
{
    std::vector<std::string> command{"xdotool"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    if (run(command, {{"DISPLAY", display_}}) != 0)
        throw std::runtime_error("xdotool failed");
}

} // namespace e2e
