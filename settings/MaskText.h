#pragma once

#include <string>
#include <string_view>
#include <vector>

// The "Mask" key as people type it: ';', ',', spaces and tabs all separate patterns, and a bare extension ("jpg",
// ".jpg") means "*.jpg". A pattern with '*' or '?', or a name with a dot inside ("a.jpg"), stays as typed.
namespace settings {

std::vector<std::string> maskPatterns(std::string_view text);

// The stored form: the patterns joined by ';'.
std::string maskText(const std::vector<std::string>& patterns);

} // namespace settings
