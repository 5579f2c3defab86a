#include "platform/picture/IcoFile.h"

#include "platform/picture/DibDecoder.h"
#include "platform/picture/DibHeader.h"
#include "platform/picture/DibPalette.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

namespace platform {
namespace {

constexpr std::uint16_t iconType = 1;
constexpr std::size_t directoryEntryBytes = 16;

struct DirectoryEntry {
    std::uint32_t size = 0;
    std::uint32_t offset = 0;
};

bool isPng(Bytes image)
{
    constexpr std::uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    return image.size() >= sizeof signature && std::memcmp(image.data(), signature, sizeof signature) == 0;
}

std::vector<DirectoryEntry> readDirectory(ByteReader& reader)
{
    if (reader.u16() != 0 || reader.u16() != iconType)
        reader.fail();
    const std::uint16_t count = reader.u16();
    if (count == 0 || count > reader.remaining() / directoryEntryBytes)
        reader.fail();
    std::vector<DirectoryEntry> entries(count);
    for (DirectoryEntry& entry : entries) {
        reader.skip(8); // sizes, colour count and depth: the image's own header tells them truly
        entry.size = reader.u32();
        entry.offset = reader.u32();
        const std::size_t fileSize = reader.bytes().size();
        if (entry.offset > fileSize || entry.size > fileSize - entry.offset)
            reader.fail();
    }
    return entries;
}


IconImage readIconImage(Bytes resource)
{
    ByteReader reader(resource, PictureKind::Icon);
    DibHeader header = readDibHeader(reader);
    // Icons store the colours and the mask one above the other.
    header.height /= 2;
    if (header.isRle() || header.topDown || header.height == 0)
        reader.fail();
    IconImage icon;
    icon.colours = imageShapedBy(header);
    DibImage& image = icon.colours;
    // A 32-bit icon keeps alpha in the byte that bitmaps leave unused.
    if (header.bitsPerPixel == 32 && image.masks.alpha == 0 && image.masks == defaultMasks(32))
        image.masks.alpha = 0xFF000000;
    const std::size_t tableBytes = colourTableBytes(header);
    if (tableBytes > reader.remaining())
        reader.fail();
    const std::size_t tableStart = reader.position();
    readPalette(reader, header, tableBytes, image);
    reader.seek(tableStart + tableBytes);
    image.stride = storedRowBytes(header);
    image.pixels = reader.take(uncompressedBytes(header, PictureKind::Icon));
    DibHeader maskHeader = header;
    maskHeader.bitsPerPixel = 1;
    icon.maskStride = storedRowBytes(maskHeader);
    const std::size_t maskBytes = uncompressedBytes(maskHeader, PictureKind::Icon);
    if (reader.remaining() >= maskBytes)
        icon.mask = reader.take(maskBytes);
    else if (header.bitsPerPixel != 32)
        reader.fail();
    checkPaletteIndices(image, PictureKind::Icon);
    return icon;
}

bool isBetter(const IconImage& candidate, const IconImage& best)
{
    const auto area = [](const DibImage& image) { return std::int64_t{image.width} * image.height; };
    if (area(candidate.colours) != area(best.colours))
        return area(candidate.colours) > area(best.colours);
    return candidate.colours.bitsPerPixel > best.colours.bitsPerPixel;
}

bool maskBitAt(const IconImage& icon, int x, int y)
{
    const std::uint8_t* row = icon.mask.data() + static_cast<std::size_t>(icon.colours.height - 1 - y) * icon.maskStride;
    return (row[x / 8] >> (7 - x % 8) & 1) != 0;
}

Opacity applyMask(const IconImage& icon, const PixelRect& window, const PixelTarget& target)
{
    bool anyClear = false;
    for (int y = 0; y < window.height; ++y) {
        std::uint32_t* out = target.row(y);
        for (int x = 0; x < window.width; ++x) {
            if (maskBitAt(icon, window.x + x, window.y + y)) {
                out[x] = 0;
                anyClear = true;
            }
        }
    }
    return anyClear ? Opacity::Transparent : Opacity::Opaque;
}

} // namespace

IconImage readIcoFile(Bytes file)
{
    ByteReader reader(file, PictureKind::Icon);
    std::optional<IconImage> best;
    for (const DirectoryEntry& entry : readDirectory(reader)) {
        const Bytes resource = file.subspan(entry.offset, entry.size);
        if (isPng(resource))
            continue;
        IconImage candidate = readIconImage(resource);
        if (!best || isBetter(candidate, *best))
            best = candidate;
    }
    if (!best)
        reader.fail();
    return *best;
}

Opacity decodeIconWindow(const IconImage& icon, const PixelRect& window, const PixelTarget& target)
{
    const Opacity colours = decodeDibWindow(icon.colours, window, target, PictureKind::Icon);
    if (colours == Opacity::Transparent || icon.mask.empty() || window.isEmpty())
        return colours;
    return applyMask(icon, window, target);
}

} // namespace platform
