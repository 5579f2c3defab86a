// The time from a slideshow tick to the next picture on the screen, for the
// real program under its own Xvfb (1920 x 1080 and 3840 x 2160) beside feh and
// nsxiv, each in its slideshow with a 3 s delay over two files: A, a 64 x 48
// bitmap (it shows at once), then B, a bitmap or photo of each kind, unscaled
// or fitted. The figure is from A on the screen to B on the screen, less the
// delay: what B costs after its tick (A's own latency, well under a
// millisecond's worth of decode, is not added). The names sort A before B,
// and feh and nsxiv get them in that order. Each iteration runs every
// contender once, in turns; the tables at the end give medians and ratios.
// SCREENSA_BENCH_PROGRAM and SCREENSA_BENCH_BASELINE as in the start-up
// benchmark. One table: --benchmark_filter='tick/1920x1080/.*/fitted'
#include "bench/ComparisonTable.h"
#include "bench/PeerCommands.h"
#include "bench/PictureKinds.h"
#include "bench/ScreenStage.h"

#include <benchmark/benchmark.h>

#include <thread>

namespace {

using namespace screen_bench;

constexpr std::uint32_t firstColour = 0x8B2E57;
constexpr auto delay = 3s;
constexpr int delaySeconds = 3;

std::unique_ptr<Stage> stage;
std::unique_ptr<PictureFiles> pictures;

ComparisonTable tickTable("slideshow tick to the picture on the screen, median ms after the tick (Delay 3 s)",
                          "screensa");

struct Tick {
    double milliseconds = 0;
};

Tick tickToPicture(const std::vector<std::string>& command)
{
    ScreenWatch& watch = *stage->watch;
    watch.waitUntilNot(firstColour, colourTolerance);
    watch.waitUntilNot(pictureColour, colourTolerance);
    watch.forgetEvents();
    Child child(command);
    const auto first = watch.waitForPicture(firstColour, Clock::now() + 20s, colourTolerance, &child);
    // No need to read the screen through the delay: B cannot come before its tick.
    std::this_thread::sleep_until(first + delay - 300ms);
    const auto second = watch.waitForColour(pictureColour, first + delay + 20s, 200us, colourTolerance, &child);
    return {milliseconds(second - first - delay)};
}

void tickToPhoto(benchmark::State& state, ScreenSize size, const PictureKind& kind, Fit fit)
{
    stage->use(size);
    if (!pictures)
        pictures = std::make_unique<PictureFiles>(stage->dataRoot.home() / "pictures");
    const auto folder = stage->driveC / "TICKS";
    std::filesystem::create_directories(folder);
    const auto first = folder / "A.BMP";
    std::ofstream(first, std::ios::binary) << testing_support::solidBmp(64, 48, firstColour);
    const auto second = pictures->linkAs(kind, folder, "B." + kind.extension);
    const std::string mask = kind.bitmap() ? "*.BMP" : "*.BMP;*." + kind.extension;
    stage->writeSettings("TICKS", saverSettings(mask, fit, delaySeconds));
    const std::vector<std::string> files = {first.string(), second.string()};

    Contenders contenders = programContenders();
    contenders.push_back({"feh", fehCommand(fit, {"--slideshow-delay", std::to_string(delaySeconds)}, files)});
    contenders.push_back({"nsxiv", nsxivCommand(fit, size, {"-S", std::to_string(delaySeconds)}, files)});

    auto ticks = runInTurns(state, contenders, tickToPicture);
    const std::string row = size.name() + " " + kind.name + " " + fitName(fit);
    for (const auto& [name, command] : contenders) {
        std::vector<double> values;
        for (const Tick& tick : ticks[name])
            values.push_back(tick.milliseconds);
        state.counters[name + "_ms"] = median(values);
        tickTable.add(row, name, median(values));
    }
    std::filesystem::remove_all(folder);
}

void registerTicks()
{
    for (const ScreenSize size : {fullHd, ultraHd})
        for (const PictureKind& kind : pictureKinds()) {
            if (kind.width * kind.height < fullHd.width * fullHd.height)
                continue; // a small picture costs next to nothing at its tick
            for (const Fit fit : {Fit::Unscaled, Fit::Fitted})
                benchmark::RegisterBenchmark(("tick/" + size.name() + "/" + kind.name + "/" + fitName(fit)).c_str(),
                                             [=](benchmark::State& state) { tickToPhoto(state, size, kind, fit); })
                    ->Iterations(3)
                    ->UseManualTime()
                    ->Unit(benchmark::kMillisecond);
        }
}

} // namespace

int main(int argc, char** argv)
{
    registerTicks();
    return runOnStage(argc, argv, stage, [] {
        pictures.reset();
        tickTable.print();
    });
}
