// Scaling on a second thread: every row taken in order whatever the blocks, the same pixels as scaling row by
// row, a failure on the thread back with the caller, and a decode that stops early leaving nothing waiting.
#include "platform/picture/photo/PhotoSink.h"
#include "platform/picture/photo/RowRelay.h"
#include "tests/picture/PhotoFixtures.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <thread>

namespace {

using namespace platform;
using picture_testing::Pixels;

// Row y holds y + x in each pixel; every row a multiple of `gapEvery` is transparent.
TEST(RowRelay, TakesEveryRowInOrderOnItsOwnThread)
{
    const struct {
        int width, rows, gapEvery;
    } cases[] = {
        {8, 20000, 0},  // many rows a block, the four blocks reused many times
        {70000, 40, 3}, // a row longer than a block: a block a row
        {100, 1, 0},    // one row, finished at once
        {100, 0, 0},    // none
    };
    for (const auto& c : cases) {
        std::vector<std::uint32_t> seen;
        std::vector<int> transparentAt;
        std::thread::id takenOn;
        int rowsTaken = 0;
        RowRelay relay(c.width, [&](const std::uint32_t* row) {
            takenOn = std::this_thread::get_id();
            if (row == nullptr)
                transparentAt.push_back(rowsTaken);
            else
                seen.insert(seen.end(), {row[0], row[c.width - 1]});
            ++rowsTaken;
        });
        std::vector<int> gaps;
        for (int y = 0; y < c.rows; ++y) {
            if (c.gapEvery > 0 && y % c.gapEvery == 0) {
                relay.nextTransparent();
                gaps.push_back(y);
                continue;
            }
            std::uint32_t* row = relay.nextRow();
            for (int x = 0; x < c.width; ++x)
                row[x] = static_cast<std::uint32_t>(y + x);
        }
        relay.finish();
        SCOPED_TRACE(testing::Message() << c.width << " wide, " << c.rows << " rows");
        ASSERT_EQ(rowsTaken, c.rows);
        EXPECT_EQ(transparentAt, gaps);
        std::vector<std::uint32_t> wanted;
        for (int y = 0; y < c.rows; ++y)
            if (c.gapEvery == 0 || y % c.gapEvery != 0)
                wanted.insert(wanted.end(),
                              {static_cast<std::uint32_t>(y), static_cast<std::uint32_t>(y + c.width - 1)});
        EXPECT_EQ(seen, wanted);
        if (c.rows > 0)
            EXPECT_NE(takenOn, std::this_thread::get_id());
    }
}

TEST(RowRelay, AFailureOnItsThreadComesBackAtTheFinish)
{
    int rowsTaken = 0;
    RowRelay relay(70000, [&](const std::uint32_t*) {
        if (++rowsTaken == 5)
            throw std::runtime_error("taken badly");
    });
    // Far more blocks than are held: the caller must not wait on a thread that has failed.
    for (int y = 0; y < 50; ++y)
        relay.nextTransparent();
    EXPECT_THROW(relay.finish(), std::runtime_error);
    EXPECT_EQ(rowsTaken, 5);
}

struct Sunk {
    std::vector<std::uint32_t> pixels;
    Opacity opacity;
};

// `in` through a sink of the plan, every row a multiple of `gapEvery` transparent (as a GIF frame leaves them).
Sunk sunk(const Pixels& in, const PhotoPlan& plan, std::int64_t relayFrom, int gapEvery)
{
    const int stride = plan.visible.width;
    Sunk out{std::vector<std::uint32_t>(static_cast<std::size_t>(stride) * plan.visible.height), {}};
    PhotoSink sink(plan, {out.pixels.data(), stride}, relayFrom);
    sink.start(in.width, in.height);
    for (int y = 0; y < in.height; ++y) {
        if (gapEvery > 0 && y % gapEvery == 0)
            sink.putTransparent();
        else
            sink.put(in.values.data() + static_cast<std::ptrdiff_t>(y) * in.width);
    }
    out.opacity = sink.finish();
    return out;
}

TEST(RowRelay, ASinkScalesTheSameOnTheRelaysThread)
{
    constexpr std::int64_t never = std::numeric_limits<std::int64_t>::max();
    std::mt19937 random(5);
    const auto anyPixel = picture_testing::anyPremultiplied(random);
    const struct {
        int width, height;
        Orientation orientation;
        int screenWidth, screenHeight, gapEvery;
    } cases[] = {
        {1024, 600, Orientation::Normal, 500, 300, 0},    // rows through the four blocks many times
        {65535, 6, Orientation::Normal, 30, 10, 0},       // a block a row
        {900, 1200, Orientation::TurnRight, 300, 200, 7}, // turned, with transparent rows
        {333, 257, Orientation::Transverse, 100, 100, 1}, // all transparent
    };
    for (const auto& c : cases) {
        const Pixels in = picture_testing::pixelsOf(c.width, c.height, anyPixel);
        const PhotoPlan plan =
            planPhoto({c.width, c.height, c.orientation}, c.screenWidth, c.screenHeight, PictureFit::FitToScreen);
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " on " << c.screenWidth << "x"
                                        << c.screenHeight);
        const Sunk relayed = sunk(in, plan, 0, c.gapEvery);
        const Sunk direct = sunk(in, plan, never, c.gapEvery);
        EXPECT_EQ(relayed.pixels, direct.pixels);
        EXPECT_EQ(relayed.opacity, direct.opacity);
    }
}

// A reader that fails part way leaves the sink short of rows; the relay's thread is stopped with it.
TEST(RowRelay, ASinkEndedEarlyOnTheRelayIsShortOfRows)
{
    const Pixels in = picture_testing::pixelsOf(512, 512, [](int x, int y) { return 0xFF000000u | (x ^ y); });
    const PhotoPlan plan = planPhoto({512, 512}, 100, 100, PictureFit::FitToScreen);
    std::vector<std::uint32_t> pixels(100 * 100);
    PhotoSink sink(plan, {pixels.data(), 100}, 0);
    sink.start(512, 512);
    for (int y = 0; y < 300; ++y)
        sink.put(in.values.data() + static_cast<std::ptrdiff_t>(y) * 512);
    EXPECT_THROW(sink.finish(), std::logic_error);
}

} // namespace
