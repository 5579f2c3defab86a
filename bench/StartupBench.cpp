// The real program under its own Xvfb (1920 x 1080 and 3840 x 2160), side
// by side with feh, nsxiv, a minimal Qt program (what Qt itself costs) and,
// for bitmaps shown unscaled, a bare xcb client (the floor): the time from
// exec to the first picture's pixels on the screen and the most each process
// was resident by then, for bitmaps and photos, unscaled and fitted; and the
// processor time of a slideshow tick with 2 and with 10,000 files in the
// folder. Each iteration runs every contender once, in turns, so that the
// medians compare like with like; the tables at the end give the medians and
// the ratios. SCREENSA_BENCH_PROGRAM names another build of the program to
// measure; SCREENSA_BENCH_BASELINE names one more to run beside it in the
// same turns (an older build, the "before" column).
// One screen size:  --benchmark_filter='start/3840x2160/'
#include "bench/ComparisonTable.h"
#include "bench/PeerCommands.h"
#include "bench/PictureKinds.h"
#include "bench/ScreenStage.h"
#include "tests/support/Bitmaps.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>

namespace {

using namespace screen_bench;

constexpr std::uint32_t otherPictureColour = 0x8B2E57;

std::unique_ptr<Stage> stage;
std::unique_ptr<PictureFiles> pictures;

ComparisonTable startTable("exec to first picture on the screen, median ms", "screensa");
ComparisonTable memoryTable("peak resident memory until the picture shows, median MB", "screensa");

// Whether Qt's own readers (its plugins included) can read the file.
bool qtCanRead(const std::filesystem::path& file)
{
    Child probe({SCREENSA_QT_CLIENT, "--can-read", file.string()});
    int status = 0;
    return waitpid(probe.pid(), &status, 0) == probe.pid() && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void startToFirstPicture(benchmark::State& state, ScreenSize size, const PictureKind& kind, Fit fit)
{
    stage->use(size);
    if (!pictures)
        pictures = std::make_unique<PictureFiles>(stage->dataRoot.home() / "pictures");
    const auto folder = stage->driveC / "START";
    const std::string picture = pictures->linkAs(kind, folder, "PICTURE." + kind.extension).string();
    stage->writeSettings("START", saverSettings("*." + kind.extension, fit, 0));

    const bool qtReads = qtCanRead(picture);
    Contenders contenders = programContenders();
    contenders.push_back({"feh", fehCommand(fit, {}, {picture})});
    contenders.push_back({"nsxiv", nsxivCommand(fit, size, {}, {picture})});
    if (qtReads)
        contenders.push_back({"qt", fit == Fit::Fitted ? std::vector<std::string>{SCREENSA_QT_CLIENT, "--fit", picture}
                                                       : std::vector<std::string>{SCREENSA_QT_CLIENT, picture}});
    if (kind.bitmap() && fit == Fit::Unscaled)
        contenders.push_back({"floor", {SCREENSA_BARE_CLIENT, picture}});

    auto shown = startInTurns(state, *stage, contenders, pictureColour, colourTolerance);
    const std::string row = size.name() + " " + kind.name + " " + fitName(fit);
    for (const auto& [name, command] : contenders) {
        const double time = median(shown[name], &Stage::Shown::milliseconds);
        const double memory = median(shown[name], &Stage::Shown::peakMegabytes);
        state.counters[name + "_ms"] = time;
        state.counters[name + "_peak_mb"] = memory;
        startTable.add(row, name, time);
        memoryTable.add(row, name, memory);
    }
    if (!qtReads) {
        startTable.note(row, "qt", "no reader");
        memoryTable.note(row, "qt", "no reader");
    }
    std::filesystem::remove_all(folder);
}

void registerStarts()
{
    for (const ScreenSize size : {fullHd, ultraHd})
        for (const PictureKind& kind : pictureKinds())
            for (const Fit fit : {Fit::Unscaled, Fit::Fitted})
                benchmark::RegisterBenchmark(
                    ("start/" + size.name() + "/" + kind.name + "/" + fitName(fit)).c_str(),
                    [=](benchmark::State& state) { startToFirstPicture(state, size, kind, fit); })
                    ->Iterations(9)
                    ->UseManualTime()
                    ->Unit(benchmark::kMillisecond);
}

struct Row {
    std::string name;
    std::vector<std::pair<std::string, double>> cells;
};
std::vector<Row> tickRows;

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
    stage->use(fullHd);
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
    registerStarts();
    return runOnStage(argc, argv, stage, [] {
        pictures.reset();
        startTable.print();
        memoryTable.print();
        printTickTable();
    });
}
