#pragma once

#include <string>
#include <vector>

enum class RunMode { Saver, Setup };

// Only the first argument counts: exactly "/c" or "/C" is the set-up run,
// anything else (or nothing) the saver.
RunMode selectRunMode(const std::vector<std::string>& arguments);
