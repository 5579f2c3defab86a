// The real program under its own 1920 x 1080 Xvfb, side by side with feh, a
// minimal Qt program (what Qt itself costs) and a bare xcb client (the
// floor): the time from exec to the first picture's pixels on the screen, and
// the processor time of a slideshow tick with 2 and with 10,000 files in the
// folder. Each iteration runs every contender once, in turns, so that the
// medians compare like with like; the tables at the end give the medians and
// the ratios. SCREENSA_BENCH_PROGRAM names another build of the program to
// measure; SCREENSA_BENCH_BASELINE names one more to run beside it in the
// same turns (an older build, the "before" column).
#include "platform/files/DataRootSetup.h"
#include "tests/support/Bitmaps.h"
#include "tests/support/TempFolder.h"

#include <benchmark/benchmark.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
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

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr int screenWidth = 1920;
constexpr int screenHeight = 1080;
constexpr std::uint32_t pictureColour = 0x2E8B57;
constexpr std::uint32_t otherPictureColour = 0x8B2E57;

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

    // Nanoseconds on a processor, all threads alive now together.
    double processorNanoseconds() const
    {
        double total = 0;
        for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid_) + "/task")) {
            std::ifstream stat(task.path() / "schedstat");
            double running = 0;
            if (stat >> running)
                total += running;
        }
        return total;
    }

    // The resident memory now, in MB.
    double residentMegabytes() const
    {
        std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
        std::string word;
        while (status >> word) {
            if (word == "VmRSS:") {
                double kilobytes = 0;
                status >> kilobytes;
                return kilobytes / 1024;
            }
        }
        return 0;
    }

private:
    pid_t pid_ = 0;
};

// Xvfb on a display it picks itself.
class XServer {
public:
    XServer()
    {
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0)
            throw std::runtime_error("pipe");
        server_ = std::make_unique<Child>(
            std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(pipeEnds[1]), "-screen", "0",
                                     std::to_string(screenWidth) + "x" + std::to_string(screenHeight) + "x24",
                                     "-nolisten", "tcp", "-br", "-noreset"});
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
    explicit ScreenWatch(const std::string& display) : connection_(xcb_connect(display.c_str(), nullptr))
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
        auto* reply = xcb_get_image_reply(
            connection_,
            xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, root_, screenWidth / 2, screenHeight / 2, 1, 1, ~0u),
            nullptr);
        std::uint32_t pixel = 0;
        if (reply && xcb_get_image_data_length(reply) >= 4)
            std::memcpy(&pixel, xcb_get_image_data(reply), 4);
        free(reply);
        return pixel & 0xFFFFFF;
    }

    // Waits for a window to be mapped, then for the centre pixel to have the
    // colour; the moment it has it.
    Clock::time_point waitForPicture(std::uint32_t colour, Clock::time_point deadline)
    {
        waitForMap(deadline);
        return waitForColour(colour, deadline);
    }

    Clock::time_point waitForColour(std::uint32_t colour, Clock::time_point deadline,
                                    std::chrono::microseconds step = 200us)
    {
        while (centrePixel() != colour) {
            if (Clock::now() > deadline)
                throw std::runtime_error("the picture did not show");
            std::this_thread::sleep_for(step);
        }
        return Clock::now();
    }

    void waitUntilNot(std::uint32_t colour)
    {
        const auto deadline = Clock::now() + 5s;
        while (centrePixel() == colour && Clock::now() < deadline)
            std::this_thread::sleep_for(1ms);
    }

private:
    void waitForMap(Clock::time_point deadline)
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
            pollfd watched{xcb_get_file_descriptor(connection_), POLLIN, 0};
            poll(&watched, 1, static_cast<int>(left.count()));
        }
    }

    xcb_connection_t* connection_;
    xcb_window_t root_ = 0;
};

std::string program()
{
    const char* other = std::getenv("SCREENSA_BENCH_PROGRAM");
    return other && *other ? other : SCREENSA_PROGRAM;
}

// The older build to run beside the program; empty when none is named.
std::string baselineProgram()
{
    const char* baseline = std::getenv("SCREENSA_BENCH_BASELINE");
    return baseline ? baseline : "";
}

using Contenders = std::vector<std::pair<std::string, std::vector<std::string>>>;

Contenders startContenders(const std::string& picture)
{
    Contenders contenders = {{"screensa", {program()}}};
    if (!baselineProgram().empty())
        contenders.push_back({"before", {baselineProgram()}});
    contenders.push_back({"feh", {"feh", "-F", "--zoom", "100", picture}});
    contenders.push_back({"qt", {SCREENSA_QT_CLIENT, picture}});
    contenders.push_back({"floor", {SCREENSA_BARE_CLIENT, picture}});
    return contenders;
}

double milliseconds(Clock::duration duration) { return std::chrono::duration<double, std::milli>(duration).count(); }

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Everything the runs share: the X server, the watcher, the program's data
// root with drive C, and the pictures.
struct Stage {
    XServer server;
    std::unique_ptr<ScreenWatch> watch;
    testing_support::TempDataRoot dataRoot;
    std::filesystem::path driveC;

    Stage()
    {
        setenv("DISPLAY", server.display().c_str(), 1);
        unsetenv("QT_QPA_PLATFORM");
        watch = std::make_unique<ScreenWatch>(server.display());
        platform::createDataRootIfMissing({});
        driveC = dataRoot.root() / "drive_c";
    }

    void writeSettings(const std::string& folder, const std::string& more)
    {
        std::ofstream(driveC / "WINDOWS" / "VAZOVOZ.INI", std::ios::binary)
            << "[Setup]\r\nPath=C:\\" << folder << "\r\n"
            << more;
    }

    struct Shown {
        double milliseconds = 0;      // from exec to the picture's colour at the centre of the screen
        double residentMegabytes = 0; // a moment later, while it shows
    };
    Shown startToPicture(const std::vector<std::string>& command)
    {
        watch->waitUntilNot(pictureColour);
        watch->forgetEvents();
        const auto start = Clock::now();
        Child child(command);
        Shown shown{milliseconds(watch->waitForPicture(pictureColour, start + 20s) - start)};
        std::this_thread::sleep_for(100ms);
        shown.residentMegabytes = child.residentMegabytes();
        return shown;
    }
};

std::unique_ptr<Stage> stage;

struct Row {
    std::string name;
    std::vector<std::pair<std::string, double>> cells;
};
std::vector<Row> startRows;
std::vector<Row> memoryRows;
std::vector<Row> tickRows;

void startToFirstPicture(benchmark::State& state)
{
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    const std::string folder = "START" + size;
    const auto picture = stage->driveC / folder / "PICTURE.BMP";
    std::filesystem::create_directories(picture.parent_path());
    std::ofstream(picture, std::ios::binary) << testing_support::solidBmp(width, height, pictureColour);
    stage->writeSettings(folder, "");

    const Contenders contenders = startContenders(picture.string());
    std::map<std::string, std::vector<double>> times;
    std::map<std::string, std::vector<double>> memory;
    std::size_t turn = 0;
    for (auto _ : state) {
        for (std::size_t i = 0; i < contenders.size(); ++i) {
            const auto& [name, command] = contenders[(turn + i) % contenders.size()];
            const auto shown = stage->startToPicture(command);
            times[name].push_back(shown.milliseconds);
            memory[name].push_back(shown.residentMegabytes);
        }
        state.SetIterationTime(times["screensa"].back() / 1000.0);
        ++turn;
    }
    Row row{size, {}};
    Row memoryRow{size, {}};
    for (const auto& [name, command] : contenders) {
        state.counters[name + "_ms"] = median(times[name]);
        state.counters[name + "_rss_mb"] = median(memory[name]);
        row.cells.emplace_back(name, median(times[name]));
        memoryRow.cells.emplace_back(name, median(memory[name]));
    }
    std::filesystem::remove_all(picture.parent_path());
    startRows.push_back(std::move(row));
    memoryRows.push_back(std::move(memoryRow));
}
BENCHMARK(startToFirstPicture)
    ->Args({64, 48})
    ->Args({screenWidth, screenHeight})
    ->Args({6000, 4000})
    ->Iterations(9)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// A folder of `count` pictures, "P00000.BMP" onwards, one in two of each
// colour (links to two files, so that the folder costs no space).
std::string tickFolder(std::size_t count)
{
    const std::string folder = "TICK" + std::to_string(count);
    const auto path = stage->driveC / folder;
    std::filesystem::create_directories(path);
    const auto first = path / "FIRST.PIC", second = path / "SECOND.PIC";
    std::ofstream(first, std::ios::binary) << testing_support::solidBmp(64, 48, pictureColour);
    std::ofstream(second, std::ios::binary) << testing_support::solidBmp(64, 48, otherPictureColour);
    for (std::size_t i = 0; i < count; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "P%05zu.BMP", i);
        std::filesystem::create_hard_link(i % 2 ? second : first, path / name);
    }
    return folder;
}

constexpr int measuredTicks = 4;

// The processor time of the saver per slideshow tick (Delay=1, no clock),
// from the first change of picture on the screen to the last.
double processorPerTick(const std::string& folder)
{
    stage->writeSettings(folder, "Delay=1\r\nTime=0\r\n");
    stage->watch->waitUntilNot(pictureColour);
    stage->watch->forgetEvents();
    const auto start = Clock::now();
    Child saver({program()});
    stage->watch->waitForPicture(pictureColour, start + 20s);
    const std::uint32_t colours[] = {otherPictureColour, pictureColour};
    stage->watch->waitForColour(colours[0], Clock::now() + 5s, 1ms);
    const double before = saver.processorNanoseconds();
    for (int tick = 1; tick <= measuredTicks; ++tick)
        stage->watch->waitForColour(colours[tick % 2], Clock::now() + 5s, 1ms);
    return (saver.processorNanoseconds() - before) / 1e6 / measuredTicks;
}

void tickProcessorTime(benchmark::State& state)
{
    const std::vector<std::pair<std::string, std::string>> folders = {{"2_files", tickFolder(2)},
                                                                      {"10000_files", tickFolder(10000)}};
    std::map<std::string, std::vector<double>> times;
    std::size_t turn = 0;
    for (auto _ : state) {
        for (std::size_t i = 0; i < folders.size(); ++i) {
            const auto& [name, folder] = folders[(turn + i) % folders.size()];
            times[name].push_back(processorPerTick(folder));
        }
        state.SetIterationTime(times["10000_files"].back() / 1000.0);
        ++turn;
    }
    Row row{"tick cpu", {}};
    for (const auto& [name, folder] : folders) {
        state.counters[name + "_ms"] = median(times[name]);
        row.cells.emplace_back(name, median(times[name]));
        std::filesystem::remove_all(stage->driveC / folder);
    }
    tickRows.push_back(std::move(row));
}
BENCHMARK(tickProcessorTime)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

double cell(const Row& row, const std::string& name)
{
    for (const auto& [cellName, value] : row.cells)
        if (cellName == name)
            return value;
    throw std::logic_error("no column " + name);
}

void printStartTable(const char* title, const std::vector<Row>& rows)
{
    if (rows.empty())
        return;
    std::vector<std::string> ratios = {"feh", "qt", "floor"};
    if (!baselineProgram().empty())
        ratios.insert(ratios.begin(), "before");
    std::printf("\n%s (ratio of screensa to each)\n%-12s", title, "picture");
    for (const auto& [name, value] : rows.front().cells)
        std::printf(" %10s", name.c_str());
    for (const std::string& name : ratios)
        std::printf(" %14s", ("screensa/" + name).c_str());
    std::printf("\n");
    for (const Row& row : rows) {
        std::printf("%-12s", row.name.c_str());
        for (const auto& [name, value] : row.cells)
            std::printf(" %10.1f", value);
        for (const std::string& name : ratios)
            std::printf(" %14.2f", cell(row, "screensa") / cell(row, name));
        std::printf("\n");
    }
}

void printTickTable()
{
    if (tickRows.empty())
        return;
    std::printf("\nslideshow tick, median processor ms per tick (64x48 pictures, "
                "Delay=1, Time=0)\n");
    std::printf("%-12s %10s %12s %14s\n", "", "2 files", "10000 files", "10000/2");
    for (const Row& row : tickRows) {
        const double few = row.cells[0].second, many = row.cells[1].second;
        std::printf("%-12s %10.2f %12.2f %14.2f\n", row.name.c_str(), few, many, many / few);
    }
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    stage = std::make_unique<Stage>();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    stage.reset();
    printStartTable("exec to first picture on the screen, median ms", startRows);
    printStartTable("resident memory while the picture shows, median MB", memoryRows);
    printTickTable();
    return 0;
}
