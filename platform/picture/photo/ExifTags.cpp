/*
 * Reads the orientation and the date a photo was taken from TIFF data, either bare or behind an
 * EXIF mark. The orientation stands in the first directory; the date is reached through an entry
 * there that points to a second directory, whose own entry points to the text. Both searches share
 * one bounds-checked reader and one directory scan, and each fails by itself, so a damaged date
 * does not cost the orientation.
 */
#include "platform/picture/photo/ExifTags.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace platform {
namespace {

constexpr std::array<std::uint8_t, 6> exifMark{'E', 'x', 'i', 'f', 0, 0};
constexpr std::uint16_t orientationTag = 0x0112;
constexpr std::uint16_t exifDirectoryTag = 0x8769;
constexpr std::uint16_t dateTimeOriginalTag = 0x9003;
constexpr std::uint16_t asciiType = 2;
constexpr std::uint16_t shortType = 3;
constexpr std::uint16_t longType = 4;
// Some writers give a directory's offset the type IFD, read as a LONG.
constexpr std::uint16_t ifdType = 13;
constexpr std::size_t entryBytes = 12;
// "YYYY:MM:DD HH:MM:SS" without its closing zero.
constexpr std::size_t dateTextBytes = 19;

// Reads of the TIFF structure inside the block, in its byte order, each checked against the block's end.
class TiffReader {
public:
    TiffReader(Bytes tiff, bool bigEndian) : tiff_(tiff), bigEndian_(bigEndian) {}

    std::optional<std::uint32_t> read(std::size_t at, std::size_t bytes) const
    {
        // Comparing with what is left after at avoids a sum that could wrap, since offsets come
        // straight from the file.
        if (at > tiff_.size() || bytes > tiff_.size() - at)
            return std::nullopt;
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < bytes; ++i) {
            const std::uint32_t byte = tiff_[at + (bigEndian_ ? i : bytes - 1 - i)];
            value = value << 8 | byte;
        }
        return value;
    }

    std::optional<Bytes> bytes(std::size_t at, std::size_t count) const
    {
        if (at > tiff_.size() || count > tiff_.size() - at)
            return std::nullopt;
        // A view into the block, not a copy, so it is valid only as long as the block's bytes are.
        return tiff_.subspan(at, count);
    }

private:
    Bytes tiff_;
    bool bigEndian_;
};

// One directory entry: its tag, type, count and the offset of its 4-byte value field.
struct Entry {
    std::uint32_t type = 0;
    std::uint32_t count = 0;
    // Kept as an offset because the field has two uses: a value of up to four bytes stands in it
    // directly, a longer one is replaced by its own offset.
    std::size_t value = 0;
};

// The entry of `tag` in the directory at `directory`, if the directory holds it whole up to there.
std::optional<Entry> findEntry(const TiffReader& tiff, std::uint32_t directory, std::uint16_t tag)
{
    const auto entries = tiff.read(directory, 2);
    if (!entries)
        return std::nullopt;
    for (std::uint32_t i = 0; i < *entries; ++i) {
        const std::size_t entry = std::size_t{directory} + 2 + i * entryBytes;
        const auto found = tiff.read(entry, 2);
        const auto type = tiff.read(entry + 2, 2);
        const auto count = tiff.read(entry + 4, 4);
        // This also bounds the scan: a directory that claims 65535 entries is given up at the
        // first one that runs past the block.
        if (!found || !type || !count)
            return std::nullopt;
        if (*found == tag)
            return Entry{*type, *count, entry + 8};
    }
    return std::nullopt;
}

std::optional<Orientation> orientationIn(const TiffReader& tiff, std::uint32_t directory)
{
    const auto entry = findEntry(tiff, directory, orientationTag);
    if (!entry || entry->type != shortType)
        return std::nullopt;
    // A SHORT fills the first two bytes of the four-byte field in both byte orders, so two bytes
    // are read, not four.
    const auto value = tiff.read(entry->value, 2);
    if (!value || *value < 1 || *value > 8)
        return std::nullopt;
    return static_cast<Orientation>(*value);
}

// By the Gregorian rule 2000 is a leap year and 1900 is not.
bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysIn(int year, int month)
{
    constexpr std::array<int, 12> days{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month must already be known to be 1 to 12, as it indexes the table.
    return month == 2 && isLeapYear(year) ? 29 : days[static_cast<std::size_t>(month - 1)];
}

// "YYYY:MM:DD HH:MM:SS", every field in range; blanks and zeros are no date.
std::optional<LocalDateTime> parseDateText(Bytes text)
{
    // Takes digits only, so a blank or a sign makes the field fail. It does not check the text's
    // length: the caller must pass at least 19 bytes.
    const auto number = [&](std::size_t at, std::size_t digits) -> std::optional<int> {
        int value = 0;
        for (std::size_t i = at; i < at + digits; ++i) {
            if (text[i] < '0' || text[i] > '9')
                return std::nullopt;
            value = value * 10 + (text[i] - '0');
        }
        return value;
    };
    constexpr std::array<std::pair<std::size_t, char>, 5> separators{
        {{4, ':'}, {7, ':'}, {10, ' '}, {13, ':'}, {16, ':'}}};
    for (const auto& [at, separator] : separators) {
        if (text[at] != separator)
            return std::nullopt;
    }
    const auto year = number(0, 4);
    const auto month = number(5, 2);
    const auto day = number(8, 2);
    const auto hour = number(11, 2);
    const auto minute = number(14, 2);
    const auto second = number(17, 2);
    if (!year || !month || !day || !hour || !minute || !second)
        return std::nullopt;
    // The order matters: the month is checked before daysIn() uses it, and || stops at the first
    // failure. 2023:02:29 is refused because daysIn() gives 28, and a text of all zeros fails at
    // the year.
    if (*year < 1 || *month < 1 || *month > 12 || *day < 1 || *day > daysIn(*year, *month) || *hour > 23 ||
        *minute > 59 || *second > 59)
        return std::nullopt;
    return LocalDateTime{*year, *month, *day, *hour, *minute, *second};
}

std::optional<LocalDateTime> dateTakenIn(const TiffReader& tiff, std::uint32_t firstDirectory)
{
    const auto pointer = findEntry(tiff, firstDirectory, exifDirectoryTag);
    // The pointer must be a single 32-bit offset, as exactly four bytes of the field are read as
    // the directory's place.
    if (!pointer || (pointer->type != longType && pointer->type != ifdType) || pointer->count != 1)
        return std::nullopt;
    const auto exifDirectory = tiff.read(pointer->value, 4);
    if (!exifDirectory)
        return std::nullopt;
    const auto date = findEntry(tiff, *exifDirectory, dateTimeOriginalTag);
    // More than four bytes: the value lies at the offset the entry holds.
    if (!date || date->type != asciiType || date->count < dateTextBytes)
        return std::nullopt;
    // Like all offsets here, this one counts from the start of the TIFF data, which is where the
    // reader's view begins.
    const auto at = tiff.read(date->value, 4);
    if (!at)
        return std::nullopt;
    // Only the 19 characters are taken, whatever the count says, so a text with its closing zero
    // (count 20) and one without (19) both work.
    const auto text = tiff.bytes(*at, dateTextBytes);
    if (!text)
        return std::nullopt;
    return parseDateText(*text);
}

} // namespace

ExifTags readTiffTags(Bytes tiff)
{
    // The TIFF header takes eight bytes: two for the byte order, two for the magic number 42 and
    // four for the first directory's offset.
    if (tiff.size() < 8)
        return {};
    const bool little = tiff[0] == 'I' && tiff[1] == 'I';
    const bool big = tiff[0] == 'M' && tiff[1] == 'M';
    if (!little && !big)
        return {};
    const TiffReader reader(tiff, big);
    const auto magic = reader.read(2, 2);
    const auto directory = reader.read(4, 4);
    if (magic != 42u || !directory)
        return {};
    // Each part has its own fallback: Normal for the orientation, an empty optional for the date.
    return {orientationIn(reader, *directory).value_or(Orientation::Normal), dateTakenIn(reader, *directory)};
}

ExifTags readExifTags(Bytes app1)
{
    if (app1.size() < exifMark.size() || !std::equal(exifMark.begin(), exifMark.end(), app1.begin()))
        return {};
    // The mark has to come off first, or every offset would be six bytes out. What is left may be
    // too short, which readTiffTags() checks itself.
    return readTiffTags(app1.subspan(exifMark.size()));
}

} // namespace platform
