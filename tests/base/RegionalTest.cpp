/*
 * Checks how a moment is turned into a short date and a long time under given regional settings.
 * Two parameterized tests each start from default settings, replace just the fields named in the
 * case and compare the text, so the defaults supply whatever a case leaves alone. The remaining
 * tests cover the default output, custom separators and markers, and the ranges of the current
 * local time.
 */
#include "platform/base/Regional.h"

#include <gtest/gtest.h>

namespace {

using platform::LocalDateTime;
using platform::RegionalSettings;

const LocalDateTime December19{1998, 12, 19, 21, 5, 7};

// The dots belong to the pattern itself, so the date separator can stay at its default. A time
// format of 1 selects the 24-hour clock.
RegionalSettings dayMonthYear24()
{
    RegionalSettings regional;
    regional.shortDate = "dd.mm.yyyy";
    regional.timeFormat = 1;
    return regional;
}

TEST(Regional, TheTwoExampleMoments)
{
    EXPECT_EQ(shortDateText(December19, RegionalSettings{}), "12/19/98");
    EXPECT_EQ(longTimeText(December19, RegionalSettings{}), "9:05:07 pm");
    EXPECT_EQ(shortDateText(December19, dayMonthYear24()), "19.12.1998");
    EXPECT_EQ(longTimeText(December19, dayMonthYear24()), "21:05:07");
}

// A slash in the pattern stands for the separator, while other punctuation is copied as it is.
// With the separator ". ", yyyy/mm/dd gives 2007. 03. 05, but dd.mm.yyyy keeps its dots even when
// the separator is a slash.
struct DateCase {
    const char* pattern;
    const char* separator;
    LocalDateTime moment;
    const char* expected;
};

class ShortDateTest : public testing::TestWithParam<DateCase> {};

TEST_P(ShortDateTest, FollowsThePattern)
{
    RegionalSettings regional;
    regional.shortDate = GetParam().pattern;
    regional.dateSeparator = GetParam().separator;
    EXPECT_EQ(shortDateText(GetParam().moment, regional), GetParam().expected) << GetParam().pattern;
}

const LocalDateTime March5{2007, 3, 5, 0, 0, 0};
const LocalDateTime Year2000{2000, 1, 9, 0, 0, 0};

// Letters count in either case, and the length of a run picks the width: d gives 5 and dd gives
// 05. Longer runs are accepted too, so ddd gives 05 and yyyyy gives 2007. A single y still gives
// two digits, which is why d/m/y with an empty separator reads 5307.
INSTANTIATE_TEST_SUITE_P(
    Patterns, ShortDateTest,
    testing::Values(DateCase{"m/d/yy", "/", March5, "3/5/07"}, DateCase{"mm/dd/yy", "/", March5, "03/05/07"},
                    DateCase{"d/m/yyyy", ".", March5, "5.3.2007"}, DateCase{"M/D/YY", "-", March5, "3-5-07"},
                    DateCase{"yyyy/mm/dd", ". ", March5, "2007. 03. 05"}, DateCase{"yy/m/d", "/", Year2000, "00/1/9"},
                    DateCase{"dd.mm.yyyy", "/", March5, "05.03.2007"},
                    DateCase{"yyyy-mm-dd", "/", March5, "2007-03-05"},
                    DateCase{"ddd mmm yyyyy", "/", March5, "05 03 2007"}, DateCase{"d/m/y", "", March5, "5307"},
                    DateCase{"", "/", March5, ""}));

// A clock of 0 means twelve hours with a marker and 1 means twenty-four hours without one. Any
// non-zero value tried for leadingZero pads the hour; the case with 2 shows that it need not be 1.
struct TimeCase {
    int leadingZero;
    int clock;
    LocalDateTime moment;
    const char* expected;
};

class LongTimeTest : public testing::TestWithParam<TimeCase> {};

TEST_P(LongTimeTest, FollowsTheClockSettings)
{
    RegionalSettings regional;
    regional.leadingZeroHour = GetParam().leadingZero;
    regional.timeFormat = GetParam().clock;
    EXPECT_EQ(longTimeText(GetParam().moment, regional), GetParam().expected);
}

// The date is arbitrary, as these cases compare the time of day alone.
LocalDateTime at(int hour, int minute, int second) { return {1998, 12, 19, hour, minute, second}; }

// The twelve-hour cases sit on the edges where the hour wraps: 0 becomes 12 am, 12 stays 12 pm and
// 13 becomes 1 pm. Minutes and seconds keep two digits whatever the hour setting is.
INSTANTIATE_TEST_SUITE_P(
    Clocks, LongTimeTest,
    testing::Values(TimeCase{0, 0, at(0, 0, 0), "12:00:00 am"}, TimeCase{0, 0, at(0, 59, 59), "12:59:59 am"},
                    TimeCase{0, 0, at(1, 2, 3), "1:02:03 am"}, TimeCase{0, 0, at(11, 59, 59), "11:59:59 am"},
                    TimeCase{0, 0, at(12, 0, 0), "12:00:00 pm"}, TimeCase{0, 0, at(13, 0, 0), "1:00:00 pm"},
                    TimeCase{0, 0, at(23, 59, 59), "11:59:59 pm"}, TimeCase{1, 0, at(9, 5, 7), "09:05:07 am"},
                    TimeCase{1, 0, at(0, 0, 0), "12:00:00 am"}, TimeCase{0, 1, at(0, 0, 0), "0:00:00"},
                    TimeCase{0, 1, at(9, 5, 7), "9:05:07"}, TimeCase{1, 1, at(9, 5, 7), "09:05:07"},
                    TimeCase{1, 1, at(23, 59, 59), "23:59:59"}, TimeCase{2, 1, at(0, 1, 2), "00:01:02"}));

// The marker follows the seconds after one blank, and its own full stop is kept. Hours 8 and 20
// both read 8, so the marker alone tells them apart.
TEST(Regional, SeparatorsAndMarkersComeFromTheSettings)
{
    RegionalSettings regional;
    regional.timeSeparator = ".";
    regional.morning = "dop.";
    regional.afternoon = "odp.";
    EXPECT_EQ(longTimeText(at(8, 30, 0), regional), "8.30.00 dop.");
    EXPECT_EQ(longTimeText(at(20, 30, 0), regional), "8.30.00 odp.");
}

TEST(Regional, NowIsAPlausibleLocalTime)
{
    const LocalDateTime now = LocalDateTime::now();
    // The lower bound relies on the machine's clock being set to a sensible year.
    EXPECT_GE(now.year, 2020);
    EXPECT_TRUE(now.month >= 1 && now.month <= 12);
    EXPECT_TRUE(now.day >= 1 && now.day <= 31);
    EXPECT_TRUE(now.hour >= 0 && now.hour <= 23);
    EXPECT_TRUE(now.minute >= 0 && now.minute <= 59);
    // 60 is allowed because C library time leaves room for a leap second.
    EXPECT_TRUE(now.second >= 0 && now.second <= 60);
}

} // namespace
