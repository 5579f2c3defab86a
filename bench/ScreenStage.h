#pragma once

// What the benchmarks that run real programs share: a process of their own,
// Xvfb at 1920 x 1080 (or any other size), a watcher of the screen's centre
// pixel, and the stage that starts a program and times it from exec to its
// picture on the screen.
#include "platform/files/DataRootSetup.h"
#include "tests/support/TempFolder.h"

#include <benchmark/benchmark.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <memory>
#include <poll.h>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace screen_bench {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr int screenWidth = 1920;
constexpr int screenHeight = 1080;
constexpr std::uint32_t pictureColour = 0x2E8B57;

struct ScreenSize {
    int width = screenWidth;
    int height = screenHeight;

    std::string name() const { return std::to_string(width) + "x" + std::to_string(height); }
    auto operator<=>(const ScreenSize&) const = default;
};
constexpr ScreenSize fullHd{1920, 1080};
constexpr ScreenSize ultraHd{3840, 2160};

// A process of our own, ended by SIGTERM (SIGKILL if it lingers) when the
// object goes.
class Child {
public:
    explicit Child(const std::vector<std::string>& command, bool quiet = true)
    {
        std::vector<char*> argv;
        for (const std::string& word : command)
            argv.push_back(const_cast<char*>(word.c_str()));
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        if (quiet) {
            posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
            posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        }
        const int failed = posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (failed)
            throw std::runtime_error("cannot start " + command.front());
    }
    ~Child()
    {
        if (ended_)
            return;
        kill(pid_, SIGTERM);
        const auto deadline = Clock::now() + 3s;
        while (waitpid(pid_, nullptr, WNOHANG) == 0) {
            if (Clock::now() > deadline) {
                kill(pid_, SIGKILL);
                waitpid(pid_, nullptr, 0);
                return;
            }
            std::this_thread::sleep_for(1ms);
        }
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    pid_t pid() const { return pid_; }

    // Whether the process has ended (by itself: it failed, or had nothing to show).
    bool ended()
    {
        if (!ended_ && waitpid(pid_, nullptr, WNOHANG) == pid_)
            ended_ = true;
        return ended_;
    }

    // Nanoseconds on a processor, all threads alive now together.
    double processorNanoseconds() const
    {
        double total = 0;
        // The first number in a thread's schedstat is its time on a processor. A thread that ends
        // between the listing and the open adds nothing.
        for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid_) + "/task")) {
            std::ifstream stat(task.path() / "schedstat");
            double running = 0;
            if (stat >> running)
                total += running;
        }
        return total;
    }

    // The resident memory now, in MB.
    double residentMegabytes() const { return statusMegabytes("VmRSS:"); }
    // The most it has been resident so far, in MB.
    double peakMegabytes() const { return statusMegabytes("VmHWM:"); }

private:
    double statusMegabytes(const std::string& field) const
    {
        std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
        std::string word;
        // Reads word by word up to the label; the next word is the size in kB, so 204800 gives
        // 200. Without the label the result is 0.
        while (status >> word) {
            if (word == field) {
                double kilobytes = 0;
                status >> kilobytes;
                return kilobytes / 1024;
            }
        }
        return 0;
    }

    pid_t pid_ = 0;
    bool ended_ = false;
};

// Xvfb on a display it picks itself.
class XServer {
public:
    explicit XServer(ScreenSize size = {})
    {
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0)
            throw std::runtime_error("pipe");
        server_ = std::make_unique<Child>(std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(pipeEnds[1]),
                                                                   "-screen", "0", size.name() + "x24", "-nolisten",
                                                                   "tcp", "-br", "-noreset"});
        close(pipeEnds[1]);
        std::string number;
        char c = 0;
        while (read(pipeEnds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(pipeEnds[0]);
        if (number.empty())
            throw std::runtime_error("Xvfb did not start");
        display_ = ":" + number;
    }
    const std::string& display() const { return display_; }

private:
    std::unique_ptr<Child> server_;
    std::string display_;
};

// A client that watches the screen: windows being mapped, and the pixel at
// the centre of the screen.
class ScreenWatch {
public:
    ScreenWatch(const std::string& display, ScreenSize size)
        : connection_(xcb_connect(display.c_str(), nullptr)), size_(size)
    {
        if (xcb_connection_has_error(connection_))
            throw std::runtime_error("cannot open " + display);
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(connection_);
    }
    ~ScreenWatch() { xcb_disconnect(connection_); }
    ScreenWatch(const ScreenWatch&) = delete;
    ScreenWatch& operator=(const ScreenWatch&) = delete;

    void forgetEvents()
    {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_))
            free(event);
    }

    std::uint32_t centrePixel()
    {
        auto* reply = xcb_get_image_reply(connection_,
                                          xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, root_,
                                                        static_cast<std::int16_t>(size_.width / 2),
                                                        static_cast<std::int16_t>(size_.height / 2), 1, 1, ~0u),
                                          nullptr);
        std::uint32_t pixel = 0;
        if (reply && xcb_get_image_data_length(reply) >= 4)
            std::memcpy(&pixel, xcb_get_image_data(reply), 4);
        free(reply);
        return pixel & 0xFFFFFF;
    }

    // Waits for a window to be mapped, then for the centre pixel to have the
    // colour (each channel within `tolerance`, for lossy pictures); the
    // moment it has it. Gives up early when the watched program ends.
    Clock::time_point waitForPicture(std::uint32_t colour, Clock::time_point deadline, int tolerance = 0,
                                     Child* shower = nullptr)
    {
        waitForMap(deadline, shower);
        return waitForColour(colour, deadline, 200us, tolerance, shower);
    }

    Clock::time_point waitForColour(std::uint32_t colour, Clock::time_point deadline,
                                    std::chrono::microseconds step = 200us, int tolerance = 0, Child* shower = nullptr)
    {
        while (!near(centrePixel(), colour, tolerance)) {
            if (Clock::now() > deadline)
                throw std::runtime_error("the picture did not show");
            if (shower && shower->ended())
                throw std::runtime_error("the program ended without showing the picture");
            std::this_thread::sleep_for(step);
        }
        return Clock::now();
    }

    // Returns after 5 seconds even if the colour is still there, without an error.
    void waitUntilNot(std::uint32_t colour, int tolerance = 0)
    {
        const auto deadline = Clock::now() + 5s;
        while (near(centrePixel(), colour, tolerance) && Clock::now() < deadline)
            std::this_thread::sleep_for(1ms);
    }

private:
    // Compares the channels from the low byte up. Against 0x2E8B57, the pixel 0x2F8A57 is off by
    // 0, -1 and 1, so a tolerance of 1 accepts it and 0 does not.
    static bool near(std::uint32_t pixel, std::uint32_t colour, int tolerance)
    {
        for (int shift = 0; shift < 24; shift += 8) {
            const int difference =
                static_cast<int>((pixel >> shift) & 0xFF) - static_cast<int>((colour >> shift) & 0xFF);
            if (difference > tolerance || difference < -tolerance)
                return false;
        }
        return true;
    }

    void waitForMap(Clock::time_point deadline, Child* shower)
    {
        for (;;) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
                const bool mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY;
                free(event);
                if (mapped)
                    return;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left <= 0ms)
                throw std::runtime_error("no window was mapped");
            if (shower && shower->ended())
                throw std::runtime_error("the program ended without a window");
            pollfd watched{xcb_get_file_descriptor(connection_), POLLIN, 0};
            poll(&watched, 1, static_cast<int>(std::min(left, 20ms).count()));
        }
    }

    xcb_connection_t* connection_;
    ScreenSize size_;
    xcb_window_t root_ = 0;
};

inline std::string program()
{
    const char* other = std::getenv("SCREENSA_BENCH_PROGRAM");
    return other && *other ? other : SCREENSA_PROGRAM;
}

inline double milliseconds(Clock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

// NaN for no values: a contender that could not show the picture.
inline double median(std::vector<double> values)
{
    if (values.empty())
        return std::numeric_limits<double>::quiet_NaN();
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Everything the runs share: the X servers (one per screen size, started
// when first used), the watcher of the one in use, the program's data root
// with drive C, and the pictures.
struct Stage {
    testing_support::TempDataRoot dataRoot;
    std::filesystem::path driveC;
    ScreenWatch* watch = nullptr;

    explicit Stage(ScreenSize size = {})
    {
        unsetenv("QT_QPA_PLATFORM");
        use(size);
        platform::createDataRootIfMissing({});
        driveC = dataRoot.root() / "drive_c";
    }

    // The programs started from now on show on a screen of this size.
    void use(ScreenSize size)
    {
        auto found = screens_.find(size);
        if (found == screens_.end()) {
            auto server = std::make_unique<XServer>(size);
            auto watcher = std::make_unique<ScreenWatch>(server->display(), size);
            found = screens_.emplace(size, Screen{std::move(server), std::move(watcher)}).first;
        }
        setenv("DISPLAY", found->second.server->display().c_str(), 1);
        watch = found->second.watch.get();
    }

    // Replaces the whole file. The temporary stream closes at the end of the statement, so the
    // text is written out before the caller starts a program. The extra lines continue the [Setup]
    // section and bring their own line ends.
    void writeSettings(const std::string& folder, const std::string& more)
    {
        std::ofstream(driveC / "WINDOWS" / "VAZOVOZ.INI", std::ios::binary)
            << "[Setup]\r\nPath=C:\\" << folder << "\r\n"
            << more;
    }

    struct Shown {
        double milliseconds = 0;      // from exec to the picture's colour at the centre of the screen
        double residentMegabytes = 0; // a moment later, while it shows
        double peakMegabytes = 0;     // the most it was resident until then
    };
    Shown startToPicture(const std::vector<std::string>& command, std::uint32_t colour = pictureColour,
                         int tolerance = 0)
    {
        watch->waitUntilNot(colour, tolerance);
        watch->forgetEvents();
        const auto start = Clock::now();
        Child child(command);
        Shown shown{milliseconds(watch->waitForPicture(colour, start + 20s, tolerance, &child) - start)};
        std::this_thread::sleep_for(100ms);
        shown.residentMegabytes = child.residentMegabytes();
        shown.peakMegabytes = child.peakMegabytes();
        return shown;
    }

private:
    struct Screen {
        std::unique_ptr<XServer> server;
        std::unique_ptr<ScreenWatch> watch;
    };
    std::map<ScreenSize, Screen> screens_;
};

// Named commands run side by side: each iteration runs every one once, the first in turn, so that their medians
// compare like with like. `measure` runs one command and gives a result with its `milliseconds`; the iteration's
// time is the first contender's. One that fails (cannot show the picture) is left out from then on, its list of
// results empty.
using Contenders = std::vector<std::pair<std::string, std::vector<std::string>>>;
template <typename Measure> auto runInTurns(benchmark::State& state, const Contenders& contenders, Measure&& measure)
{
    using Result = decltype(measure(contenders.front().second));
    std::map<std::string, std::vector<Result>> results;
    Contenders able = contenders;
    std::size_t turn = 0;
    for (auto _ : state) {
        std::vector<std::string> failed;
        for (std::size_t i = 0; i < able.size(); ++i) {
            const auto& [name, command] = able[(turn + i) % able.size()];
            try {
                results[name].push_back(measure(command));
            } catch (const std::runtime_error&) {
                failed.push_back(name);
            }
        }
        for (const std::string& name : failed) {
            results[name].clear();
            std::erase_if(able, [&name](const auto& contender) { return contender.first == name; });
        }
        if (!able.empty())
            state.SetIterationTime(results[able.front().first].back().milliseconds / 1000.0);
        ++turn;
    }
    return results;
}

inline std::map<std::string, std::vector<Stage::Shown>> startInTurns(benchmark::State& state, Stage& stage,
                                                                     const Contenders& contenders,
                                                                     std::uint32_t colour = pictureColour,
                                                                     int tolerance = 0)
{
    return runInTurns(state, contenders, [&](const std::vector<std::string>& command) {
        return stage.startToPicture(command, colour, tolerance);
    });
}

// The median of one figure of each start.
inline double median(const std::vector<Stage::Shown>& shown, double Stage::Shown::*figure)
{
    std::vector<double> values;
    for (const Stage::Shown& one : shown)
        values.push_back(one.*figure);
    return median(std::move(values));
}

// A benchmark program's main: the stage made for the runs and gone (its X server with it) before `report` prints.
template <typename Report> int runOnStage(int argc, char** argv, std::unique_ptr<Stage>& stage, Report&& report)
{
    benchmark::Initialize(&argc, argv);
    stage = std::make_unique<Stage>();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    stage.reset();
    report();
    return 0;
}

} // namespace screen_bench
