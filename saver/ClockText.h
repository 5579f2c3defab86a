#pragma once

#include <string>

// The clock shows the long time text without its last three characters: the
// seconds and their separator on a 24-hour clock ("20:15:03" -> "20:15"), the
// marker and its space on a 12-hour clock with two-letter markers
// ("9:05:07 pm" -> "9:05:07"). Counted in characters, not bytes.
std::string clockText(const std::string& longTimeText);
