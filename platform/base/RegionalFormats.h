#pragma once

#include <string_view>

#include "platform/base/Regional.h"

namespace platform {

// What a locale's strftime formats and markers say, in the shape of the old
// "intl" values: the date format's fields become the short date pattern and
// the text between its first two fields the date separator; the time format's
// hour field gives the clock and the leading zero, the text after it the time
// separator. %r stands for timeFormatAmPm. Fields with no counterpart (names
// of days and months, for one) are left out.
RegionalSettings regionalFromFormats(std::string_view dateFormat, std::string_view timeFormat,
                                     std::string_view timeFormatAmPm, std::string_view morning,
                                     std::string_view afternoon);

} // namespace platform
