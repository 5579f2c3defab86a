/*
 * Checks the saver's rules that need no window: the order of pictures, file names, the tick
 * period, the clock's text and the countdown that ends the saver. A Slideshow keeps its place
 * between calls but not the listing, whose size comes in with each takeNext; shuffle, restart and
 * setMonitors prepare it before the first take. The order tests collect long runs of takes and cut
 * them into rounds, so that repeats inside a round and across its end both come to light.
 */
#include "platform/base/Errors.h"
#include "saver/logic/ClockText.h"
#include "saver/logic/ExitCountdown.h"
#include "saver/logic/Slideshow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

TEST(Slideshow, FollowsTheListingAndWrapsAfterTheLast)
{
    Slideshow show;
    std::vector<std::size_t> shown;
    for (int i = 0; i < 7; ++i)
        shown.push_back(show.takeNext(3).value());
    EXPECT_EQ(shown, (std::vector<std::size_t>{0, 1, 2, 0, 1, 2, 0}));
    // The seventh take was entry 0, so without the restart the next would be 1.
    show.restart();
    EXPECT_EQ(show.takeNext(3), 0u);
}

TEST(Slideshow, OnePictureComesAgainAndAnEmptyListingGivesNothing)
{
    Slideshow show;
    EXPECT_EQ(show.takeNext(1), 0u);
    EXPECT_EQ(show.takeNext(1), 0u);
    // The index already points at the following take: after the only entry it has wrapped to 0.
    // The empty listing below leaves it there.
    EXPECT_EQ(show.pictureIndex(), 0);
    EXPECT_EQ(show.takeNext(0), std::nullopt);
    EXPECT_EQ(show.pictureIndex(), 0);
}

TEST(Slideshow, AShorterListingStartsOver)
{
    Slideshow show;
    show.takeNext(3);
    show.takeNext(3);
    // Two takes from three entries leave the index at 2, which is past the end of a listing of
    // two, so the show begins again at 0.
    EXPECT_EQ(show.takeNext(2), 0u);
}

// Rounds of a shuffled show of `count` entries, from one seed.
std::vector<std::vector<std::size_t>> shuffledRounds(std::size_t count, int rounds, std::uint32_t seed)
{
    Slideshow show;
    // The seed goes in before the restart, so the first round is already drawn from it.
    show.shuffle(seed);
    show.restart();
    std::vector<std::vector<std::size_t>> taken(rounds);
    for (auto& round : taken) {
        for (std::size_t i = 0; i < count; ++i)
            round.push_back(show.takeNext(count).value());
    }
    return taken;
}

TEST(Slideshow, ShuffledEachEntryOncePerRoundNeverTwiceInARowAndNewOrders)
{
    for (const std::size_t count : {1u, 2u, 3u, 7u, 40u}) {
        for (const std::uint32_t seed : {1u, 2u, 99u, 12345u}) {
            const auto rounds = shuffledRounds(count, 30, seed);
            // The indices 0 to count - 1 in order; a round that sorts to this list holds each
            // entry exactly once.
            std::vector<std::size_t> every(count);
            std::iota(every.begin(), every.end(), std::size_t{0});
            std::set<std::vector<std::size_t>> orders;
            for (std::size_t r = 0; r < rounds.size(); ++r) {
                auto sorted = rounds[r];
                std::sort(sorted.begin(), sorted.end());
                ASSERT_EQ(sorted, every) << count << " entries, seed " << seed << ", round " << r;
                // The end of one round and the start of the next are drawn apart, so a repeat
                // could slip in there. A single entry has to repeat and is left out.
                if (r > 0 && count >= 2) {
                    ASSERT_NE(rounds[r].front(), rounds[r - 1].back())
                        << count << " entries, seed " << seed << ": twice in a row at round " << r;
                }
                orders.insert(rounds[r]);
            }
            // Of two entries only the first round's order never repeats the last: they alternate.
            if (count == 2) {
                // If the first round is 1, 0, the next may not start with 0 and so is 1, 0 again:
                // one order for all 30 rounds.
                EXPECT_EQ(orders.size(), 1u) << "seed " << seed;
            }
            if (count >= 3) {
                EXPECT_GE(orders.size(), 2u) << count << " entries, seed " << seed << ": the order never changed";
            }
        }
    }
}

TEST(Slideshow, ShuffledOrdersComeFromTheSeedAndAreNotTheListingOrder)
{
    // The seeds are fixed, so these comparisons do not pass or fail by chance from one run to the
    // next.
    EXPECT_EQ(shuffledRounds(20, 3, 7), shuffledRounds(20, 3, 7));
    EXPECT_NE(shuffledRounds(20, 3, 7), shuffledRounds(20, 3, 8));
    std::vector<std::size_t> listingOrder(20);
    std::iota(listingOrder.begin(), listingOrder.end(), std::size_t{0});
    EXPECT_NE(shuffledRounds(20, 1, 7).front(), listingOrder);
}

TEST(Slideshow, AShuffledShowOfAnotherListingStartsANewRound)
{
    Slideshow show;
    show.shuffle(5);
    // An empty listing gives nothing in shuffled order too, and the show must still work when
    // entries come afterwards.
    EXPECT_EQ(show.takeNext(0), std::nullopt);
    // This leaves three entries of a round of four untaken. Going on with them could give index 3,
    // which a listing of three does not have, so the change of size must start a new round.
    show.takeNext(4);
    std::vector<std::size_t> round;
    for (int i = 0; i < 3; ++i)
        round.push_back(show.takeNext(3).value());
    std::sort(round.begin(), round.end());
    EXPECT_EQ(round, (std::vector<std::size_t>{0, 1, 2}));
}

// Each row: the listing's entries and the monitors that take them, one each per tick.
struct MonitorsCase {
    // May be smaller than the number of monitors; a tick then cannot avoid showing an entry twice.
    std::size_t count;
    std::size_t monitors;
};

TEST(Slideshow, SeveralMonitorsShowDistinctEntriesChangeEachTickAndKeepTheRounds)
{
    // The rows cover fewer entries than monitors, as many, one more, and sizes that are no
    // multiple of the monitors, where rounds end in the middle of a tick.
    const MonitorsCase cases[] = {{1, 2}, {2, 2}, {2, 3}, {3, 2}, {4, 3}, {5, 2}, {5, 5}, {6, 5}, {7, 3}, {40, 4}};
    for (const bool shuffled : {false, true}) {
        for (const auto& [count, monitors] : cases) {
            for (const std::uint32_t seed : {1u, 2u, 99u, 12345u}) {
                const std::string row = std::to_string(count) + " entries on " + std::to_string(monitors) +
                                        " monitors, seed " + std::to_string(seed) + (shuffled ? ", shuffled" : "");
                Slideshow show;
                if (shuffled)
                    show.shuffle(seed);
                show.restart();
                show.setMonitors(monitors);
                std::vector<std::size_t> taken;
                // The takes go into one flat list, monitor by monitor within each tick, so a
                // monitor's previous picture lies exactly `monitors` places back.
                for (int tick = 0; tick < 60; ++tick)
                    for (std::size_t monitor = 0; monitor < monitors; ++monitor)
                        taken.push_back(show.takeNext(count).value());
                // Any `window` takes in a row are distinct: a tick's monitors and each monitor's last picture,
                // as far as the entries allow.
                const std::size_t window = std::min(count, monitors + 1);
                // With 5 entries on 2 monitors the window is 3: both pictures of a tick and the
                // first monitor's next one. With 2 entries on 3 monitors it shrinks to 2, as more
                // distinct entries do not exist.
                for (std::size_t start = 0; start + window <= taken.size(); ++start) {
                    const auto first = taken.begin() + static_cast<std::ptrdiff_t>(start);
                    const std::set<std::size_t> distinct(first, first + static_cast<std::ptrdiff_t>(window));
                    ASSERT_EQ(distinct.size(), window) << row << ": a repeat from take " << start;
                }
                std::vector<std::size_t> every(count);
                std::iota(every.begin(), every.end(), std::size_t{0});
                // Only whole rounds are checked: 7 entries on 3 monitors give 180 takes, which are
                // 25 rounds, and the last 5 takes are left out.
                for (std::size_t start = 0; start + count <= taken.size(); start += count) {
                    const auto first = taken.begin() + static_cast<std::ptrdiff_t>(start);
                    std::vector<std::size_t> round(first, first + static_cast<std::ptrdiff_t>(count));
                    if (!shuffled)
                        ASSERT_EQ(round, every) << row << ": not the listing's order at take " << start;
                    std::sort(round.begin(), round.end());
                    ASSERT_EQ(round, every) << row << ": not each entry once in the round from take " << start;
                }
            }
        }
    }
}

TEST(Slideshow, APeekForetellsTheTakesAheadAndChangesNoDraw)
{
    const MonitorsCase cases[] = {{0, 1}, {1, 1}, {2, 1}, {3, 2}, {5, 3}, {40, 4}};
    for (const bool shuffled : {false, true}) {
        for (const auto& [count, monitors] : cases) {
            const std::string row = std::to_string(count) + " entries on " + std::to_string(monitors) + " monitors" +
                                    (shuffled ? ", shuffled" : "");
            // The same seed: the peeked show must take what the plain one takes.
            Slideshow peeked;
            // This show is never peeked at and serves as the measure: if a peek used up a random
            // draw, the two would part in a later round.
            Slideshow plain;
            if (shuffled) {
                peeked.shuffle(7);
                plain.shuffle(7);
            }
            for (Slideshow* show : {&peeked, &plain}) {
                show->restart();
                show->setMonitors(monitors);
            }
            // Long enough to pass many round ends: 40 entries on 4 monitors make 480 takes, or 12
            // rounds.
            for (int tick = 0; tick < 3 * 40; ++tick) {
                std::vector<std::optional<std::size_t>> foretold;
                // The distance counts from 1, so peekNext(count, 1) is the very next take and
                // lands in foretold[0]. All peeks of a tick come before its takes. With 5 entries
                // on 3 monitors the second tick needs entries 4 and 5 of one round and the first
                // of the next, so a peek must foretell a round not yet begun.
                for (std::size_t ahead = 1; ahead <= monitors; ++ahead)
                    foretold.push_back(peeked.peekNext(count, ahead));
                for (std::size_t monitor = 0; monitor < monitors; ++monitor) {
                    const std::optional<std::size_t> taken = peeked.takeNext(count);
                    ASSERT_EQ(taken, foretold[monitor]) << row << ", tick " << tick << ", monitor " << monitor;
                    ASSERT_EQ(taken, plain.takeNext(count)) << row << ", tick " << tick << ", monitor " << monitor;
                }
            }
        }
    }
}

TEST(Slideshow, FullNamesGetOneBackslash)
{
    // A drive's root already ends in a backslash and must not get a second one, while a plain
    // folder needs one added.
    EXPECT_EQ(Slideshow::fullName("C:\\", "a.bmp"), "C:\\a.bmp");
    EXPECT_EQ(Slideshow::fullName("C:\\PICS", "a.bmp"), "C:\\PICS\\a.bmp");
}

TEST(Slideshow, PeriodIsDelayInSecondsWithinZeroTo120)
{
    EXPECT_EQ(slideshowPeriod(0), 0);
    EXPECT_EQ(slideshowPeriod(1), 1000);
    EXPECT_EQ(slideshowPeriod(120), 120000);
    // The smallest int is written as a difference because 2147483648 alone does not fit an int.
    // Both extremes would also overflow an int as milliseconds, so the range has to be checked
    // before multiplying.
    for (const int outside : {-1, 121, 500, -2147483647 - 1, 2147483647})
        EXPECT_THROW(slideshowPeriod(outside), platform::RangeError) << outside;
}

TEST(ClockText, DropsTheLastThreeCharacters)
{
    // The cut counts characters and not what they mean: "20:15:03" loses its seconds, but "9:05:07
    // pm" loses only " pm". Nor does it count bytes, as Č and Ř take two each in UTF-8. Text
    // shorter than three characters becomes empty.
    const struct {
        std::string longTime;
        std::string clock;
    } cases[] = {
        {"20:15:03", "20:15"},
        {"9:05:07 pm", "9:05:07"},
        {"09.05.07", "09.05"},
        {"9:05:07 odp.", "9:05:07 o"},
        {"21:05:07 ČŘ", "21:05:07"},
        {"ab", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(clockText(c.longTime), c.clock) << c.longTime;
}

TEST(ExitCountdown, TheFourthMovementEnds)
{
    ExitCountdown countdown;
    // After a reset three movements are let pass. The third arms the exit, so exitArmed turns true
    // one movement before move itself does, and once move has returned true it stays so.
    countdown.reset();
    EXPECT_FALSE(countdown.move());
    EXPECT_FALSE(countdown.move());
    EXPECT_FALSE(countdown.exitArmed());
    EXPECT_FALSE(countdown.move());
    EXPECT_TRUE(countdown.exitArmed());
    EXPECT_TRUE(countdown.move());
    EXPECT_TRUE(countdown.move());
}

} // namespace
