/*
 * Shows five bitmaps from nested folders shuffled and reconstructs the order of the show from the
 * colour at the screen's centre. Each picture has a colour of its own, so a colour names its
 * picture. The colours are collected until three rounds are full or time runs out, then cut into
 * rounds of five and compared with the full set.
 */
#include "tests/e2e/harness/ScreenColours.h"
#include "tests/e2e/harness/SaverRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

using namespace std::chrono_literals;

namespace {

using namespace e2e::colours;
constexpr std::uint32_t hiddenWhite = 0xFFFFFF;
constexpr int centreX = 320;
constexpr int centreY = 240;

// Bitmaps in a folder and its subfolders, one colour each, shown shuffled by
// the mask: every one of them once in each round, read back from the screen.
TEST(SaverShuffleEndToEnd, EveryPictureOfTheSubfoldersComesOncePerRound)
{
    e2e::SaverRun run;
    const std::vector<std::pair<const char*, std::uint32_t>> pictures{
        {"PICS/a.bmp", 0x00C000},           {"PICS/e.BMP", 0x0000C0},      {"PICS/Leto/b.bmp", 0xC0C000},
        {"PICS/Leto/Hory/c.bmp", 0xC000C0}, {"PICS/Zima/d.bmp", 0x00C0C0},
    };
    for (const auto& [name, colour] : pictures)
        run.picture(name, 100, 80, colour);
    // White marks pictures that must stay out: this one lies in a folder whose name starts with a
    // dot, the next one does not end as the mask asks.
    run.picture("PICS/.skryte/h.bmp", 100, 80, hiddenWhite);
    run.picture("PICS/Zima/d.bmp.bak", 100, 80, hiddenWhite);
    run.settings({"BackGround=255", "Delay=1", "Path=c:\\pics", "Time=0", "Mask=*.bmp", "Shuffle=1", "Subfolders=1"});
    run.start({"/s"});

    // Every change of the picture at the centre, until three rounds have come.
    const std::size_t count = pictures.size();
    std::vector<std::uint32_t> shown;
    const auto deadline = std::chrono::steady_clock::now() + 90s;
    while (shown.size() < 3 * count && std::chrono::steady_clock::now() < deadline) {
        const std::uint32_t colour = run.x().pixel(centreX, centreY);
        // Red and black are not pictures. A colour is recorded only when it differs from the last,
        // so the many samples of one picture's second count once.
        if (colour != red && colour != black && (shown.empty() || shown.back() != colour))
            shown.push_back(colour);
        std::this_thread::sleep_for(20ms);
    }
    // Has to stop the test here, since the rounds below are cut by position: round 2 takes entries
    // 10 to 14.
    ASSERT_EQ(shown.size(), 3 * count) << "the show did not go through three rounds";

    std::vector<std::uint32_t> every;
    for (const auto& picture : pictures)
        every.push_back(picture.second);
    std::sort(every.begin(), every.end());
    bool allInListingOrder = true;
    for (std::size_t round = 0; round < 3; ++round) {
        std::vector<std::uint32_t> inRound(shown.begin() + round * count, shown.begin() + (round + 1) * count);
        // Compared before the sort below destroys the order. One round may match the listing by
        // chance. For three in a row, with 120 orders equally likely, the chance is 1 in
        // 1,728,000.
        allInListingOrder = allInListingOrder && std::equal(inRound.begin(), inRound.end(), pictures.begin(),
                                                            [](auto c, const auto& p) { return c == p.second; });
        std::sort(inRound.begin(), inRound.end());
        EXPECT_EQ(inRound, every) << "round " << round << " did not show each picture once";
    }
    EXPECT_FALSE(allInListingOrder) << "three rounds in the listing's order: not shuffled";
    EXPECT_EQ(std::count(shown.begin(), shown.end(), hiddenWhite), 0);
}

} // namespace
