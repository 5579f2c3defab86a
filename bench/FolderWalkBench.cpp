// The saver started on a tree of 1,000 / 10,000 / 60,000 pictures in nested folders with "Subfolders=1", under
// its own 1920 x 1080 Xvfb, beside `feh -r` on the same tree: the time from exec to the first picture's pixels on
// the screen and the most the process was resident until then. Every file is a hard link to one small picture, so
// that the tree costs no space and only the walk differs between sizes. SCREENSA_BENCH_BASELINE names an older
// build to run in the same turns (the "before" column).
#include "bench/ScreenStage.h"
#include "tests/support/Bitmaps.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>

namespace {

using namespace screen_bench;

constexpr std::size_t filesPerFolder = 100;
constexpr std::size_t foldersPerLevel = 10;

std::unique_ptr<Stage> stage;

// "WALK<count>\Y0\M0\F00000.BMP" onwards: leaf folders of 100 files, ten to a folder above them.
std::string treeFolder(std::size_t count)
{
    const std::string folder = "WALK" + std::to_string(count);
    const auto top = stage->driveC / folder;
    std::filesystem::create_directories(top);
    const auto picture = top / "PICTURE.PIC";
    std::ofstream(picture, std::ios::binary) << testing_support::solidBmp(64, 48, pictureColour);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t leaf = i / filesPerFolder;
        const auto below =
            top / ("Y" + std::to_string(leaf / foldersPerLevel)) / ("M" + std::to_string(leaf % foldersPerLevel));
        if (i % filesPerFolder == 0)
            std::filesystem::create_directories(below);
        char name[32];
        std::snprintf(name, sizeof name, "F%05zu.BMP", i);
        std::filesystem::create_hard_link(picture, below / name);
    }
    return folder;
}

struct Row {
    std::size_t files = 0;
    std::map<std::string, double> milliseconds;
    std::map<std::string, double> peakMegabytes;
};
std::vector<Row> rows;

void treeStartToFirstPicture(benchmark::State& state)
{
    const auto count = static_cast<std::size_t>(state.range(0));
    const std::string folder = treeFolder(count);
    stage->writeSettings(folder, "Subfolders=1\r\n");

    Contenders contenders = {{"screensa", {program()}}};
    if (const char* baseline = std::getenv("SCREENSA_BENCH_BASELINE"); baseline && *baseline)
        contenders.push_back({"before", {baseline}});
    contenders.push_back({"feh -r", {"feh", "-F", "--zoom", "100", "-r", (stage->driveC / folder).string()}});

    auto shown = startInTurns(state, *stage, contenders);
    Row row{count, {}, {}};
    for (const auto& [name, command] : contenders) {
        row.milliseconds[name] = median(shown[name], &Stage::Shown::milliseconds);
        row.peakMegabytes[name] = median(shown[name], &Stage::Shown::peakMegabytes);
        state.counters[name + "_ms"] = row.milliseconds[name];
        state.counters[name + "_peak_mb"] = row.peakMegabytes[name];
    }
    rows.push_back(std::move(row));
    std::filesystem::remove_all(stage->driveC / folder);
}
BENCHMARK(treeStartToFirstPicture)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(60000)
    ->Iterations(9)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void printTable()
{
    if (rows.empty())
        return;
    std::printf("\nSubfolders=1, exec to first picture (median ms) and peak resident until then (median MB)\n");
    std::printf("%-8s", "files");
    for (const auto& [name, value] : rows.front().milliseconds)
        std::printf(" %12s %12s", (name + " ms").c_str(), (name + " MB").c_str());
    std::printf("\n");
    for (const Row& row : rows) {
        std::printf("%-8zu", row.files);
        for (const auto& [name, value] : row.milliseconds)
            std::printf(" %12.1f %12.1f", value, row.peakMegabytes.at(name));
        std::printf("\n");
    }
}

} // namespace

int main(int argc, char** argv) { return runOnStage(argc, argv, stage, printTable); }
