#include "platform/base/ProfileText.h"

#include "platform/base/NameFolding.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/base/Utf8.h"

namespace platform {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Some editors start a UTF-8 file with a byte-order mark: it is no part of the
// first line, and it stays in the file as it was.
constexpr std::string_view utf8ByteOrderMark = "\xef\xbb\xbf";

std::string_view withoutByteOrderMark(std::string_view text)
{
    return text.starts_with(utf8ByteOrderMark) ? text.substr(utf8ByteOrderMark.size()) : text;
}

std::string_view trimBlanks(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

struct Line {
    std::string_view content; // without its line end
    std::size_t begin = 0;
    std::size_t end = 0; // past its line end
};

// Walks the lines without copying. The next CR and the next LF are each searched
// once, so a text of nothing but one kind of line end stays linear.
class LineReader {
public:
    explicit LineReader(std::string_view text) : text_(text) {}

    bool next(Line& line)
    {
        if (position_ >= text_.size())
            return false;
        const std::size_t contentEnd = std::min(nextOf('\r', nextCr_), nextOf('\n', nextLf_));
        std::size_t end = contentEnd;
        if (end < text_.size())
            end += (text_[end] == '\r' && end + 1 < text_.size() && text_[end + 1] == '\n') ? 2 : 1;
        line.content = text_.substr(position_, contentEnd - position_);
        line.begin = position_;
        line.end = end;
        position_ = end;
        return true;
    }

private:
    // The first `character` at or after the current position (the text's size when none).
    std::size_t nextOf(char character, std::size_t& cached)
    {
        if (cached < position_ || cached == unknown) {
            const void* found = std::memchr(text_.data() + position_, character, text_.size() - position_);
            cached = found ? static_cast<std::size_t>(static_cast<const char*>(found) - text_.data()) : text_.size();
        }
        return cached;
    }

    static constexpr std::size_t unknown = static_cast<std::size_t>(-1);
    std::string_view text_;
    std::size_t position_ = 0;
    std::size_t nextCr_ = unknown;
    std::size_t nextLf_ = unknown;
};

enum class LineKind { Other, Header, Key };

struct LineMeaning {
    LineKind kind = LineKind::Other;
    std::string_view name;       // the section's or the key's
    std::string_view value;      // a key's, blanks stripped
    std::size_t valueOffset = 0; // where a key's value starts in the line
};

LineMeaning meaningOf(std::string_view content)
{
    LineMeaning meaning;
    std::size_t first = 0;
    while (first < content.size() && isBlank(content[first]))
        ++first;
    if (first == content.size() || content[first] == ';')
        return meaning;
    if (content[first] == '[') {
        const std::string_view inside = content.substr(first + 1);
        meaning.kind = LineKind::Header;
        meaning.name = trimBlanks(inside.substr(0, inside.find(']')));
        return meaning;
    }
    const std::size_t equals = content.find('=', first);
    if (equals == std::string_view::npos)
        return meaning;
    meaning.kind = LineKind::Key;
    meaning.name = trimBlanks(content.substr(first, equals - first));
    std::size_t valueStart = equals + 1;
    while (valueStart < content.size() && isBlank(content[valueStart]))
        ++valueStart;
    meaning.valueOffset = valueStart;
    meaning.value = trimBlanks(content.substr(valueStart));
    return meaning;
}

std::string_view withoutQuotes(std::string_view value)
{
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

bool hasLineBreakOrNul(std::string_view text)
{
    return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

bool endsWithLineBreak(std::string_view text) { return !text.empty() && (text.back() == '\n' || text.back() == '\r'); }

// Where a write goes: the key line to rewrite, or the place for a new line.
struct WritePlace {
    bool sectionFound = false;
    bool keyFound = false;
    std::size_t valueBegin = 0; // key found: the old value runs from here
    std::size_t valueEnd = 0;   // … to here (the line's end, before its break)
    std::size_t insertAt = 0;   // section found, key not: the new line goes here
};

WritePlace findWritePlace(std::string_view text, std::string_view section, std::string_view key)
{
    WritePlace place;
    LineReader reader(text);
    Line line;
    while (reader.next(line)) {
        const LineMeaning meaning = meaningOf(line.content);
        if (meaning.kind == LineKind::Header) {
            if (place.sectionFound)
                break;
            if (sameNameIgnoringCase(meaning.name, section)) {
                place.sectionFound = true;
                place.insertAt = line.end;
            }
        } else if (place.sectionFound && meaning.kind == LineKind::Key) {
            if (sameNameIgnoringCase(meaning.name, key)) {
                place.keyFound = true;
                place.valueBegin = line.begin + meaning.valueOffset;
                place.valueEnd = line.begin + line.content.size();
                return place;
            }
            place.insertAt = line.end;
        }
    }
    return place;
}

} // namespace

std::string_view profileName(std::string_view name) { return trimBlanks(firstCharacters(name, profileNameLimit)); }

std::optional<std::string_view> findProfileValue(std::string_view text, std::string_view section, std::string_view key)
{
    section = profileName(section);
    key = profileName(key);
    bool inSection = false;
    LineReader reader(withoutByteOrderMark(text));
    Line line;
    while (reader.next(line)) {
        const LineMeaning meaning = meaningOf(line.content);
        if (meaning.kind == LineKind::Header) {
            if (inSection)
                return std::nullopt;
            inSection = sameNameIgnoringCase(meaning.name, section);
        } else if (inSection && meaning.kind == LineKind::Key && sameNameIgnoringCase(meaning.name, key)) {
            const std::string_view value = withoutQuotes(meaning.value);
            return value.substr(0, value.find('\0'));
        }
    }
    return std::nullopt;
}

bool isStorableProfileEntry(std::string_view section, std::string_view key, std::string_view value)
{
    section = profileName(section);
    key = profileName(key);
    if (hasLineBreakOrNul(section) || hasLineBreakOrNul(key) || hasLineBreakOrNul(value))
        return false;
    if (section.find(']') != std::string_view::npos || key.find('=') != std::string_view::npos)
        return false;
    return key.empty() || (key.front() != '[' && key.front() != ';');
}

std::string withProfileValue(std::string_view text, std::string_view section, std::string_view key,
                             std::string_view value)
{
    section = profileName(section);
    key = profileName(key);
    const std::string_view lines = withoutByteOrderMark(text);
    std::string result(text);
    if (!lines.empty() && !endsWithLineBreak(lines))
        result += "\r\n";
    const std::size_t linesBegin = text.size() - lines.size();
    const WritePlace place = findWritePlace(std::string_view(result).substr(linesBegin), section, key);
    if (place.keyFound) {
        result.replace(linesBegin + place.valueBegin, place.valueEnd - place.valueBegin, value);
        return result;
    }
    std::string newLines;
    if (!place.sectionFound) {
        newLines += '[';
        newLines += section;
        newLines += "]\r\n";
    }
    newLines += key;
    newLines += '=';
    newLines += value;
    newLines += "\r\n";
    result.insert(place.sectionFound ? linesBegin + place.insertAt : result.size(), newLines);
    return result;
}

} // namespace platform
