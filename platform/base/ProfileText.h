#pragma once

#include <optional>
#include <string>
#include <string_view>

// The old system's private-profile (INI) text: a UTF-8 byte-order mark is no part of the first line (a write keeps
// it); lines end in CR LF, LF or CR, the last maybe in none. "[" first starts a section named up to "]" (trimmed);
// lines before the first header are in none. ";" first is a comment; any other line with "=" is "key=value", blanks
// around key and value not theirs. Names compare by sameNameIgnoringCase; the first section of a name, and in it
// the first line of a key, wins.
namespace platform {

// How many characters of a section or key argument count.
inline constexpr std::size_t profileNameLimit = 127;

// A section or key argument as the rules use it: cut to 127 characters, then without leading and trailing blanks.
std::string_view profileName(std::string_view name);

// The raw bytes of the key's value (blanks stripped, one enclosing pair of
// quotes removed, cut at a NUL byte), or nothing when the section or key is missing.
std::optional<std::string_view> findProfileValue(std::string_view text, std::string_view section, std::string_view key);

// Whether an entry can be written without adding lines or making a key no read finds: no line breaks or
// NUL anywhere, no "]" in the section, no "=" in the key, and a key not starting as a comment or header.
bool isStorableProfileEntry(std::string_view section, std::string_view key, std::string_view value);

// The key set in the text: its first line in the section rewritten in place (spelling, blanks, line end kept), else
// a new line after the section's last key, else a new section at the end. New lines end in CR LF (a missing final
// line end added first); every other byte stays. The entry must be storable.
std::string withProfileValue(std::string_view text, std::string_view section, std::string_view key,
                             std::string_view value);

} // namespace platform
