#pragma once

#include <string>

#include "platform/base/Regional.h"

namespace settings {

// The value saved as "LastUpdate": short date, ", ", long time.
std::string lastUpdateText(const platform::LocalDateTime& moment, const platform::RegionalSettings& regional);

} // namespace settings
