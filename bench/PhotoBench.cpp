// Photos on a 1920 x 1080 screen, unscaled and fitted: a 24-megapixel JPEG
// and 12-megapixel PNG and WebP files. In the program's own process, our
// loader beside Qt's QImageReader (setScaledSize for the fitted case; in this
// benchmark only, Qt's image plugins are the peer). Under Xvfb, from exec to
// the picture on the screen, the real program beside feh (-F fitted, -F
// --zoom 100 unscaled), in turns. Peak memory per row: the growth of a fresh
// process's resident set for one load, and the programs' peak resident set
// while the picture shows. The tables at the end give medians and ratios.
// The program's fitted runs set Fit=1 in its settings file.
// The fitted decode alone, to 1920x1080 and 3840x2160: ours beside Qt's
// reader, vipsthumbnail to the fitted size and, for the JPEG, djpeg at the
// smallest M/8 scale that still covers the fitted size (each a process, its
// start and output file included; neither reports a time of its own).
#include "bench/LoadPeak.h"
#include "bench/MedianReporter.h"
#include "bench/ScreenStage.h"
#include "platform/picture/PictureFit.h"
#include "platform/painting/ScreenPicture.h"
#include "platform/picture/photo/AreaScaler.h"
#include "platform/picture/photo/PhotoPlan.h"
#include "tools/writer/PhotoWriter.h"

#include <QImage>
#include <QImageReader>

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <map>

namespace {

namespace fs = std::filesystem;
using namespace screen_bench;
using platform::PictureFit;

// The size both loaders fit to unless they are given another target, as registerFitted does.
const QSize screen(screenWidth, screenHeight);

// A photo's worth of detail (gradients under noise) with a patch of one
// colour in the middle, which tells the screen watcher the picture is there
// however it is scaled.
std::uint32_t photoPixel(int x, int y, int width, int height)
{
    constexpr int patch = 96;
    // The patch is 95 pixels square. A 6000 x 4000 photo fitted to 1620 x 1080 shrinks it to about
    // 25 pixels, still a solid area to find.
    if (std::abs(x - width / 2) < patch / 2 && std::abs(y - height / 2) < patch / 2)
        return 0xFF000000u | pictureColour;
    // The noise is a hash of the coordinates, so a pixel has the same colour in every run and
    // files stay comparable. The unsigned types matter: these products overflow, which wraps here
    // but would be undefined for int.
    std::uint32_t noise = static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(y) * 19349663u;
    noise = (noise ^ (noise >> 13)) * 0x5bd1e995u;
    // Five bits of the noise shift the base by -16 to +15. The clamp is needed at the ends of the
    // gradient, where a base of 0 could become -16 and spill into the neighbouring channels.
    const auto channel = [&](int base, int shift) {
        return static_cast<std::uint32_t>(std::clamp(base + static_cast<int>((noise >> shift) & 31) - 16, 0, 255));
    };
    // Shifts of 0, 5 and 10 give each channel its own bits, so the noise differs between red,
    // green and blue.
    return 0xFF000000u | channel(x * 255 / width, 0) << 16 | channel(y * 255 / height, 5) << 8 |
           channel((x + y) * 255 / (width + height), 10);
}

struct PhotoCase {
    std::string name;
    // Used for the file name and for the mask in the settings; main also compares it with "JPG" to
    // decide whether djpeg takes part.
    std::string extension;
    int width;
    int height;
    // Left empty for the HEIC case, which main encodes itself, so it must not be called there.
    std::function<std::string(int, int, const platform::PhotoPixelSource&)> encode;
    // Empty until main has chosen the folder; it must be set before the case is registered,
    // because the benchmarks keep a copy.
    fs::path file;
};

std::vector<PhotoCase> photoCases()
{
    return {
        {"jpeg-24mp",
         "JPG",
         6000,
         4000,
         [](int w, int h, const platform::PhotoPixelSource& p) {
             platform::JpegOptions options;
             options.quality = 90;
             options.subsampled = true;
             return platform::encodeJpeg(w, h, p, options);
         },
         {}},
        {"png-12mp",
         "PNG",
         4000,
         3000,
         [](int w, int h, const platform::PhotoPixelSource& p) { return platform::encodePng(w, h, p); },
         {}},
        {"webp-12mp",
         "WEBP",
         4000,
         3000,
         [](int w, int h, const platform::PhotoPixelSource& p) { return platform::encodeWebp(w, h, p); },
         {}},
    };
}

// These words are part of the row names and are also passed to the child process, where
// measurePeak compares against "fitted"; change them in both places.
const char* fitName(PictureFit fit) { return fit == PictureFit::Unscaled ? "unscaled" : "fitted"; }

// A failed read yields a null image, which the conversion passes on as null, so callers test
// isNull. The conversion is part of the measured time.
QImage loadWithQt(const fs::path& file, PictureFit fit, QSize target = screen)
{
    QImageReader reader(QString::fromStdString(file.string()));
    if (fit == PictureFit::FitToScreen) {
        const QSize size = reader.size();
        const platform::PixelRect fitted =
            platform::fittedSize(size.width(), size.height(), target.width(), target.height());
        // The size has to be set before read, which lets a format's plugin scale while it decodes
        // instead of afterwards.
        reader.setScaledSize(QSize(fitted.width, fitted.height));
    }
    return reader.read().convertToFormat(QImage::Format_RGB32);
}

QImage loadWithOurs(const fs::path& file, PictureFit fit, QSize target = screen)
{
    // The file is opened anew for each call, so the timings include opening as well as decoding.
    return platform::OpenedPicture(file, file.filename().string()).decode(target, fit).image;
}

// The smallest libjpeg scale M/8 whose output (sides rounded up) covers the fitted size.
int djpegEighths(int width, int height, QSize target)
{
    const platform::PixelRect fitted = platform::fittedSize(width, height, target.width(), target.height());
    int eighths = 1;
    // Adding 7 before dividing by 8 rounds up. For 6000 x 4000 on 1920 x 1080 the fitted size is
    // 1620 x 1080: 2/8 gives 1500 x 1000, too small, and 3/8 gives 2250 x 1500, so the answer is
    // 3. On 3840 x 2160 it is 5. The search stops at 8, the full size.
    while (eighths < 8 && ((width * eighths + 7) / 8 < fitted.width || (height * eighths + 7) / 8 < fitted.height))
        ++eighths;
    return eighths;
}

// One run of a program, its output thrown away; false where it failed.
bool runQuietly(const std::vector<std::string>& command)
{
    // The array only points into the strings of command, which therefore must outlive the spawn;
    // the casts serve the signature, as the strings are not written to.
    std::vector<char*> arguments;
    for (const std::string& argument : command)
        arguments.push_back(const_cast<char*>(argument.c_str()));
    // The argument list must end with a null pointer.
    arguments.push_back(nullptr);
    pid_t child = 0;
    // The program is looked up in PATH. The call returns an error number instead of setting errno,
    // so anything but 0 is a failure.
    if (posix_spawnp(&child, arguments[0], nullptr, nullptr, arguments.data(), environ) != 0)
        return false;
    int status = 0;
    // Waiting here makes the caller's clock cover the whole run and leaves no zombie behind. A
    // program ended by a signal counts as failed, as does a nonzero exit code.
    return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

double loadPeakMegabytes(const std::string& loader, const fs::path& file, PictureFit fit)
{
    // The order must match what main reads back: loader, fit, file. With the program's name and
    // "--peak" that makes the five arguments main tests for. The result is -1 when the child
    // fails.
    return load_peak::measureInChild({loader, fitName(fit), file.string()});
}

// The figures measured outside Google Benchmark's timing: the peaks, and the
// start-ups' medians.
struct Figures {
    // The zeros remain, and are printed, for a row whose benchmark did not run.
    double fehMs = 0, programMs = 0;
    double oursMb = 0, qtMb = 0, fehMb = 0, programMb = 0;
};
// Filled by the benchmark bodies under rowName's key and read by printTable once all have run.
std::map<std::string, Figures> figures;
// Made in main only after the "--peak" branch, so a measuring child never starts a stage of its
// own.
std::unique_ptr<Stage> stage;

// The one key for a case: registration, figures and table lookups all build on it, so they find
// each other only while they share it.
std::string rowName(const PhotoCase& c, PictureFit fit) { return c.name + "/" + fitName(fit); }

// Only registers; the bodies run later, from RunSpecifiedBenchmarks. They capture by value because
// row, file and the references passed in may be gone or changed by then.
void registerCase(const PhotoCase& c, PictureFit fit)
{
    const std::string row = rowName(c, fit);
    const fs::path file = c.file;
    benchmark::RegisterBenchmark(("decode/" + row + "/screensa").c_str(), [=](benchmark::State& state) {
        // Outside the timed loop, so the child's run does not count in the decode time. The
        // library may call the body several times while it settles the number of iterations; the
        // last measurement stays.
        figures[row].oursMb = loadPeakMegabytes("screensa", file, fit);
        for (auto _ : state)
            benchmark::DoNotOptimize(loadWithOurs(file, fit).constBits());
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("decode/" + row + "/qt").c_str(), [=](benchmark::State& state) {
        figures[row].qtMb = loadPeakMegabytes("qt", file, fit);
        for (auto _ : state) {
            const QImage image = loadWithQt(file, fit);
            if (image.isNull()) {
                state.SkipWithError("Qt's reader could not load the file");
                // SkipWithError only marks the run as failed and does not leave the loop, so the
                // break is required.
                break;
            }
            benchmark::DoNotOptimize(image.constBits());
        }
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("start/" + row).c_str(),
                                 [=](benchmark::State& state) {
                                     const std::string folder = "PHOTO" + std::to_string(c.width);
                                     // The photo gets a folder to itself on the stage's drive, so
                                     // the mask matches this one file, and feh is given the same
                                     // copy.
                                     const fs::path shown = stage->driveC / folder / file.filename();
                                     fs::create_directories(shown.parent_path());
                                     fs::copy_file(file, shown, fs::copy_options::overwrite_existing);
                                     // The settings are rewritten for each case because the
                                     // program takes its folder, mask and fit from them, while feh
                                     // is told on its command line.
                                     stage->writeSettings(folder + "\\*." + c.extension,
                                                          std::string("Time=0\r\nDelay=0\r\n") +
                                                              (fit == PictureFit::FitToScreen ? "Fit=1\r\n" : ""));
                                     std::vector<std::string> feh = {"feh", "-F"};
                                     if (fit == PictureFit::Unscaled)
                                         feh.insert(feh.end(), {"--zoom", "100"});
                                     feh.push_back(shown.string());
                                     const std::vector<std::pair<std::string, std::vector<std::string>>> contenders = {
                                         {"screensa", {program()}}, {"feh", feh}};
                                     std::map<std::string, std::vector<double>> times, peaks;
                                     std::size_t turn = 0;
                                     for (auto _ : state) {
                                         for (std::size_t i = 0; i < contenders.size(); ++i) {
                                             // The starting contender changes every turn: turn 0
                                             // runs screensa then feh, turn 1 feh then screensa.
                                             // Neither always profits from what the other left in
                                             // the file cache.
                                             const auto& [name, command] = contenders[(turn + i) % contenders.size()];
                                             const Stage::Shown result =
                                                 stage->startToPicture(command, pictureColour, 6);
                                             times[name].push_back(result.milliseconds);
                                             peaks[name].push_back(result.peakMegabytes);
                                         }
                                         // Each contender runs once a turn, so the last entry
                                         // belongs to this turn. The library wants seconds. Only
                                         // the program's time is reported here; feh's goes to the
                                         // table through figures.
                                         state.SetIterationTime(times["screensa"].back() / 1000.0);
                                         ++turn;
                                     }
                                     Figures& f = figures[row];
                                     f.programMs = median(times["screensa"]);
                                     f.fehMs = median(times["feh"]);
                                     f.programMb = median(peaks["screensa"]);
                                     f.fehMb = median(peaks["feh"]);
                                     // The folder is named by width alone, so the PNG and WebP
                                     // cases share PHOTO4000; without the removal the next case
                                     // would find the former files there.
                                     fs::remove_all(shown.parent_path());
                                 })
        ->Iterations(7)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
}

// printFittedTable walks the same list, so a target added here gets its benchmarks and its table
// rows together.
const std::vector<QSize> fitTargets = {{1920, 1080}, {3840, 2160}};

// Part of the benchmark names and also the value of vipsthumbnail's --size, so the form must stay
// width, "x", height.
std::string targetName(QSize target) { return std::to_string(target.width()) + "x" + std::to_string(target.height()); }

// A program's run from its start to its end, as the row `name`.
void registerProcess(const std::string& name, const std::vector<std::string>& command, const std::string& failure)
{
    // Manual timing makes the library add "/manual_time" to the name, which the lookup in
    // printFittedTable has to include.
    benchmark::RegisterBenchmark(
        name.c_str(),
        [=](benchmark::State& state) {
            for (auto _ : state) {
                const auto begun = std::chrono::steady_clock::now();
                if (!runQuietly(command)) {
                    state.SkipWithError(failure.c_str());
                    break;
                }
                // Wall-clock time from before the spawn until the child has been reaped, in
                // seconds as the library expects. The processor time of this process would miss
                // the child's work.
                state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count());
            }
        })
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
}

void registerFitted(const PhotoCase& c, const fs::path& file, bool isJpeg)
{
    // Every contender gets the same file and target, so a row of the table compares like with
    // like, save for djpeg's coarser steps.
    for (const QSize target : fitTargets) {
        const std::string row = "fit/" + c.name + "/" + targetName(target);
        benchmark::RegisterBenchmark((row + "/screensa").c_str(), [=](benchmark::State& state) {
            for (auto _ : state)
                benchmark::DoNotOptimize(loadWithOurs(file, PictureFit::FitToScreen, target).constBits());
        })->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((row + "/qt").c_str(), [=](benchmark::State& state) {
            for (auto _ : state) {
                const QImage image = loadWithQt(file, PictureFit::FitToScreen, target);
                if (image.isNull()) {
                    state.SkipWithError("Qt's reader could not load the file");
                    break;
                }
                benchmark::DoNotOptimize(image.constBits());
            }
        })->Unit(benchmark::kMillisecond);
        // vips writes its own uncompressed format, to a file as it takes no /dev/null.
        const fs::path thumbnail = file.parent_path() / "THUMBNAIL.v";
        // Each run overwrites the same thumbnail file, so writing it is part of vips's time.
        registerProcess(row + "/vips",
                        {"vipsthumbnail", file.string(), "--size", targetName(target), "-o", thumbnail.string()},
                        "vipsthumbnail failed (package libvips-tools)");
        // djpeg reads JPEG only; for the other formats the lookup finds no run and the table shows
        // 0.0.
        if (!isJpeg)
            continue;
        // djpeg stops at the scaled decode, 2250 x 1500 where 1620 x 1080 is wanted, so its time
        // leaves out the last scaling step. registerScaling measures that step by itself.
        const std::string scale = std::to_string(djpegEighths(c.width, c.height, target)) + "/8";
        registerProcess(row + "/djpeg", {"djpeg", "-scale", scale, "-outfile", "/dev/null", file.string()},
                        "djpeg failed (package libjpeg-turbo-progs)");
    }
}

// What remains ours after libjpeg at 5/8 and 3/8: the area scaler alone, from the scaled decode to the fitted size.
void registerScaling()
{
    struct Scaling {
        int inWidth, inHeight, outWidth, outHeight;
    };
    // Both follow from the 6000 x 4000 photo: 5/8 is 3750 x 2500 and 3/8 is 2250 x 1500, each
    // scaled to the fitted size for one of fitTargets. Change them along with the photo's size or
    // the targets.
    for (const Scaling c : {Scaling{3750, 2500, 3240, 2160}, Scaling{2250, 1500, 1620, 1080}}) {
        const std::string name = "scale/" + std::to_string(c.inWidth) + "x" + std::to_string(c.inHeight) + "-to-" +
                                 std::to_string(c.outWidth) + "x" + std::to_string(c.outHeight);
        benchmark::RegisterBenchmark(name.c_str(), [c](benchmark::State& state) {
            // Sixteen rows are made once and used in turn, which keeps the making of pixels out of
            // the timing and the source small: 3750 x 16 pixels of four bytes are 240,000 bytes.
            constexpr int rowsKept = 16;
            std::vector<std::uint32_t> rows(static_cast<std::size_t>(c.inWidth) * rowsKept);
            for (std::size_t i = 0; i < rows.size(); ++i)
                rows[i] =
                    photoPixel(static_cast<int>(i) % c.inWidth, static_cast<int>(i) / c.inWidth, c.inWidth, rowsKept);
            // Folding the first pixel of each output row into this value gives the result a use,
            // so the compiler cannot drop the scaling.
            std::uint32_t seen = 0;
            for (auto _ : state) {
                // A new scaler for every iteration, since each one takes the rows of a single
                // picture; its construction is timed too.
                platform::AreaScaler scaler(c.inWidth, c.inHeight, c.outWidth, c.outHeight,
                                            [&](const std::uint32_t* row) { seen ^= row[0]; });
                // As many rows as the declared input height are put in, with row 16 reusing row 0
                // and so on.
                for (int y = 0; y < c.inHeight; ++y)
                    scaler.put(rows.data() + static_cast<std::ptrdiff_t>(y % rowsKept) * c.inWidth);
            }
            benchmark::DoNotOptimize(seen);
        })->Unit(benchmark::kMillisecond);
    }
}

void printFittedTable(const std::vector<PhotoCase>& cases, const bench::MedianReporter& reporter)
{
    const auto ms = [&](const std::string& name) {
        const bench::RunFigures* run = reporter.find(name);
        // A benchmark that was filtered out, failed or was never registered reads as 0.0.
        return run == nullptr ? 0.0 : run->time;
    };
    // A manually timed run is named with "/manual_time" after it.
    std::printf("\nfitted decode alone: ms (medians)\n");
    // Ours divided by theirs, so below 1 the program is faster; 0.00 means there was no figure to
    // divide by.
    const auto ratio = [](double ours, double theirs) { return theirs > 0 ? ours / theirs : 0.0; };
    std::printf("%-28s %8s %8s %8s %8s %10s %8s %9s\n", "case", "ours", "djpeg", "Qt", "vips", "ours/djpeg", "ours/Qt",
                "ours/vips");
    for (const PhotoCase& c : cases) {
        for (const QSize target : fitTargets) {
            const std::string row = "fit/" + c.name + "/" + targetName(target);
            const double ours = ms(row + "/screensa"), djpeg = ms(row + "/djpeg/manual_time"), qt = ms(row + "/qt"),
                         vips = ms(row + "/vips/manual_time");
            // Adding 4 skips the leading "fit/" of the row name.
            std::printf("%-28s %8.1f %8.1f %8.1f %8.1f %10.2f %8.2f %9.2f\n", row.c_str() + 4, ours, djpeg, qt, vips,
                        ratio(ours, djpeg), ratio(ours, qt), ratio(ours, vips));
        }
    }
}

// The in-process times are the decode benchmarks' own (medians with --benchmark_repetitions).
void printTable(const std::vector<PhotoCase>& cases, const bench::MedianReporter& reporter)
{
    const auto decodeMs = [&](const std::string& row, const std::string& loader) {
        const bench::RunFigures* run = reporter.find("decode/" + row + "/" + loader);
        return run == nullptr ? 0.0 : run->time;
    };
    std::printf("\nphotos on a 1920x1080 screen: ms (medians), peak MB\n");
    std::printf("%-20s %8s %8s %8s %9s %9s %9s %8s %8s %8s %9s\n", "case", "ours", "Qt", "Qt/ours", "screensa", "feh",
                "feh/ours", "ours MB", "Qt MB", "feh MB", "saver MB");
    for (const PhotoCase& c : cases) {
        for (const PictureFit fit : {PictureFit::Unscaled, PictureFit::FitToScreen}) {
            const std::string row = rowName(c, fit);
            // The lookup creates a row of zeros when the start-up and decode benchmarks of this
            // case did not run.
            const Figures& f = figures[row];
            const double oursMs = decodeMs(row, "screensa"), qtMs = decodeMs(row, "qt");
            // These ratios are the other way round from the fitted table's: theirs divided by
            // ours, so above 1 the program is faster.
            std::printf("%-20s %8.1f %8.1f %8.1f %9.1f %9.1f %9.2f %8.1f %8.1f %8.1f %9.1f\n", row.c_str(), oursMs,
                        qtMs, qtMs / oursMs, f.programMs, f.fehMs, f.fehMs / f.programMs, f.oursMb, f.qtMb, f.fehMb,
                        f.programMb);
        }
    }
}

// The child side of loadPeakMegabytes: one load by the named loader.
int measurePeak(const std::string& loader, const std::string& fit, const fs::path& file)
{
    // Must agree with fitName: any word but "fitted" is taken as unscaled.
    const PictureFit how = fit == "fitted" ? PictureFit::FitToScreen : PictureFit::Unscaled;
    // The image is freed as soon as its null test is done, but the report reads the process's
    // high-water mark, which still includes it.
    return load_peak::reportLoadPeak(
        [&] { return loader == "qt" ? !loadWithQt(file, how).isNull() : !loadWithOurs(file, how).isNull(); });
}

} // namespace

// Runs either as the measuring child, which does one load and exits, or as the benchmark proper:
// stage first, then the photo files, then registration, the runs and the tables.
int main(int argc, char** argv)
{
    // Zero lifts Qt's limit on the memory of one image. It is set before the branch below so that
    // the child loads under the same terms as the parent.
    QImageReader::setAllocationLimit(0);
    // Tested before anything else is set up: the child needs no stage, and memory taken here would
    // blur the growth it is to measure.
    if (argc == 5 && std::string(argv[1]) == "--peak")
        return measurePeak(argv[2], argv[3], argv[4]);
    benchmark::Initialize(&argc, argv);
    stage = std::make_unique<Stage>();
    // The originals live in the stage's own data root, so the stage has to exist before the photos
    // are written.
    const fs::path folder = stage->dataRoot.home() / "photos";
    fs::create_directories(folder);
    std::vector<PhotoCase> cases = photoCases();
    // By reference, since the file path set here is what the registrations copy.
    for (PhotoCase& c : cases) {
        c.file = folder / ("PHOTO." + c.extension);
        const int w = c.width, h = c.height;
        // The stream is a temporary, closed at the end of the statement, so the file is complete
        // before any benchmark opens it.
        std::ofstream(c.file, std::ios::binary)
            << c.encode(w, h, [w, h](int x, int y) { return photoPixel(x, y, w, h); });
        for (const PictureFit fit : {PictureFit::Unscaled, PictureFit::FitToScreen})
            registerCase(c, fit);
        registerFitted(c, c.file, c.extension == "JPG");
    }
    // HEIC for the fitted decode only (feh has no reader for it).
    PhotoCase heic{"heic-12mp", "HEIC", 4000, 3000, {}, folder / "PHOTO.HEIC"};
    std::ofstream(heic.file, std::ios::binary) << platform::encodeHeif(
        heic.width, heic.height, [&](int x, int y) { return photoPixel(x, y, heic.width, heic.height); },
        platform::HeifCodec::Hevc);
    registerFitted(heic, heic.file, false);
    registerScaling();
    // HEIC joins only this list: it has no decode or start benchmarks, so printTable would have
    // nothing to show for it.
    std::vector<PhotoCase> fittedCases = cases;
    fittedCases.push_back(heic);
    bench::MedianReporter reporter;
    // Passing the reporter keeps the usual console output and also collects the figures the tables
    // look up by name.
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    printTable(cases, reporter);
    printFittedTable(fittedCases, reporter);
    // Ends the stage here, while main is still running, instead of leaving it to the destruction
    // of globals after main.
    stage.reset();
    return 0;
}
