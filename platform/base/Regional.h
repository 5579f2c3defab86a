#pragma once

#include <string>

// The user's date and time settings as the old system's "intl" values, and the texts formed from them.
namespace platform {

struct RegionalSettings {
    std::string shortDate = "m/d/yy"; // sShortDate: d, dd, m, mm, yy, yyyy; "/" is the separator
    std::string dateSeparator = "/";  // sDate
    int leadingZeroHour = 0;          // iTLZero
    std::string timeSeparator = ":";  // sTime
    int timeFormat = 0;               // iTime: 0 12-hour clock, 1 24-hour clock
    std::string morning = "am";       // s1159
    std::string afternoon = "pm";     // s2359

    // The values of the environment's LC_TIME locale; the defaults above under
    // the C or POSIX locale, or when the locale is unknown.
    static RegionalSettings fromLocale();
};

struct LocalDateTime {
    int year = 1970;
    int month = 1; // 1 … 12
    int day = 1;   // 1 … 31
    int hour = 0;  // 0 … 23
    int minute = 0;
    int second = 0;

    static LocalDateTime now();
};

// The date by the short date pattern: "dd", "mm" and "yy" two digits, "yyyy" the
// full year (letters in either case), "/" the date separator, anything else as it stands.
std::string shortDateText(const LocalDateTime& moment, const RegionalSettings& regional);

// Hour (two digits when leadingZeroHour is not 0), separator, two-digit minutes, separator, two-digit seconds; on
// the 12-hour clock the hour runs 12, 1 … 11 and a space and the morning or afternoon marker follow.
std::string longTimeText(const LocalDateTime& moment, const RegionalSettings& regional);

} // namespace platform
