// The saver window under the offscreen platform: how long a slideshow tick
// takes from the timer to the painted picture, and how much processor time
// the idle saver (clock on, a 120-second period) uses.
#include "tests/support/Bitmaps.h"
#include "tests/support/ProgramFixture.h"
#include "tests/support/TempFolder.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace {

// Sets up the whole program around two generated pictures and leaves its saver window showing,
// ready to be timed. The folder and settings are written before the application starts. A
// QApplication must already exist, since the window is made here.
class SaverBench {
public:
    SaverBench(int pictureWidth, int pictureHeight, const std::string& settings)
    {
        for (const char* name : {"a.bmp", "b.bmp"}) {
            testing_support::writeFile(program_.driveC() / "PICS" / name,
                                       testing_support::bmp24(pictureWidth, pictureHeight, [](int x, int y) {
                                           // The colour varies from pixel to pixel, so the picture
                                           // is not one flat fill: (1, 1) gives 7 ^ 13 = 10.
                                           return static_cast<std::uint32_t>((x * 7) ^ (y * 13));
                                       }));
        }
        program_.writeSettings("[Setup]\r\nPath=C:\\PICS\r\n" + settings);
        program_.startApplication();
        program_.makeForms();
        form().showSaver();
        // Delivers the events queued by showing the window now, so that the first measured step
        // does not pay for them.
        QCoreApplication::processEvents();
    }

    TFormMain& form() { return program_.forms->main(); }
    // Errors are recorded rather than shown in a box; a run that had one
    // measured nothing worth quoting, and says so.
    void reportErrors(benchmark::State& state) const
    {
        if (!program_.errors.messages.empty())
            state.SkipWithError(program_.errors.messages.front().c_str());
    }

private:
    testing_support::ProgramFixture program_;
};

void tickToPaintedPicture(benchmark::State& state)
{
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    // A zero argument stands for the screen's own size, so {0, 0} gives 1920x1080 here, while
    // {6000, 4000} gives a picture larger than the screen.
    const int width = state.range(0) ? static_cast<int>(state.range(0)) : screen.width();
    const int height = state.range(1) ? static_cast<int>(state.range(1)) : screen.height();
    SaverBench saver(width, height, "Delay=120\r\nTime=1\r\n");
    auto* timer = saver.form().findChild<platform::Timer*>(QStringLiteral("Timer"));
    for (auto _ : state) {
        emit timer->tick();
        // repaint() paints before it returns; update() would only queue the painting for an event
        // loop that does not run inside this loop.
        saver.form().repaint();
    }
    saver.reportErrors(state);
    state.SetLabel(std::to_string(width) + "x" + std::to_string(height) + " on " + std::to_string(screen.width()) +
                   "x" + std::to_string(screen.height()));
}
BENCHMARK(tickToPaintedPicture)->Args({0, 0})->Args({6000, 4000})->Unit(benchmark::kMillisecond);

// User and system time of the whole process, all threads together, so differences between two
// calls matter, not the value itself.
double processorSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

void idleProcessorShare(benchmark::State& state)
{
    SaverBench saver(1920, 1080, "Delay=120\r\nTime=1\r\n");
    const int seconds = static_cast<int>(state.range(0));
    for (auto _ : state) {
        const double before = processorSeconds();
        QElapsedTimer wall;
        wall.start();
        QEventLoop loop;
        // The wait runs an event loop rather than sleeping, so the saver's own timers still fire
        // and their cost is counted.
        QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
        loop.exec();
        // elapsed() is in milliseconds: 0.1 s of processor time over 20,000 ms gives 0.005,
        // reported as 0.5 percent.
        const double share = (processorSeconds() - before) / (static_cast<double>(wall.elapsed()) / 1000.0);
        state.counters["cpu_percent"] = share * 100.0;
    }
    saver.reportErrors(state);
}
// The count is fixed because the library otherwise repeats until enough processor time has passed,
// which an idle wait hardly uses.
BENCHMARK(idleProcessorShare)->Arg(20)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv)
{
    // A 1920 x 1080 screen of the offscreen platform.
    testing_support::TempFolder config;
    const auto screens =
        config.write("screens.json", R"({"screens": [{"name": "bench", "x": 0, "y": 0, "width": 1920, "height": 1080,)"
                                     R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    // Qt picks its platform while QApplication is constructed, so this has to be set before.
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + screens.c_str());
    int qtArgc = 1;
    // Qt is given a count of one and sees just the program's name; the benchmark options stay in
    // argc for the library.
    QApplication application(qtArgc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
