/*
 * Loads a bitmap's colour table into the image and finds pixel indices that lie past its end.
 * readPalette sets paletteSize, which the two checks rely on: hasShortPalette tells once per image
 * whether indices can be out of range, and hasIndexPastPalette then scans the row parts.
 */
#include "platform/picture/DibPalette.h"

#include <algorithm>

namespace platform {
namespace {

std::size_t impliedEntries(const DibHeader& header)
{
    return header.bitsPerPixel <= 8 ? std::size_t{1} << header.bitsPerPixel : 0;
}

bool isIndexed(const DibHeader& header) { return header.bitsPerPixel <= 8; }

// Whether any of the pixels [firstX, firstX + count) of a row holds an index of `limit` or more.
bool rowHasIndexFrom(const std::uint8_t* row, int firstX, int count, int bits, unsigned limit)
{
    const int perByte = 8 / bits;
    const unsigned valueMask = (1u << bits) - 1;
    for (int x = firstX; x < firstX + count; ++x) {
        // The leftmost pixel sits in the highest bits: with 4 bits, x 3 gives shift 0, the low
        // nibble of byte 1.
        const int shift = 8 - bits * (x % perByte + 1);
        if (((row[x / perByte] >> shift) & valueMask) >= limit)
            return true;
    }
    return false;
}

bool rowHasByteFrom(const std::uint8_t* row, int count, unsigned limit)
{
    return std::any_of(row, row + count, [limit](std::uint8_t index) { return index >= limit; });
}

} // namespace

void readPalette(ByteReader& reader, const DibHeader& header, std::uint64_t roomBytes, std::uint64_t bytesLeft,
                 DibImage& image)
{
    const std::size_t entryBytes = header.paletteEntryBytes();
    // Tested before the depth, so an impossible count also fails a bitmap that uses no palette.
    if (header.coloursUsed != 0 && header.coloursUsed > bytesLeft / entryBytes)
        reader.fail();
    if (!isIndexed(header))
        return;
    const std::size_t declared = header.coloursUsed != 0 ? header.coloursUsed : impliedEntries(header);
    // With 4 bits, 300 colours declared and room for 40 bytes of four-byte entries, this takes the
    // least of 300, 16 and 10.
    const auto entries =
        static_cast<std::size_t>(std::min<std::uint64_t>({declared, impliedEntries(header), roomBytes / entryBytes}));
    for (std::size_t i = 0; i < entries; ++i) {
        const Bytes entry = reader.take(entryBytes);
        // Entries are stored blue, green, red; a fourth byte is ignored and alpha is set to
        // opaque.
        image.palette[i] = 0xFF000000u | std::uint32_t{entry[2]} << 16 | std::uint32_t{entry[1]} << 8 | entry[0];
    }
    image.paletteSize = static_cast<int>(entries);
}

bool hasShortPalette(const DibImage& image)
{
    return image.encoding == DibEncoding::Indexed && image.paletteSize < (1 << image.bitsPerPixel);
}

bool hasIndexPastPalette(const DibImage& image, const std::uint8_t* rowPart, int firstX, int count)
{
    const auto limit = static_cast<unsigned>(image.paletteSize);
    // Whole-byte indices need no shifting, so they take the simpler scan.
    if (image.bitsPerPixel == 8)
        return rowHasByteFrom(rowPart + firstX, count, limit);
    return rowHasIndexFrom(rowPart, firstX, count, image.bitsPerPixel, limit);
}

} // namespace platform
