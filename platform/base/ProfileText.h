#pragma once

#include <optional>
#include <string>
#include <string_view>

// The text rules of the old system's private-profile (INI) files:
// - a UTF-8 byte-order mark at the very start is no part of the first line
//   (a write keeps it as it is);
// - lines end in CR LF, LF or CR; the last line may have no end;
// - a line whose first non-blank character is "[" starts a section, named up to
//   the first "]" (or the line's end), blanks inside the brackets trimmed;
//   lines before the first header belong to no section;
// - a line whose first non-blank character is ";" is a comment; any other line
//   with "=" is a key line "key=value" (blanks around the key, after "=" and at
//   the value's end are not part of them); a line without "=" is no key;
// - names compare by sameNameIgnoringCase; only the first section of a name is
//   searched, and in it the first line of a key wins.
namespace platform {

// How many characters of a section or key argument count.
inline constexpr std::size_t profileNameLimit = 127;

// A section or key argument as the rules use it: cut to 127 characters, then
// without leading and trailing blanks.
std::string_view profileName(std::string_view name);

// The raw bytes of the key's value (blanks stripped, one enclosing pair of
// quotes removed, cut at a NUL byte), or nothing when the section or key is missing.
std::optional<std::string_view> findProfileValue(std::string_view text, std::string_view section, std::string_view key);

// Whether a section, key and value can be written without adding lines to the
// file or making a key that no read finds: no line breaks or NUL bytes
// anywhere, no "]" in the section, no "=" in the key, and a key that does not
// start as a comment or a header.
bool isStorableProfileEntry(std::string_view section, std::string_view key, std::string_view value);

// The text with the key set to the value: the first key line of the section
// rewritten in place (key spelling, blanks and line end kept), or a new line
// after the section's last key line, or a new section at the end. New lines
// end in CR LF; a text without a final line end gets one first; every other
// byte stays as it was. The entry must be storable.
std::string withProfileValue(std::string_view text, std::string_view section, std::string_view key,
                             std::string_view value);

} // namespace platform
