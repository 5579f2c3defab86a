#pragma once

#include <string_view>

#include "platform/base/Regional.h"

namespace platform {

// A locale's strftime formats as the old "intl" values: the date format's fields
// give the short date pattern, the text between its first two the separator; the
// time format's hour field gives the clock and leading zero, the text after it
// the separator. %r stands for timeFormatAmPm; fields with no counterpart (day
// and month names) are left out.
RegionalSettings regionalFromFormats(std::string_view dateFormat, std::string_view timeFormat,
                                     std::string_view timeFormatAmPm, std::string_view morning,
                                     std::string_view afternoon);

} // namespace platform
