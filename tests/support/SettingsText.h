#pragma once

#include <string>
#include <vector>

namespace testing_support {

// The lines of a settings file's text without their line ends.
std::vector<std::string> settingsLines(const std::string& text);
// The key of each line: what stands before its "=", the whole line where it has none ("[Setup]").
std::vector<std::string> settingsKeys(const std::vector<std::string>& lines);
// What stands after "key=" on the key's first line; "(missing)" where no line has the key.
std::string settingsValue(const std::vector<std::string>& lines, const std::string& key);

} // namespace testing_support
