#include "tests/e2e/harness/XServer.h"

#include "tests/e2e/harness/Leftovers.h"
#include "tests/e2e/harness/XvfbStart.h"

// Before Xlib, whose macros (None, Bool) would break it.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fcntl.h>
#include <fstream>
#include <iostream>
#include <sys/stat.h>
#include <stdexcept>
#include <thread>
#include <unistd.h>

namespace e2e {

namespace {

Display* asDisplay(void* connection) { return static_cast<Display*>(connection); }

// The process whose number an X lock file holds ("%10d\n"), 0 for none.
pid_t lockHolder(const std::string& path)
{
    std::ifstream file(path);
    long holder = 0;
    return file >> holder ? static_cast<pid_t>(holder) : 0;
}

} // namespace

XServer::FileIdentity XServer::FileIdentity::of(const std::string& path)
{
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0)
        return {path, false, 0, 0, {}};
    return {path, true, status.st_dev, status.st_ino, status.st_ctim};
}

bool XServer::FileIdentity::stillThere() const
{
    const FileIdentity now = of(path);
    return existed && now.existed && now.device == device && now.inode == inode &&
           now.changed.tv_sec == changed.tv_sec && now.changed.tv_nsec == changed.tv_nsec;
}

XServer::XServer(std::vector<ScreenSize> monitors)
{
    adoptOrphans();
    std::vector<std::string> arguments{"-nolisten", "tcp", "-ac", "-noreset"};
    for (std::size_t i = 0; i < monitors.size(); ++i) {
        arguments.insert(arguments.end(),
                         {"-screen", std::to_string(i),
                          std::to_string(monitors[i].width) + "x" + std::to_string(monitors[i].height) + "x24"});
    }
    StartedXvfb started = startXvfb(arguments);
    server_ = std::move(started.process);
    display_ = started.display;
    const std::string number = display_.substr(1);
    files_.push_back(FileIdentity::of("/tmp/.X11-unix/X" + number));
    // Xvfb makes no lock file with -displayfd; one there may be a compositor's, taken for its Xwayland,
    // or left by one that was killed: it counts only if it names this server.
    const std::string lock = "/tmp/.X" + number + "-lock";
    if (lockHolder(lock) == server_->pid())
        files_.push_back(FileIdentity::of(lock));
    connection_ = XOpenDisplay(display_.c_str());
    if (!connection_)
        throw std::runtime_error("cannot open display " + display_);
    if (const char* windowManager = std::getenv("SCREENSA_E2E_WINDOW_MANAGER"); windowManager && *windowManager)
        startWindowManager(windowManager);
}

XServer::~XServer()
{
    if (connection_)
        XCloseDisplay(asDisplay(connection_));
    windowManager_.reset();
    // On a busy machine Xvfb may let SIGTERM wait longer than any test: it is killed then, and what it
    // left is this harness's to clear.
    server_->signal(SIGTERM);
    const bool killed = !server_->waitForExit(std::chrono::seconds(10));
    if (killed) {
        std::cerr << "Xvfb " << display_ << " did not end on SIGTERM; killed in: " << processState(server_->pid())
                  << '\n';
        server_->stop(std::chrono::milliseconds(0));
    }
    server_.reset();
    expectNothingLeftBehind(killed);
}

void XServer::crash()
{
    if (connection_)
        XCloseDisplay(asDisplay(connection_));
    connection_ = nullptr;
    server_->signal(SIGKILL);
    server_->waitForExit(std::chrono::seconds(10));
    for (const auto& file : files_) {
        if (file.stillThere())
            std::filesystem::remove(file.path);
    }
}

// Everything a test started on this server has ended with it, and the server
// took its socket (and its lock file, if it made one) with it.
void XServer::expectNothingLeftBehind(bool serverKilled) const
{
    if (display_.empty())
        return;
    // Another test's server may take the number at once: only the very
    // files this one made count.
    for (const auto& file : files_) {
        if (!file.stillThere())
            continue;
        if (serverKilled)
            ::unlink(file.path.c_str());
        else
            ADD_FAILURE() << "the X server " << display_ << " left " << file.path << " behind";
    }
    // Clients of the server end when it goes; a moment for them to notice.
    for (const std::string& child : runningChildren(std::chrono::seconds(10)))
        ADD_FAILURE() << "a process outlived the X server " << display_ << ": " << child;
    killRunningChildren();
}

void XServer::startWindowManager(const std::string& program)
{
    // No session manager and no user configuration: the same window manager on every machine.
    std::vector<std::string> arguments;
    std::map<std::string, std::string> environment{{"DISPLAY", display_}};
    if (program == "openbox") {
        arguments = {"--sm-disable", "--config-file", "/etc/xdg/openbox/rc.xml"};
    } else {
        // fluxbox makes its settings in the home folder at its first start.
        windowManagerHome_.emplace();
        environment["HOME"] = windowManagerHome_->path().string();
    }
    windowManagerName_ = program;
    windowManager_ = std::make_unique<Process>(program, arguments, environment);
    if (!waitFor([this] { return windowManagerReady(); }, std::chrono::seconds(30)))
        throw std::runtime_error(program + " did not take the display");
}

// A window manager announces itself by owning WM_S<screen> (openbox manages the default screen only),
// or, as fluxbox does, by the EWMH check window on the root.
bool XServer::windowManagerReady() const
{
    Display* display = asDisplay(connection_);
    const std::string name = "WM_S" + std::to_string(DefaultScreen(display));
    if (XGetSelectionOwner(display, XInternAtom(display, name.c_str(), False)) != None)
        return true;
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    const bool announced = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                              &format, &count, &after, &data) == Success &&
                           count == 1;
    if (data)
        XFree(data);
    return announced;
}

std::map<std::string, std::string> XServer::environment() const
{
    return {{"DISPLAY", display_}, {"QT_QPA_PLATFORM", "xcb"}};
}

std::uint32_t XServer::pixel(int x, int y, int screen) const { return pixels(x, y, 1, 1, screen).front(); }

std::vector<std::uint32_t> XServer::pixels(int x, int y, int width, int height, int screen) const
{
    Display* display = asDisplay(connection_);
    XImage* image = XGetImage(display, RootWindow(display, screen), x, y, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (!image)
        throw std::runtime_error("XGetImage failed");
    std::vector<std::uint32_t> values;
    values.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column)
            values.push_back(static_cast<std::uint32_t>(XGetPixel(image, column, row)) & 0xFFFFFFu);
    XDestroyImage(image);
    return values;
}

bool XServer::waitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout) const
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    do {
        if (condition())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    } while (std::chrono::steady_clock::now() < deadline);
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
