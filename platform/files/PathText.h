#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The parts of a drive-letter path text before any host lookup. Both '\' and '/' separate names; doubled separators
// are dropped; "." and ".." are kept for the resolver, which applies them.
namespace platform {

struct PathText {
    std::optional<char> drive; // upper case
    bool fromRoot = false;     // a leading separator after the drive
    std::vector<std::string> names;
    bool endsWithSeparator = false; // "c:\pics\": the last name is a folder

    static PathText parse(std::string_view text);
};

} // namespace platform
