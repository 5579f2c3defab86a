#pragma once

#include <string_view>

#include "platform/base/Regional.h"

namespace platform {

// A locale's strftime formats as the old "intl" values: the date format's fields give the short date pattern, the
// text between the first two its separator; the hour field gives clock and leading zero, the text after it the
// separator. %r means timeFormatAmPm; day and month names are left out.
RegionalSettings regionalFromFormats(std::string_view dateFormat, std::string_view timeFormat,
                                     std::string_view timeFormatAmPm, std::string_view morning,
                                     std::string_view afternoon);

} // namespace platform
