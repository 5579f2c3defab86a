#pragma once

#include <string>
#include <string_view>

// What "--help" and "--version" print; program is the executable's name.
std::string usageText(std::string_view program);
std::string versionText(std::string_view program);
