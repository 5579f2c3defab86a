#pragma once

#include <string>
#include <vector>

namespace testing_support {

// A command line as a failing case shows it: "[--window-id][42]".
inline std::string shownArguments(const std::vector<std::string>& arguments)
{
    std::string text;
    for (const auto& argument : arguments)
        text += "[" + argument + "]";
    return text;
}

} // namespace testing_support
