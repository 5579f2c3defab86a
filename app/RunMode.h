#pragma once

#include <string>
#include <vector>

enum class RunMode { Saver, Setup, Options, Help, Version };

// Only the first argument counts: exactly "/c" or "/C" is the set-up run, exactly "--options" the photos window,
// exactly "--help" or "--version" prints the usage or the version, anything else (or nothing) is the saver.
RunMode selectRunMode(const std::vector<std::string>& arguments);
