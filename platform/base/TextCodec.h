#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Text inside the program is UTF-8. Files of the old system hold code page 1250
// (Central European), so bytes that are not valid UTF-8 are read as that.
namespace platform {

bool isValidUtf8(std::string_view bytes);

// Every byte as its code page 1250 character; the five unassigned bytes give U+FFFD.
std::string utf8FromCp1250(std::string_view bytes);

// Valid UTF-8 as it is, anything else decoded from code page 1250.
std::string utf8FromStoredText(std::string_view bytes);

// The first maxCharacters characters of valid UTF-8 text, never splitting one.
std::string_view firstCharacters(std::string_view utf8, std::size_t maxCharacters);

} // namespace platform
