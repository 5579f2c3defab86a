// Small files that ask for far more work than they show: each load is held
// to what the screen shows, or refused, before the work is done.
#include "platform/picture/PictureKind.h"
#include "platform/picture/photo/PhotoReaders.h"
#include "tests/picture/PhotoFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>

namespace {

using namespace platform;
using picture_testing::PhotoFolder;

// Bytes in memory that remember how far into them a reader went.
class WatchedSource final : public ByteSource {
public:
    explicit WatchedSource(const std::string& bytes)
        : memory_({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()})
    {}
    std::uint64_t size() const override { return memory_.size(); }
    Bytes read(std::uint64_t offset, std::size_t count) override
    {
        const Bytes part = memory_.read(offset, count);
        furthest_ = std::max(furthest_, offset + part.size());
        return part;
    }
    std::uint64_t furthest() const { return furthest_; }

private:
    MemorySource memory_;
    std::uint64_t furthest_ = 0;
};

std::string progressiveJpeg(int extraScans)
{
    return encodeJpeg(64, 64, picture_testing::smoothPattern(64, 64), {.progressive = true, .extraScans = extraScans});
}

// Each scan passes over the whole picture; a hundred is as many as a file
// may have.
TEST(CostlyPhoto, AJpegOfMoreThanAHundredScansIsNotValid)
{
    const int written = jpegScanCount(progressiveJpeg(0));
    ASSERT_GT(written, 1);
    const PhotoFolder folder;
    EXPECT_EQ(folder.messageOf("A.JPG", progressiveJpeg(100 - written)), "loaded");
    EXPECT_EQ(folder.messageOf("A.JPG", progressiveJpeg(101 - written)), "JPEG image is not valid");
    EXPECT_EQ(folder.messageOf("A.JPG", progressiveJpeg(3000), {640, 480}, PictureFit::FitToScreen),
              "JPEG image is not valid");
}

// One interlaced frame of 65535 x 65535 pixels of one colour, 3 MB of codes.
GifFrame hugeInterlacedFrame(int screenWidth, int screenHeight)
{
    GifFrame frame;
    frame.screenWidth = screenWidth;
    frame.screenHeight = screenHeight;
    frame.width = frame.height = 65535;
    frame.interlaced = true;
    frame.palette = {0x336699, 0xFFFFFF};
    return frame;
}

// The frame's rows are read up to the last one that shows: on a screen of
// one row, the first row of the first pass.
TEST(CostlyPhoto, AGifFrameIsReadOnlyAsFarAsItsScreenShows)
{
    const std::string file = encodeFlatGif(hugeInterlacedFrame(1, 1));
    WatchedSource source(file);
    const auto reader = openPhotoReader(PictureKind::Gif, source);
    const PhotoPlan plan = planPhoto(reader->shape(), 800, 600, PictureFit::Unscaled);
    std::uint32_t pixel = 0;
    decodePhoto(*reader, plan, {&pixel, 1});
    EXPECT_EQ(pixel, 0xFF336699u);
    // The first row's codes, and giflib's read-ahead of a block.
    EXPECT_LT(source.furthest(), 4096u) << "of " << file.size();
}

// A WebP's rows come in the order of its data: the middle 64 of 2400 are
// decoded from not much more than the first half of the file.
TEST(CostlyPhoto, AWebpIsReadOnlyAsFarAsItsScreenShows)
{
    const std::string file = encodeWebp(640, 2400, picture_testing::noisePixel);
    WatchedSource source(file);
    const auto reader = openPhotoReader(PictureKind::WebP, source);
    const PhotoPlan plan = planPhoto(reader->shape(), 640, 64, PictureFit::Unscaled);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(plan.visible.area()));
    decodePhoto(*reader, plan, {pixels.data(), plan.visible.width});
    EXPECT_LT(source.furthest(), file.size() * 3 / 4) << "of " << file.size();
}

// The second row is in the last pass, half the frame's codes in: more than
// the largest picture's pixels to read for one pixel.
TEST(CostlyPhoto, AGifWhoseShownRowsLieDeepInItsCodesIsNotValid)
{
    const PhotoFolder folder;
    EXPECT_EQ(folder.messageOf("A.GIF", encodeFlatGif(hugeInterlacedFrame(1, 2))), "GIF image is not valid");
    EXPECT_EQ(folder.messageOf("A.GIF", encodeFlatGif(hugeInterlacedFrame(1, 2)), {640, 480}, PictureFit::FitToScreen),
              "GIF image is not valid");
}

std::uint32_t tilePixel(int x, int y)
{
    return 0xFF000000u | static_cast<std::uint32_t>(x * 4 % 256) << 16 | static_cast<std::uint32_t>(y * 4 % 256) << 8;
}

std::string heifGrid(int cells, int tileSide = 512) { return encodeHeifGrid(tileSide, cells, cells, tilePixel); }

// The process's peak resident set so far, in MB.
long peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

// libheif decodes every cell of a grid into one image of the grid's size:
// 32 x 32 cells of 512 pixels (268 megapixels, 1.8 GB) are refused before
// any of it is made, 15 x 15 are over the cap, 14 x 14 (51 megapixels,
// about 360 MB) under it.
TEST(CostlyPhoto, AHeifGridIsRefusedPastTheDecodeCap)
{
    const PhotoFolder folder;
    const std::string huge = heifGrid(32);
    const long before = peakMegabytes();
    EXPECT_EQ(folder.messageOf("A.HEIC", huge, {800, 600}), "HEIF image is not valid");
    EXPECT_EQ(folder.messageOf("A.HEIC", huge, {800, 600}, PictureFit::FitToScreen), "HEIF image is not valid");
    EXPECT_LT(peakMegabytes() - before, 128);
    EXPECT_EQ(folder.messageOf("A.HEIC", heifGrid(15)), "HEIF image is not valid");
    EXPECT_EQ(folder.messageOf("A.HEIC", heifGrid(14)), "loaded");
    // Every cell shows the one tile.
    const ScreenPicture small = folder.load("A.HEIC", heifGrid(3, 64), {640, 480});
    ASSERT_EQ(small.size, QSize(192, 192));
    const picture_testing::Pixels pixels = picture_testing::pixelsOf(small.image);
    EXPECT_EQ(picture_testing::largestDifference(picture_testing::partOf(pixels, 128, 64, 64, 64),
                                                 picture_testing::partOf(pixels, 0, 0, 64, 64)),
              0);
}

struct DriverRun {
    std::string output;
    int status = -1;
};

// One load by the driver built without the sanitizers, its address space
// held to 1.2 GB; with `stackKilobytes`, its threads' stacks too, and a
// minute for the load (the fault it shows is a wait for ever).
DriverRun loadInLimitedProcess(const std::filesystem::path& file, const char* screen, int stackKilobytes = 0)
{
    const std::string limits =
        stackKilobytes > 0 ? "ulimit -s " + std::to_string(stackKilobytes) + " && ulimit -v 1200000 && exec timeout 60 "
                           : "ulimit -v 1200000 && exec ";
    const std::string command = limits + "'" SCREENSA_PHOTO_LOAD_DRIVER "' '" + file.string() + "' " + screen + " 2>&1";
    FILE* child = ::popen(command.c_str(), "r");
    if (child == nullptr)
        return {};
    DriverRun run;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, child) != nullptr)
        run.output += buffer;
    run.status = ::pclose(child);
    return run;
}

// The same pictures in a process that may map only 1.2 GB: each load ends
// with its text, and none ends the process.
TEST(CostlyPhoto, NoCostlyPictureEndsAProcessOfLimitedMemory)
{
    const PhotoFolder folder;
    const struct {
        const char* name;
        std::string bytes;
        const char* screen;
        const char* expected;
    } loads[] = {
        {"GRID.HEIC", heifGrid(32), "800 600", "HEIF image is not valid\n"},
        {"GRID.HEIC", heifGrid(32), "800 600 fit", "HEIF image is not valid\n"},
        {"LARGEST.HEIC", heifGrid(14), "800 600 fit", "loaded\n"},
        {"DOT.GIF", encodeFlatGif(hugeInterlacedFrame(1, 1)), "800 600", "loaded\n"},
        {"TWO.GIF", encodeFlatGif(hugeInterlacedFrame(1, 2)), "800 600", "GIF image is not valid\n"},
        {"SCANS.JPG", progressiveJpeg(3000), "800 600", "JPEG image is not valid\n"},
    };
    for (const auto& load : loads) {
        const DriverRun run = loadInLimitedProcess(folder.folder().write(load.name, load.bytes), load.screen);
        EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0)
            << load.name << " " << load.screen << " ended with " << run.status << ": " << run.output;
        EXPECT_EQ(run.output, load.expected) << load.name << " " << load.screen;
    }
}

// libheif's HEVC decoder waits for ever on a worker thread that could not
// start: with stacks of 1.19 GB no thread fits beside the decode, and the
// load ends short of libheif as a lack of memory.
TEST(CostlyPhoto, NoHeifDecodeWaitsForAThreadThatCannotStart)
{
    const PhotoFolder folder;
    const DriverRun run = loadInLimitedProcess(folder.folder().write("A.HEIC", heifGrid(3)), "800 600", 1190000);
    EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) << run.status << ": " << run.output;
    EXPECT_EQ(run.output, "out of memory\n");
}

} // namespace
