#include "platform/base/Errors.h"
#include "saver/ClockText.h"
#include "saver/ExitCountdown.h"
#include "saver/Slideshow.h"

#include <gtest/gtest.h>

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
    show.restart();
    EXPECT_EQ(show.takeNext(3), 0u);
}

TEST(Slideshow, OnePictureComesAgainAndAnEmptyListingGivesNothing)
{
    Slideshow show;
    EXPECT_EQ(show.takeNext(1), 0u);
    EXPECT_EQ(show.takeNext(1), 0u);
    EXPECT_EQ(show.pictureIndex(), 0);
    EXPECT_EQ(show.takeNext(0), std::nullopt);
    EXPECT_EQ(show.pictureIndex(), 0);
}

TEST(Slideshow, AShorterListingStartsOver)
{
    Slideshow show;
    show.takeNext(3);
    show.takeNext(3);
    EXPECT_EQ(show.takeNext(2), 0u);
}

TEST(Slideshow, FullNamesGetOneBackslash)
{
    EXPECT_EQ(Slideshow::fullName("C:\\", "a.bmp"), "C:\\a.bmp");
    EXPECT_EQ(Slideshow::fullName("C:\\PICS", "a.bmp"), "C:\\PICS\\a.bmp");
}

TEST(Slideshow, PeriodIsDelayInSecondsWithinZeroTo120)
{
    EXPECT_EQ(slideshowPeriod(0), 0);
    EXPECT_EQ(slideshowPeriod(1), 1000);
    EXPECT_EQ(slideshowPeriod(120), 120000);
    for (const int outside : {-1, 121, 500, -2147483647 - 1, 2147483647})
        EXPECT_THROW(slideshowPeriod(outside), platform::RangeError) << outside;
}

TEST(ClockText, DropsTheLastThreeCharacters)
{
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
