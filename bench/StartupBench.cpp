// The real program under its own 1920 x 1080 Xvfb, side by side with feh, a
// minimal Qt program (what Qt itself costs) and a bare xcb client (the
// floor): the time from exec to the first picture's pixels on the screen, and
// the processor time of a slideshow tick with 2 and with 10,000 files in the
// folder. Each iteration runs every contender once, in turns, so that the
// medians compare like with like; the tables at the end give the medians and
// the ratios. SCREENSA_BENCH_PROGRAM names another build of the program to
// measure; SCREENSA_BENCH_BASELINE names one more to run beside it in the
// same turns (an older build, the "before" column).
#include "bench/ScreenStage.h"
#include "tests/support/Bitmaps.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>

namespace {

using namespace screen_bench;

constexpr std::uint32_t otherPictureColour = 0x8B2E57;

// The older build to run beside the program; empty when none is named.
std::string baselineProgram()
{
    const char* baseline = std::getenv("SCREENSA_BENCH_BASELINE");
    return baseline ? baseline : "";
}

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
    auto shown = startInTurns(state, *stage, contenders);
    Row row{size, {}};
    Row memoryRow{size, {}};
    for (const auto& [name, command] : contenders) {
        const double time = median(shown[name], &Stage::Shown::milliseconds);
        const double memory = median(shown[name], &Stage::Shown::residentMegabytes);
        state.counters[name + "_ms"] = time;
        state.counters[name + "_rss_mb"] = memory;
        row.cells.emplace_back(name, time);
        memoryRow.cells.emplace_back(name, memory);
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
    return runOnStage(argc, argv, stage, [] {
        printStartTable("exec to first picture on the screen, median ms", startRows);
        printStartTable("resident memory while the picture shows, median MB", memoryRows);
        printTickTable();
    });
}
