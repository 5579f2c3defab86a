#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The parts of a drive-letter path text, before anything is looked up on the
// host: an optional drive (a letter and a colon, either case), whether it
// starts at the root, and the names between the separators. Both '\' and '/'
// separate names; empty names (doubled separators) are dropped; "." and ".."
// are kept for the resolver, which applies them.
namespace platform {

struct PathText {
    std::optional<char> drive; // upper case
    bool fromRoot = false;     // a leading separator after the drive
    std::vector<std::string> names;
    bool endsWithSeparator = false; // "c:\pics\": the last name is a folder

    static PathText parse(std::string_view text);
};

} // namespace platform
