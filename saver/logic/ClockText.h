#pragma once

#include <string>

// The long time text less its last three characters: the seconds on a 24-hour clock ("20:15:03" -> "20:15"), a
// two-letter marker and its space on a 12-hour one ("9:05:07 pm" -> "9:05:07"). Counted in characters, not bytes.
std::string clockText(const std::string& longTimeText);
