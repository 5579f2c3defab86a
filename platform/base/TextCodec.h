#pragma once

#include <string>
#include <string_view>

// Code page 1250 (Central European), the text of the old system's files: stored
// bytes that are not valid UTF-8 are read as it.
namespace platform {

// Every byte as its code page 1250 character; the five unassigned bytes give U+FFFD.
std::string utf8FromCp1250(std::string_view bytes);

// Valid UTF-8 as it is, anything else decoded from code page 1250.
std::string utf8FromStoredText(std::string_view bytes);

} // namespace platform
