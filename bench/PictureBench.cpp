// Loading a picture for a 1920 x 1080 screen: this program's loader side by
// side with Qt's reader (QImage from the file, converted to the screen's
// format) and with a plain copy of the bytes that reach the screen. The
// bitmaps are written to a temporary folder once per run. After the runs a
// table gives each case's times, the ratios and the peak memory of one load.
#include "bench/LoadPeak.h"
#include "bench/MedianReporter.h"
#include "tools/writer/BmpWriter.h"
#include "platform/picture/PixelWindow.h"
#include "platform/painting/ScreenPicture.h"

#include <QImage>
#include <QImageReader>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using platform::BmpCompression;
using platform::BmpLayout;

const QSize screen(1920, 1080);

struct BenchCase {
    std::string name;
    BmpLayout layout;
    platform::BmpPixelSource pixel;
    fs::path file;
};

std::uint32_t photoLike(int x, int y)
{
    const auto channel = [](int v) { return static_cast<std::uint32_t>(v & 0xFF); };
    return 0xFF000000u | channel(x / 8 + ((x * y) >> 9)) << 16 | channel(y / 5 ^ x / 3) << 8 | channel((x + y) / 7);
}

BmpLayout layoutOf(int width, int height, int bits, BmpCompression compression = BmpCompression::None)
{
    BmpLayout layout;
    layout.width = width;
    layout.height = height;
    layout.bitsPerPixel = bits;
    layout.compression = compression;
    for (int i = 0; bits <= 8 && i < (1 << bits); ++i)
        layout.palette.push_back(photoLike(i * 5, i * 3) & 0xFFFFFF);
    return layout;
}

std::vector<BenchCase> benchCases()
{
    const auto indexed = [](int entries) {
        return [entries](int x, int y) { return static_cast<std::uint32_t>((x / 37 + (y / 23) * 3) % entries); };
    };
    return {
        {"1920x1080x24", layoutOf(1920, 1080, 24), photoLike, {}},
        {"6000x4000x24", layoutOf(6000, 4000, 24), photoLike, {}},
        {"6000x4000x8", layoutOf(6000, 4000, 8), indexed(256), {}},
        {"6000x4000rle8", layoutOf(6000, 4000, 8, BmpCompression::Rle8), indexed(256), {}},
        {"640x480x4", layoutOf(640, 480, 4), indexed(16), {}},
        {"20000x15000x24", layoutOf(20000, 15000, 24), photoLike, {}},
    };
}

// A temporary folder for the run's bitmaps, removed at the end.
class BenchFolder {
public:
    BenchFolder()
    {
        std::string pattern = (fs::temp_directory_path() / "screensa-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("cannot make a temporary folder");
        path_ = pattern;
    }
    ~BenchFolder() { fs::remove_all(path_); }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

QImage loadWithQt(const fs::path& file)
{
    return QImage(QString::fromStdString(file.string())).convertToFormat(QImage::Format_RGB32);
}

platform::ScreenPicture loadWithOurs(const fs::path& file)
{
    return platform::OpenedPicture(file, file.filename().string()).decode(screen, platform::PictureFit::Unscaled);
}

// The bytes that reach the screen, copied into a fresh screen image.
QImage copyScreenBytes(const std::vector<std::uint32_t>& source, QSize visible)
{
    QImage image(visible, QImage::Format_RGB32);
    const auto rowBytes = static_cast<std::size_t>(visible.width()) * 4;
    for (int y = 0; y < visible.height(); ++y)
        std::memcpy(image.scanLine(y), source.data() + static_cast<std::size_t>(y) * visible.width(), rowBytes);
    return image;
}

// Every benchmark here reports in milliseconds.
void printTable(const std::vector<BenchCase>& cases, const bench::MedianReporter& reporter)
{
    std::printf("\n%-16s %10s %10s %10s %9s %9s %10s %10s\n", "case (1920x1080)", "ours ms", "Qt ms", "memcpy ms",
                "Qt/ours", "ours/cpy", "ours MB", "Qt MB");
    for (const BenchCase& c : cases) {
        const bench::RunFigures* ours = reporter.find("load/" + c.name + "/screensa");
        const bench::RunFigures* qt = reporter.find("load/" + c.name + "/qt");
        const bench::RunFigures* copy = reporter.find("load/" + c.name + "/memcpy");
        if (ours == nullptr || copy == nullptr)
            continue;
        // A case Qt's reader cannot load shows no Qt figures.
        if (qt == nullptr) {
            std::printf("%-16s %10.3f %10s %10.3f %9s %9.2f %10.1f %10s\n", c.name.c_str(), ours->time, "-", copy->time,
                        "-", ours->time / copy->time, ours->counter("peak_MB"), "-");
            continue;
        }
        std::printf("%-16s %10.3f %10.3f %10.3f %9.1f %9.2f %10.1f %10.1f\n", c.name.c_str(), ours->time, qt->time,
                    copy->time, qt->time / ours->time, ours->time / copy->time, ours->counter("peak_MB"),
                    qt->counter("peak_MB"));
    }
}

void registerCase(const BenchCase& c)
{
    const fs::path file = c.file;
    benchmark::RegisterBenchmark(("load/" + c.name + "/screensa").c_str(), [file](benchmark::State& state) {
        state.counters["peak_MB"] = load_peak::measureInChild({"screensa", file.string()});
        for (auto _ : state)
            benchmark::DoNotOptimize(loadWithOurs(file).image.constBits());
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("load/" + c.name + "/qt").c_str(), [file](benchmark::State& state) {
        state.counters["peak_MB"] = load_peak::measureInChild({"qt", file.string()});
        for (auto _ : state) {
            const QImage image = loadWithQt(file);
            if (image.isNull()) {
                state.SkipWithError("Qt's reader could not load the file");
                break;
            }
            benchmark::DoNotOptimize(image.constBits());
        }
    })->Unit(benchmark::kMillisecond);
    const platform::PixelRect part =
        platform::visiblePart(c.layout.width, c.layout.height, screen.width(), screen.height());
    const QSize visible(part.width, part.height);
    benchmark::RegisterBenchmark(("load/" + c.name + "/memcpy").c_str(), [visible](benchmark::State& state) {
        const std::vector<std::uint32_t> source(static_cast<std::size_t>(visible.width()) * visible.height(),
                                                0xFF336699u);
        for (auto _ : state)
            benchmark::DoNotOptimize(copyScreenBytes(source, visible).constBits());
    })->Unit(benchmark::kMillisecond);
}

} // namespace

// The child side of the peak measurement: one load by the named loader.
int measurePeak(const std::string& loader, const fs::path& file)
{
    return load_peak::reportLoadPeak(
        [&] { return loader == "qt" ? !loadWithQt(file).isNull() : !loadWithOurs(file).image.isNull(); });
}

int main(int argc, char** argv)
{
    // Qt refuses images above its allocation limit; lift it so the peer reads
    // the largest file too.
    QImageReader::setAllocationLimit(0);
    if (argc == 4 && std::string(argv[1]) == "--peak")
        return measurePeak(argv[2], argv[3]);
    benchmark::Initialize(&argc, argv);
    const BenchFolder folder;
    std::vector<BenchCase> cases = benchCases();
    for (BenchCase& c : cases) {
        c.file = folder.path() / (c.name + ".bmp");
        platform::writeBmpFile(c.file, c.layout, c.pixel);
        registerCase(c);
    }
    bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printTable(cases, reporter);
    benchmark::Shutdown();
    return 0;
}
