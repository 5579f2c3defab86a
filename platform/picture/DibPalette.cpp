#include "platform/picture/DibPalette.h"

#include <algorithm>

namespace platform {
namespace {

std::size_t impliedEntries(const DibHeader& header)
{
    return header.bitsPerPixel <= 8 ? std::size_t{1} << header.bitsPerPixel : 0;
}

bool isIndexed(const DibHeader& header)
{
    return header.bitsPerPixel <= 8;
}

// Whether any pixel of the row (padding bits aside) holds an index of
// `limit` or more.
bool rowHasIndexFrom(const std::uint8_t* row, int width, int bits, unsigned limit)
{
    const int perByte = 8 / bits;
    const unsigned valueMask = (1u << bits) - 1;
    for (int x = 0; x < width; ++x) {
        const int shift = 8 - bits * (x % perByte + 1);
        if (((row[x / perByte] >> shift) & valueMask) >= limit)
            return true;
    }
    return false;
}

bool rowHasByteFrom(const std::uint8_t* row, int width, unsigned limit)
{
    return std::any_of(row, row + width, [limit](std::uint8_t index) { return index >= limit; });
}

} // namespace

void readPalette(ByteReader& reader, const DibHeader& header, std::size_t roomBytes, DibImage& image)
{
    const std::size_t entryBytes = header.paletteEntryBytes();
    if (header.coloursUsed != 0 && header.coloursUsed > reader.remaining() / entryBytes)
        reader.fail();
    if (!isIndexed(header))
        return;
    const std::size_t declared = header.coloursUsed != 0 ? header.coloursUsed : impliedEntries(header);
    const std::size_t entries = std::min({declared, impliedEntries(header), roomBytes / entryBytes});
    for (std::size_t i = 0; i < entries; ++i) {
        const Bytes entry = reader.take(entryBytes);
        image.palette[i] = 0xFF000000u | std::uint32_t{entry[2]} << 16 | std::uint32_t{entry[1]} << 8 | entry[0];
    }
    image.paletteSize = static_cast<int>(entries);
}

void checkPaletteIndices(const DibImage& image, PictureKind kind)
{
    const int bits = image.bitsPerPixel;
    const auto limit = static_cast<unsigned>(image.paletteSize);
    if (image.encoding != DibEncoding::Indexed || limit >= (1u << bits))
        return;
    for (int y = 0; y < image.height; ++y) {
        const std::uint8_t* row = image.storedRow(y);
        const bool bad = bits == 8 ? rowHasByteFrom(row, image.width, limit)
                                   : rowHasIndexFrom(row, image.width, bits, limit);
        if (bad)
            failInvalid(kind);
    }
}

} // namespace platform
