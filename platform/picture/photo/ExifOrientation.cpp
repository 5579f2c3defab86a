/*
 * Looks up the orientation in a photo's EXIF block. The mark is checked and cut off, the first two
 * bytes of the TIFF part set the byte order, and the first directory is scanned for the tag.
 * Inside, whatever cannot be read or used becomes an empty optional, which the public function
 * turns into Normal.
 */
#include "platform/picture/photo/ExifOrientation.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

namespace platform {
namespace {

constexpr std::array<std::uint8_t, 6> exifMark{'E', 'x', 'i', 'f', 0, 0};
constexpr std::uint16_t orientationTag = 0x0112;
constexpr std::uint16_t shortType = 3;
constexpr std::size_t entryBytes = 12;

// Reads of the TIFF structure inside the block, in its byte order, each checked against the block's end.
class TiffReader {
public:
    TiffReader(Bytes tiff, bool bigEndian) : tiff_(tiff), bigEndian_(bigEndian) {}

    std::optional<std::uint32_t> read(std::size_t at, std::size_t bytes) const
    {
        // Written as a subtraction because at + bytes could wrap for a huge offset.
        if (at > tiff_.size() || bytes > tiff_.size() - at)
            return std::nullopt;
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < bytes; ++i) {
            // The most significant byte is taken first in either order: little-endian 12 01 is
            // read from its end and gives 0x0112.
            const std::uint32_t byte = tiff_[at + (bigEndian_ ? i : bytes - 1 - i)];
            value = value << 8 | byte;
        }
        return value;
    }

private:
    Bytes tiff_;
    bool bigEndian_;
};

std::optional<Orientation> findOrientation(const TiffReader& tiff)
{
    const auto magic = tiff.read(2, 2);
    const auto directory = tiff.read(4, 4);
    // An empty optional is unequal to 42, so a magic number that could not be read fails here as
    // well.
    if (magic != 42u || !directory)
        return std::nullopt;
    const auto entries = tiff.read(*directory, 2);
    if (!entries)
        return std::nullopt;
    for (std::uint32_t i = 0; i < *entries; ++i) {
        // Entries follow a two-byte count: in a directory at 8, entry 2 starts at 8 + 2 + 24 = 34.
        const std::size_t entry = std::size_t{*directory} + 2 + i * entryBytes;
        const auto tag = tiff.read(entry, 2);
        if (!tag)
            return std::nullopt;
        if (*tag != orientationTag)
            continue;
        const auto type = tiff.read(entry + 2, 2);
        const auto value = tiff.read(entry + 8, 2);
        // The first orientation entry decides; if it is unusable, the search does not go on to
        // another.
        if (type != shortType || !value || *value < 1 || *value > 8)
            return std::nullopt;
        return static_cast<Orientation>(*value);
    }
    return std::nullopt;
}

} // namespace

Orientation exifOrientation(Bytes app1)
{
    if (app1.size() < exifMark.size() + 8 || !std::equal(exifMark.begin(), exifMark.end(), app1.begin()))
        return Orientation::Normal;
    const Bytes tiff = app1.subspan(exifMark.size());
    const bool little = tiff[0] == 'I' && tiff[1] == 'I';
    const bool big = tiff[0] == 'M' && tiff[1] == 'M';
    if (!little && !big)
        return Orientation::Normal;
    return findOrientation(TiffReader(tiff, big)).value_or(Orientation::Normal);
}

} // namespace platform
