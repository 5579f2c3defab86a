// The time from a slideshow tick to the next picture on the screen, for the
// real program under its own Xvfb (1920 x 1080 and 3840 x 2160) beside feh and
// nsxiv, each in its slideshow with a 3 s delay over three files: "A.BMP" and
// "B.BMP", 64 x 48 bitmaps of two colours, then "C.<kind>", a bitmap or photo
// of each kind, unscaled or fitted. The names sort in that order, and feh and
// nsxiv get them in that order. The figure is from B on the screen to C on
// the screen, less the delay: C's cost after its tick, plus B's own (a tiny
// bitmap's, next to nothing). A, the first picture, is not the reference,
// since the program starts its timer before that first frame, which also
// carries the window's first paint. Each iteration runs every contender once,
// in turns; the tables at the end give medians and ratios.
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

constexpr std::uint32_t firstColour = 0x2E578B;
constexpr std::uint32_t referenceColour = 0x8B2E57;
constexpr auto delay = 3s;
constexpr int delaySeconds = 3;

std::unique_ptr<Stage> stage;
std::unique_ptr<PictureFiles> pictures;

ComparisonTable tickTable("slideshow tick to the picture on the screen, median ms after the tick (Delay 3 s)",
                          "screensa");

struct Tick {
    double milliseconds = 0;
};

// The moment the colour shows, looked for from shortly before the tick after `shown`: no picture comes before its
// tick, so there is no need to read the screen through the delay.
Clock::time_point nextTick(ScreenWatch& watch, Child& child, Clock::time_point shown, std::uint32_t colour)
{
    std::this_thread::sleep_until(shown + delay - 300ms);
    return watch.waitForColour(colour, shown + delay + 20s, 200us, colourTolerance, &child);
}

Tick tickToPicture(const std::vector<std::string>& command)
{
    ScreenWatch& watch = *stage->watch;
    for (const std::uint32_t colour : {firstColour, referenceColour, pictureColour})
        watch.waitUntilNot(colour, colourTolerance);
    watch.forgetEvents();
    Child child(command);
    const auto first = watch.waitForPicture(firstColour, Clock::now() + 20s, colourTolerance, &child);
    const auto reference = nextTick(watch, child, first, referenceColour);
    return {milliseconds(nextTick(watch, child, reference, pictureColour) - reference - delay)};
}

void tickToPhoto(benchmark::State& state, ScreenSize size, const PictureKind& kind, Fit fit)
{
    stage->use(size);
    if (!pictures)
        pictures = std::make_unique<PictureFiles>(stage->dataRoot.home() / "pictures");
    const auto folder = stage->driveC / "TICKS";
    std::filesystem::create_directories(folder);
    const auto first = folder / "A.BMP", reference = folder / "B.BMP";
    std::ofstream(first, std::ios::binary) << testing_support::solidBmp(64, 48, firstColour);
    std::ofstream(reference, std::ios::binary) << testing_support::solidBmp(64, 48, referenceColour);
    const auto measured = pictures->linkAs(kind, folder, "C." + kind.extension);
    const std::string mask = kind.bitmap() ? "*.BMP" : "*.BMP;*." + kind.extension;
    stage->writeSettings("TICKS", saverSettings(mask, fit, delaySeconds));
    const std::vector<std::string> files = {first.string(), reference.string(), measured.string()};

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
