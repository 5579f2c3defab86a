// What one photo load lifts a fresh process's resident set by (the file, the decoder's buffers, the screen image),
// per kind, unscaled and fitted, on a 1920x1080 and a 3840x2160 screen: each load in a process of its own. Beside
// it, the decode time of a 12-megapixel HEIC grid (512-pixel cells, as cameras write them), which libheif decodes
// on its threads. Photos as in PhotoBench: a 24-megapixel JPEG, 12-megapixel PNG, WebP and HEIC.
#include "bench/LoadPeak.h"
#include "platform/painting/ScreenImageMemory.h"
#include "platform/painting/ScreenPicture.h"
#include "platform/picture/PictureFit.h"
#include "tools/writer/PhotoWriter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <map>

namespace {

namespace fs = std::filesystem;
using platform::PictureFit;

// Gradients under noise of up to 16 levels either way: a photo's worth of detail for the encoders.
std::uint32_t photoPixel(int x, int y, int width, int height)
{
    std::uint64_t noise = (static_cast<std::uint64_t>(y) << 32 | static_cast<std::uint32_t>(x)) * 0x9E3779B97F4A7C15u;
    noise ^= noise >> 29;
    std::uint32_t pixel = 0xFF000000u;
    const int bases[] = {x * 255 / width, y * 255 / height, (x + y) * 255 / (width + height)};
    for (int channel = 0; channel < 3; ++channel) {
        const int level = bases[channel] + static_cast<int>(noise >> (8 * channel) & 31) - 16;
        pixel |= static_cast<std::uint32_t>(std::clamp(level, 0, 255)) << (16 - 8 * channel);
    }
    return pixel;
}

struct Photo {
    std::string name;
    fs::path file;
};

std::string encoded(const std::string& kind, int w, int h)
{
    const platform::PhotoPixelSource pixel = [w, h](int x, int y) { return photoPixel(x, y, w, h); };
    if (kind == "JPG") {
        platform::JpegOptions options;
        options.quality = 90;
        options.subsampled = true;
        return platform::encodeJpeg(w, h, pixel, options);
    }
    if (kind == "PNG")
        return platform::encodePng(w, h, pixel);
    if (kind == "WEBP")
        return platform::encodeWebp(w, h, pixel);
    return platform::encodeHeif(w, h, pixel, platform::HeifCodec::Hevc);
}

const std::vector<QSize> screens = {{1920, 1080}, {3840, 2160}};
const char* fitName(PictureFit fit) { return fit == PictureFit::Unscaled ? "unscaled" : "fitted"; }

bool load(const fs::path& file, PictureFit fit, QSize screen)
{
    return !platform::OpenedPicture(file, file.filename().string()).decode(screen, fit).image.isNull();
}

std::map<std::string, double> peaks;

} // namespace

int main(int argc, char** argv)
{
    // As the program does at its start.
    platform::keepPictureMemoryOffTheHeap();
    if (argc == 6 && std::string(argv[1]) == "--peak")
        return load_peak::reportLoadPeak([&] {
            return load(argv[5], std::string(argv[4]) == "fitted" ? PictureFit::FitToScreen : PictureFit::Unscaled,
                        QSize(std::atoi(argv[2]), std::atoi(argv[3])));
        });
    benchmark::Initialize(&argc, argv);
    const fs::path folder = fs::temp_directory_path() / ("screensa-photo-memory-" + std::to_string(getpid()));
    fs::create_directories(folder);
    std::vector<Photo> photos;
    for (const auto& [kind, w, h] : std::vector<std::tuple<std::string, int, int>>{
             {"JPG", 6000, 4000}, {"PNG", 4000, 3000}, {"WEBP", 4000, 3000}, {"HEIC", 4000, 3000}}) {
        photos.push_back({kind, folder / ("PHOTO." + kind)});
        std::ofstream(photos.back().file, std::ios::binary) << encoded(kind, w, h);
    }
    for (const Photo& photo : photos) {
        for (const QSize screen : screens) {
            for (const PictureFit fit : {PictureFit::Unscaled, PictureFit::FitToScreen}) {
                const std::string row = photo.name + "/" + fitName(fit) + "/" + std::to_string(screen.width()) + "x" +
                                        std::to_string(screen.height());
                peaks[row] = load_peak::measureInChild({std::to_string(screen.width()), std::to_string(screen.height()),
                                                        fitName(fit), photo.file.string()});
            }
        }
    }
    const fs::path grid = folder / "GRID.HEIC";
    std::ofstream(grid, std::ios::binary)
        << platform::encodeHeifGrid(512, 8, 6, [](int x, int y) { return photoPixel(x, y, 512, 512); });
    for (const QSize screen : screens)
        benchmark::RegisterBenchmark(("decode/heic-grid-12mp/fitted/" + std::to_string(screen.width())).c_str(),
                                     [=](benchmark::State& state) {
                                         for (auto _ : state)
                                             benchmark::DoNotOptimize(load(grid, PictureFit::FitToScreen, screen));
                                     })
            ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("\none load's growth of a fresh process's resident set, MB\n");
    for (const auto& [row, megabytes] : peaks)
        std::printf("%-28s %8.1f\n", row.c_str(), megabytes);
    fs::remove_all(folder);
    return 0;
}
