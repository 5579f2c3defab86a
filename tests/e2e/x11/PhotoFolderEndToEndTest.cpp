#include "tests/e2e/harness/ColourDistance.h"
#include "tests/e2e/harness/SaverRun.h"
#include "tools/writer/PhotoWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <map>
#include <thread>

using namespace std::chrono_literals;

namespace {

constexpr int screenWidth = 640;
constexpr int screenHeight = 480;
constexpr std::uint32_t background = 0xFF0000; // BackGround=255 (0x00BBGGRR)

// Every photo shows as 1600 x 600 in quarters: its own colour at the top
// left, three shared ones elsewhere. Fitted to 640 x 480 that is 640 x 240 at
// (0, 120), the quarters meeting at (320, 240).
constexpr int photoWidth = 1600;
constexpr int photoHeight = 600;
constexpr std::uint32_t topRight = 0x2050A0;
constexpr std::uint32_t bottomLeft = 0xE0C040;
constexpr std::uint32_t bottomRight = 0x30A050;

std::uint32_t quarterColour(std::uint32_t own, bool right, bool bottom)
{
    if (bottom)
        return right ? bottomRight : bottomLeft;
    return right ? topRight : own;
}

platform::PhotoPixelSource shownPattern(std::uint32_t own)
{
    return [own](int x, int y) { return 0xFF000000u | quarterColour(own, x >= photoWidth / 2, y >= photoHeight / 2); };
}

// A camera's JPEG: stored on its side with EXIF orientation 6 (turn a
// quarter clockwise to show), so only a reader that applies it shows the
// pattern upright.
std::string cameraJpeg(std::uint32_t own)
{
    const auto shown = shownPattern(own);
    platform::JpegOptions options;
    options.orientation = 6;
    options.subsampled = true;
    return platform::encodeJpeg(
        photoHeight, photoWidth, [&](int x, int y) { return shown(photoWidth - 1 - y, x); }, options);
}

std::string paletteGif(std::uint32_t own)
{
    platform::GifFrame frame;
    frame.screenWidth = frame.width = photoWidth;
    frame.screenHeight = frame.height = photoHeight;
    frame.palette = {own, topRight, bottomLeft, bottomRight};
    return platform::encodeGif(frame, [](int x, int y) {
        const bool right = x >= photoWidth / 2;
        const bool bottom = y >= photoHeight / 2;
        return bottom ? (right ? 3 : 2) : (right ? 1 : 0);
    });
}

struct Photo {
    const char* name;
    std::uint32_t own;
    int tolerance; // per channel: the lossy kinds may stray a little
    std::string bytes;
};

using e2e::channelDistance;

// Where the screen is checked: inside each quarter, clear of the edges where
// the area averaging mixes two colours, and the background above and below.
struct Sample {
    int x;
    int y;
};
const std::vector<Sample> pictureSamples{{40, 140}, {160, 180}, {300, 230}, {340, 130}, {480, 200}, {620, 230},
                                         {20, 250}, {200, 300}, {300, 350}, {340, 250}, {500, 300}, {630, 350}};
const std::vector<Sample> backgroundSamples{{300, 10}, {320, 60}, {630, 110}, {10, 370}, {320, 420}};

std::uint32_t expectedAt(const Sample& sample, std::uint32_t own)
{
    return quarterColour(own, sample.x >= screenWidth / 2, sample.y >= screenHeight / 2);
}

// A folder of phone photos (and one HEIC) in subfolders, with the settings that reach them:
// every photo is shown in each round, upright, fitted whole to the screen,
// its colours those it was written with, in a shuffled order.
TEST(PhotoFolderEndToEnd, PhotosOfEveryKindInSubfoldersShowFittedAndShuffled)
{
    e2e::SaverRun run({{screenWidth, screenHeight}});
    std::vector<Photo> photos{
        {"FOTKY/a.jpg", 0x00C000, 12, cameraJpeg(0x00C000)},
        {"FOTKY/Leto/b.png", 0x0000C0, 1, platform::encodePng(photoWidth, photoHeight, shownPattern(0x0000C0))},
        {"FOTKY/Leto/More/c.webp", 0xC000C0, 12, platform::encodeWebp(photoWidth, photoHeight, shownPattern(0xC000C0))},
        {"FOTKY/Zima/d.gif", 0x00C0C0, 1, paletteGif(0x00C0C0)},
        {"FOTKY/Zima/e.JPEG", 0x804000, 12, platform::encodeJpeg(photoWidth, photoHeight, shownPattern(0x804000))},
        // libheif is loaded only when the first such picture is read.
        {"FOTKY/Zima/f.heic", 0x600090, 12,
         platform::encodeHeif(photoWidth, photoHeight, shownPattern(0x600090), platform::HeifCodec::Hevc)},
    };
    for (const Photo& photo : photos)
        run.file(photo.name, photo.bytes);
    // Outside the mask: never shown.
    run.picture("FOTKY/x.bmp", 100, 80, 0xFFFFFF);
    run.settings({"BackGround=255", "Delay=1", "Path=C:\\FOTKY", "Time=0",
                  "Mask=*.jpg;*.jpeg;*.png;*.webp;*.gif;*.heic", "Fit=1", "Shuffle=1", "Subfolders=1"});
    run.start({"/s"});

    // Whole-screen reads, each at one moment; the photo is told by its own
    // colour at the top left quarter.
    const auto identify = [&](const std::vector<std::uint32_t>& screen) -> const Photo* {
        const std::uint32_t colour = screen[140 * screenWidth + 40];
        for (const Photo& photo : photos)
            if (channelDistance(colour, photo.own) <= photo.tolerance)
                return &photo;
        return nullptr;
    };
    constexpr std::size_t rounds = 2;
    std::vector<const Photo*> shown;
    std::map<const Photo*, int> checked;
    const auto deadline = std::chrono::steady_clock::now() + 90s;
    while (shown.size() < rounds * photos.size() && std::chrono::steady_clock::now() < deadline) {
        const auto screen = run.x().pixels(0, 0, screenWidth, screenHeight);
        const Photo* photo = identify(screen);
        if (photo && (shown.empty() || shown.back() != photo)) {
            shown.push_back(photo);
            ++checked[photo];
            for (const Sample& sample : pictureSamples) {
                const std::uint32_t actual = screen[sample.y * screenWidth + sample.x];
                EXPECT_LE(channelDistance(actual, expectedAt(sample, photo->own)), photo->tolerance)
                    << photo->name << " at (" << sample.x << ", " << sample.y << ") shows " << std::hex << actual
                    << " for " << expectedAt(sample, photo->own);
            }
            for (const Sample& sample : backgroundSamples)
                EXPECT_EQ(screen[sample.y * screenWidth + sample.x], background)
                    << photo->name << " is not fitted: (" << sample.x << ", " << sample.y << ") is not the background";
        }
        // Below the credit, which is white.
        EXPECT_EQ(std::count(screen.begin() + 60 * screenWidth, screen.end(), 0xFFFFFFu), 0)
            << "a bitmap outside the mask showed";
        std::this_thread::sleep_for(50ms);
    }
    ASSERT_EQ(shown.size(), rounds * photos.size()) << "the show did not go through two rounds";

    bool everyRoundInListingOrder = true;
    for (std::size_t round = 0; round < rounds; ++round) {
        std::vector<const Photo*> inRound(shown.begin() + static_cast<std::ptrdiff_t>(round * photos.size()),
                                          shown.begin() + static_cast<std::ptrdiff_t>((round + 1) * photos.size()));
        everyRoundInListingOrder = everyRoundInListingOrder &&
                                   std::equal(inRound.begin(), inRound.end(), photos.begin(),
                                              [](const Photo* seen, const Photo& listed) { return seen == &listed; });
        std::sort(inRound.begin(), inRound.end());
        EXPECT_EQ(std::unique(inRound.begin(), inRound.end()), inRound.end())
            << "round " << round << " repeated a photo";
    }
    EXPECT_FALSE(everyRoundInListingOrder) << "every round in the listing's order: not shuffled";
}

// Photos that ask for far more work than they show are refused at once:
// the show goes on at its ticks beneath the box, from the picture before
// them to the one after and round again.
TEST(PhotoFolderEndToEnd, CostlyPhotosAreRefusedAndTheShowGoesOnAtItsTicks)
{
    e2e::SaverRun run({{screenWidth, screenHeight}});
    const auto flat = [](std::uint32_t colour) {
        return platform::encodePng(320, 240, [colour](int, int) { return 0xFF000000u | colour; });
    };
    constexpr std::uint32_t green = 0x00C000;
    constexpr std::uint32_t yellow = 0xE0E000;
    // An interlaced frame of 65535 x 65535 pixels on the screen's size, whose
    // 480 rows shown lie half the frame's codes in.
    platform::GifFrame frame;
    frame.screenWidth = screenWidth;
    frame.screenHeight = screenHeight;
    frame.width = frame.height = 65535;
    frame.interlaced = true;
    run.file("PICS/a.png", flat(green));
    // A grid of 32 x 32 cells of one 512-pixel tile: 16384 x 16384 pixels.
    run.file("PICS/b.heic",
             platform::encodeHeifGrid(512, 32, 32, [](int x, int y) { return 0xFF000000u | (x ^ y) * 0x010101u; }));
    run.file("PICS/c.gif", platform::encodeFlatGif(frame));
    run.file("PICS/d.jpg", platform::encodeJpeg(64, 64, [](int, int) { return 0xFF808080u; },
                                                {.progressive = true, .extraScans = 3000}));
    run.file("PICS/e.png", flat(yellow));
    run.settings({"BackGround=255", "Delay=1", "Path=C:\\PICS", "Time=0", "Mask=*.png;*.heic;*.gif;*.jpg"});
    run.start({"/s"});
    // Clear of the box in the middle of the screen.
    constexpr int x = 170;
    constexpr int y = 130;
    ASSERT_TRUE(run.waitForPixel(x, y, green)) << "the first picture did not show";
    EXPECT_TRUE(run.waitForPixel(x, y, yellow, 30s)) << "the show stopped at the costly photos";
    EXPECT_TRUE(run.waitForPixel(x, y, green, 30s)) << "the show did not come round again";
    EXPECT_TRUE(run.process().running()) << "the saver ended";
}

} // namespace
