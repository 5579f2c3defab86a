/*
 * Checks how regional settings are derived from locale data and then drive the date and time
 * texts. The first half is a parameterized test that passes raw format strings through
 * regionalFromFormats and compares the formatted output of two fixed moments, so it needs no
 * installed locale. The second half runs RegionalSettings::fromLocale against the process
 * environment. Those tests change LC_ALL, LC_TIME and LANG through ScopedVariable, which restores
 * them on leaving the scope, so no setting leaks into later tests.
 */
#include "platform/base/Regional.h"
#include "platform/base/RegionalFormats.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <locale.h>
#include <optional>
#include <string>

namespace {

using platform::LocalDateTime;
using platform::RegionalSettings;

// The first five strings after the name go to regionalFromFormats in the order they stand here,
// and the rest are compared with the formatted results. The table fills the fields by position, so
// a reordering here must be repeated there.
struct LocaleCase {
    const char* name;
    const char* dateFormat;
    const char* timeFormat;
    const char* timeFormatAmPm;
    const char* morning;
    const char* afternoon;
    const char* expectedDate; // 19 Dec 1998 21:05:07 and 5 Mar 2007 08:04:03
    const char* expectedTime;
    const char* expectedMorning;
};

// Lets the test framework print a readable case name instead of the raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const LocaleCase& c) { return out << c.name; }

class RegionalFormatsTest : public testing::TestWithParam<LocaleCase> {};

TEST_P(RegionalFormatsTest, MapsTheLocaleOntoTheOldValues)
{
    const LocaleCase& c = GetParam();
    const RegionalSettings regional =
        platform::regionalFromFormats(c.dateFormat, c.timeFormat, c.timeFormatAmPm, c.morning, c.afternoon);
    const LocalDateTime evening{1998, 12, 19, 21, 5, 7};
    const LocalDateTime morning{2007, 3, 5, 8, 4, 3};
    // Both dates share one expected string. The second has a one-digit day and month, which shows
    // whether zeros are kept: Czech gives 5.3.2007 where German gives 05.03.2007.
    EXPECT_EQ(shortDateText(evening, regional) + " " + shortDateText(morning, regional), c.expectedDate);
    EXPECT_EQ(longTimeText(evening, regional), c.expectedTime);
    EXPECT_EQ(longTimeText(morning, regional), c.expectedMorning);
}

// UnitedStates has %r as its time format, so the hour style comes from the separate AM/PM format.
// Hungarian supplies markers, but its 24-hour clock leaves them out of the text. In NamesLeftOut
// the weekday and month names vanish while the blanks around them stay, hence the leading and
// double spaces. NoFields shows that empty formats fall back to the defaults.
INSTANTIATE_TEST_SUITE_P(
    Locales, RegionalFormatsTest,
    testing::Values(
        LocaleCase{"Czech", "%-d.%-m.%Y", "%H:%M:%S", "", "", "", "19.12.1998 5.3.2007", "21:05:07", "08:04:03"},
        LocaleCase{"German", "%d.%m.%Y", "%T", "", "", "", "19.12.1998 05.03.2007", "21:05:07", "08:04:03"},
        LocaleCase{"UnitedStates", "%m/%d/%Y", "%r", "%I:%M:%S %p", "AM", "PM", "12/19/1998 03/05/2007", "09:05:07 PM",
                   "08:04:03 AM"},
        LocaleCase{"TwelveHourWithoutZero", "%D", "%l:%M:%S %p", "", "", "", "12/19/98 03/05/07", "9:05:07 pm",
                   "8:04:03 am"},
        LocaleCase{"Hungarian", "%Y. %m. %d.", "%H:%M:%S", "", "de.", "du.", "1998. 12. 19. 2007. 03. 05.", "21:05:07",
                   "08:04:03"},
        LocaleCase{"Japanese", "%Y\u5e74%m\u6708%d\u65e5", "%H\u6642%M\u5206%S\u79d2", "", "", "",
                   "1998\u5e7412\u670819\u65e5 2007\u5e7403\u670805\u65e5", "21\u664205\u664207", "08\u664204\u664203"},
        LocaleCase{"Iso", "%F", "%k.%M.%S", "", "", "", "1998-12-19 2007-03-05", "21.05.07", "8.04.03"},
        LocaleCase{"NamesLeftOut", "%a %d %b %Y", "%H:%M:%S", "", "", "", " 19  1998  05  2007", "21:05:07",
                   "08:04:03"},
        LocaleCase{"NoFields", "", "", "", "", "", "12/19/98 3/5/07", "9:05:07 pm", "8:04:03 am"}));

// Sets one environment variable for a test and puts the old value back.
class ScopedVariable {
public:
    // A null value removes the variable, which differs from setting it to an empty string. The
    // name is kept as a pointer and used again in the destructor, so it must outlive this object;
    // string literals do.
    ScopedVariable(const char* name, const char* value) : name_(name)
    {
        // The old value is copied into a string because the pointer from getenv may not survive
        // the setenv that follows.
        if (const char* old = std::getenv(name))
            previous_ = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    // An empty optional means the variable did not exist before, so it is removed again and not
    // set to empty text.
    ~ScopedVariable()
    {
        if (previous_)
            ::setenv(name_, previous_->c_str(), 1);
        else
            ::unsetenv(name_);
    }
    // A copy would restore the old value a second time, possibly after another change.
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* name_;
    std::optional<std::string> previous_;
};

bool sameSettings(const RegionalSettings& a, const RegionalSettings& b)
{
    return a.shortDate == b.shortDate && a.dateSeparator == b.dateSeparator && a.leadingZeroHour == b.leadingZeroHour &&
           a.timeSeparator == b.timeSeparator && a.timeFormat == b.timeFormat && a.morning == b.morning &&
           a.afternoon == b.afternoon;
}

TEST(RegionalLocale, PortableAndUnknownLocalesGiveTheDefaults)
{
    // LC_ALL takes precedence over LC_TIME, so it is cleared first; otherwise a value from the
    // caller's environment would hide the name under test. The guards end with each pass, which
    // restores the environment before the next name.
    for (const char* name : {"C", "POSIX", "C.UTF-8", "xx_NOWHERE.UTF-8"}) {
        const ScopedVariable all("LC_ALL", nullptr);
        const ScopedVariable time("LC_TIME", name);
        EXPECT_TRUE(sameSettings(RegionalSettings::fromLocale(), RegionalSettings{})) << name;
    }
    // With LC_ALL and LC_TIME gone, LANG would still choose the locale, so it has to go too.
    const ScopedVariable all("LC_ALL", nullptr);
    const ScopedVariable time("LC_TIME", nullptr);
    const ScopedVariable lang("LANG", nullptr);
    EXPECT_TRUE(sameSettings(RegionalSettings::fromLocale(), RegionalSettings{}));
}

TEST(RegionalLocale, InstalledLocaleIsRead)
{
    const char* name = "de_DE.UTF-8";
    // newlocale returns null when the system lacks this locale. The probe turns that into a skip,
    // because fromLocale would otherwise give the defaults and the checks below would fail for no
    // fault of the code.
    const locale_t probe = ::newlocale(LC_TIME_MASK, name, static_cast<locale_t>(nullptr));
    if (probe == static_cast<locale_t>(nullptr))
        GTEST_SKIP() << name << " is not installed";
    ::freelocale(probe);
    const ScopedVariable all("LC_ALL", nullptr);
    const ScopedVariable time("LC_TIME", name);
    const RegionalSettings regional = RegionalSettings::fromLocale();
    EXPECT_EQ(shortDateText({1998, 12, 19, 21, 5, 7}, regional), "19.12.1998");
    EXPECT_EQ(longTimeText({1998, 12, 19, 21, 5, 7}, regional), "21:05:07");
}

} // namespace
