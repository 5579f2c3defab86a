/*
 * Splits settings text into lines and looks keys up by plain comparison, so letter case and spaces
 * around "=" count.
 */
#include "tests/support/SettingsText.h"

#include <sstream>

namespace testing_support {
namespace {

std::string keyOf(const std::string& line) { return line.substr(0, line.find('=')); }

} // namespace

std::vector<std::string> settingsLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        // getline cuts at the line feed only, so "A=1\r\n" arrives as "A=1\r".
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> settingsKeys(const std::vector<std::string>& lines)
{
    std::vector<std::string> keys;
    for (const auto& line : lines)
        keys.push_back(keyOf(line));
    return keys;
}

std::string settingsValue(const std::vector<std::string>& lines, const std::string& key)
{
    // With "=" in the prefix, "Wait" does not match a line "WaitLong=5".
    const std::string start = key + "=";
    for (const auto& line : lines)
        if (line.starts_with(start))
            return line.substr(start.size());
    return "(missing)";
}

} // namespace testing_support
