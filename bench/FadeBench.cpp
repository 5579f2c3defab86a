// The saver's fade frame by frame at 1920 x 1080 and 3840 x 2160, on X11 (a private Xvfb; Qt puts through
// MIT-SHM) and on Wayland (a private headless sway, pixman): each frame from the fade's timer to the display
// holding it, frames a second reached, processor time per fade; a plain tick (a cut) beside it.
//
// Each display and size runs in a process of its own (Qt's application is made once a process): run without
// --stage, the program runs itself once per stage and the four reports follow one another.
#include "tests/e2e/harness/SwaySession.h"
#include "tests/e2e/harness/XServer.h"
#include "tests/support/Bitmaps.h"
#include "tests/support/ProgramFixture.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>

#include <benchmark/benchmark.h>
#include <wayland-client.h>
#include <xcb/xcb.h>

#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <spawn.h>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr int fadeMilliseconds = 1000;

struct Stage {
    std::string display; // "x11" or "wayland"
    int width;
    int height;

    std::string name() const { return display + "/" + std::to_string(width) + "x" + std::to_string(height); }
};

const Stage stages[] = {{"x11", 1920, 1080}, {"x11", 3840, 2160}, {"wayland", 1920, 1080}, {"wayland", 3840, 2160}};

double processorMilliseconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

double milliseconds(Clock::duration duration) { return std::chrono::duration<double, std::milli>(duration).count(); }

// Waits until the display holds what was sent to it: on X11 a round trip on Qt's own connection, after which the
// server has done the put; on Wayland a round trip of a client of our own, after which the compositor has read
// the saver's commit.
class DisplaySync {
public:
    explicit DisplaySync(const std::string& display)
    {
        if (display == "wayland") {
            wayland_ = wl_display_connect(nullptr);
            if (!wayland_)
                throw std::runtime_error("no Wayland display");
        }
    }
    ~DisplaySync()
    {
        if (wayland_)
            wl_display_disconnect(wayland_);
    }
    DisplaySync(const DisplaySync&) = delete;
    DisplaySync& operator=(const DisplaySync&) = delete;

    void wait()
    {
        if (wayland_) {
            wl_display_roundtrip(wayland_);
            return;
        }
        xcb_connection_t* x = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
        free(xcb_get_input_focus_reply(x, xcb_get_input_focus(x), nullptr));
    }

private:
    wl_display* wayland_ = nullptr;
};

// The saver as the program runs it, with three full-screen pictures.
class Saver {
public:
    explicit Saver(const Stage& stage) : sync_(stage.display)
    {
        for (int index = 0; index < 3; ++index) {
            testing_support::writeFile(program_.driveC() / "PICS" / ("p" + std::to_string(index) + ".bmp"),
                                       testing_support::bmp24(stage.width, stage.height, [index](int x, int y) {
                                           return static_cast<std::uint32_t>((x * 7) ^ (y * 13) ^ (index * 0x404040));
                                       }));
        }
        program_.writeSettings(
            "[Setup]\r\nPath=C:\\PICS\r\nDelay=120\r\nTime=1\r\nFade=" + std::to_string(fadeMilliseconds) + "\r\n");
        program_.startApplication();
        program_.makeForms();
        form().showSaver();
        image_ = form().findChild<platform::PictureControl*>(QStringLiteral("Image"));
        timer_ = form().findChild<platform::Timer*>(QStringLiteral("Timer"));
        QObject::connect(&image_->fade(), &platform::PictureFade::frame, [this] { frameAsked_ = Clock::now(); });
        // The first picture, faded in over the colour.
        while (!image_->hasPicture() || image_->fade().running())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        settle();
    }

    TFormMain& form() { return program_.forms->main(); }
    platform::PictureControl& image() { return *image_; }

    // The next picture, as the period's tick brings it; the time its swap was shown.
    Clock::time_point tick()
    {
        emit timer_->tick();
        while (image_->loading())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        const auto swapped = Clock::now();
        settle();
        return swapped;
    }

    // Lets the event loop draw and put what is due (a posted update, then a redraw timer of 0 ms), then waits
    // for the display.
    void settle()
    {
        for (int pass = 0; pass < 3; ++pass)
            QCoreApplication::processEvents();
        sync_.wait();
    }

    // The frames of one fade: each from its timer's frame to the display holding it.
    std::vector<double> fadeFrames()
    {
        std::vector<double> frames;
        tick();
        while (image_->fade().running()) {
            frameAsked_.reset();
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            if (!frameAsked_)
                continue;
            const auto asked = *frameAsked_;
            settle();
            frames.push_back(milliseconds(Clock::now() - asked));
        }
        return frames;
    }

    void reportErrors(benchmark::State& state) const
    {
        if (!program_.errors.messages.empty())
            state.SkipWithError(program_.errors.messages.front().c_str());
    }

private:
    testing_support::ProgramFixture program_;
    DisplaySync sync_;
    platform::PictureControl* image_ = nullptr;
    platform::Timer* timer_ = nullptr;
    std::optional<Clock::time_point> frameAsked_;
};

void fade(benchmark::State& state, Saver* saver)
{
    saver->image().setFade(fadeMilliseconds);
    std::vector<double> frames;
    double processor = 0;
    // The slowest fade's rate: each must keep it up all through.
    double fps = 1e9;
    for (auto _ : state) {
        const double before = processorMilliseconds();
        const auto start = Clock::now();
        const std::vector<double> shown = saver->fadeFrames();
        fps = std::min(fps, static_cast<double>(shown.size()) / (milliseconds(Clock::now() - start) / 1000.0));
        processor += processorMilliseconds() - before;
        frames.insert(frames.end(), shown.begin(), shown.end());
    }
    saver->reportErrors(state);
    if (frames.empty())
        return;
    std::sort(frames.begin(), frames.end());
    state.counters["frame_median_ms"] = frames[frames.size() / 2];
    state.counters["frame_worst_ms"] = frames.back();
    state.counters["fps_slowest_fade"] = fps;
    state.counters["cpu_ms_per_fade"] = processor / static_cast<double>(state.iterations());
}

void plainTick(benchmark::State& state, Saver* saver)
{
    saver->image().setFade(0);
    std::vector<double> frames;
    double processor = 0;
    for (auto _ : state) {
        const double before = processorMilliseconds();
        const auto swapped = saver->tick();
        frames.push_back(milliseconds(Clock::now() - swapped));
        processor += processorMilliseconds() - before;
    }
    saver->reportErrors(state);
    std::sort(frames.begin(), frames.end());
    state.counters["frame_median_ms"] = frames[frames.size() / 2];
    state.counters["frame_worst_ms"] = frames.back();
    state.counters["cpu_ms_per_tick"] = processor / static_cast<double>(state.iterations());
}

// One stage, in this process: its display, the saver on it, the benchmarks.
int runStage(const Stage& stage, int argc, char** argv)
{
    std::unique_ptr<e2e::XServer> x;
    std::unique_ptr<e2e::SwaySession> sway;
    if (stage.display == "x11") {
        x = std::make_unique<e2e::XServer>(std::vector<e2e::ScreenSize>{{stage.width, stage.height}});
        for (const auto& [name, value] : x->environment())
            setenv(name.c_str(), value.c_str(), 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
    } else {
        sway = std::make_unique<e2e::SwaySession>(std::vector<e2e::OutputSpec>{{stage.width, stage.height}});
        for (const auto& [name, value] : sway->environment())
            setenv(name.c_str(), value.c_str(), 1);
        unsetenv("DISPLAY");
        setenv("QT_QPA_PLATFORM", "wayland", 1);
    }
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    {
        Saver saver(stage);
        benchmark::RegisterBenchmark(("fade/" + stage.name()).c_str(), fade, &saver)
            ->Iterations(5)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("plainTick/" + stage.name()).c_str(), plainTick, &saver)
            ->Iterations(5)
            ->Unit(benchmark::kMillisecond);
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
    }
    return 0;
}

// Runs this program once per stage, each with the arguments given.
int runEveryStage(int argc, char** argv)
{
    int failures = 0;
    for (const Stage& stage : stages) {
        std::vector<std::string> words(argv, argv + argc);
        words.push_back("--stage=" + stage.name());
        std::vector<char*> arguments;
        for (std::string& word : words)
            arguments.push_back(word.data());
        arguments.push_back(nullptr);
        pid_t child = 0;
        if (posix_spawn(&child, "/proc/self/exe", nullptr, nullptr, arguments.data(), environ) != 0)
            return 1;
        int status = 0;
        waitpid(child, &status, 0);
        failures += !WIFEXITED(status) || WEXITSTATUS(status) != 0;
    }
    return failures == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string prefix = "--stage=";
    for (int index = 1; index < argc; ++index) {
        if (std::strncmp(argv[index], prefix.c_str(), prefix.size()) != 0)
            continue;
        const std::string name = argv[index] + prefix.size();
        std::copy(argv + index + 1, argv + argc + 1, argv + index);
        --argc;
        for (const Stage& stage : stages) {
            if (stage.name() == name)
                return runStage(stage, argc, argv);
        }
        return 1;
    }
    return runEveryStage(argc, argv);
}
