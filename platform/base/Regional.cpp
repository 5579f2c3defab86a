/*
 * Writes a moment as date or time text in the form the regional settings ask for.
 * LocalDateTime::now supplies the current local time; shortDateText walks a pattern field by
 * field, while longTimeText has a fixed order of fields, and both pad their numbers through
 * appendNumber.
 */
#include "platform/base/Regional.h"

#include <cctype>
#include <ctime>

namespace platform {

namespace {

// minimumDigits pads but never cuts, and the zeros go after the sign: -5 with two digits gives
// "-05".
void appendNumber(std::string& out, int value, int minimumDigits)
{
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (value < 0)
        out += '-';
    if (static_cast<int>(digits.size()) < minimumDigits)
        out.append(static_cast<std::size_t>(minimumDigits) - digits.size(), '0');
    out += digits;
}

// A plain char may be negative, and tolower is undefined for negative values other than EOF, hence
// the cast to unsigned char.
char lowerLetter(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

} // namespace

LocalDateTime LocalDateTime::now()
{
    const std::time_t seconds = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&seconds, &local);
    // tm counts years from 1900 and months from 0.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

std::string shortDateText(const LocalDateTime& moment, const RegionalSettings& regional)
{
    const std::string& pattern = regional.shortDate;
    std::string text;
    for (std::size_t i = 0; i < pattern.size();) {
        const char letter = lowerLetter(pattern[i]);
        if (letter != 'd' && letter != 'm' && letter != 'y') {
            if (pattern[i] == '/')
                text += regional.dateSeparator;
            else
                text += pattern[i];
            ++i;
            continue;
        }
        // A run of one letter is one field: "d" or "dd", "m" or "mm", "yy" or "yyyy".
        std::size_t run = 1;
        while (i + run < pattern.size() && lowerLetter(pattern[i + run]) == letter)
            ++run;
        // Moves past the whole field before it is written. With "dd/MM/yy" and "." as the
        // separator, 5 March 2024 becomes "05.03.24"; "yyy" prints four digits just like "yyyy".
        i += run;
        if (letter == 'd')
            appendNumber(text, moment.day, run >= 2 ? 2 : 1);
        else if (letter == 'm')
            appendNumber(text, moment.month, run >= 2 ? 2 : 1);
        else if (run <= 2)
            appendNumber(text, ((moment.year % 100) + 100) % 100, 2);
        else
            appendNumber(text, moment.year, 4);
    }
    return text;
}

std::string longTimeText(const LocalDateTime& moment, const RegionalSettings& regional)
{
    const bool twelveHourClock = regional.timeFormat == 0;
    int hour = moment.hour;
    if (twelveHourClock) {
        // Hours 0 and 12 both leave 0 and are shown as 12, while 13 becomes 1.
        hour %= 12;
        if (hour == 0)
            hour = 12;
    }
    std::string text;
    appendNumber(text, hour, regional.leadingZeroHour != 0 ? 2 : 1);
    text += regional.timeSeparator;
    appendNumber(text, moment.minute, 2);
    text += regional.timeSeparator;
    appendNumber(text, moment.second, 2);
    // The half of the day is taken from moment.hour, since the reduced hour no longer tells 1 from
    // 13.
    if (twelveHourClock) {
        text += ' ';
        text += moment.hour < 12 ? regional.morning : regional.afternoon;
    }
    return text;
}

} // namespace platform
