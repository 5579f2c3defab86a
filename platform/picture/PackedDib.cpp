#include "platform/picture/PackedDib.h"

#include "platform/picture/DibHeader.h"
#include "platform/picture/DibPalette.h"

#include <algorithm>

namespace platform {
namespace {

// The most a header and the colour entries read from it take: the largest
// information header, its masks and 256 four-byte entries.
constexpr std::size_t headBytes = 124 + 12 + 256 * 4;

// How many bytes the pixel data takes, and the stride of uncompressed rows.
// An RLE stream without a size runs to the bitmap's end.
void placePixels(const ByteReader& reader, const DibHeader& header, std::uint64_t available, DibImage& image)
{
    if (header.isRle()) {
        image.pixelBytes = header.imageSize != 0 ? header.imageSize : available;
    } else {
        image.stride = storedRowBytes(header);
        image.pixelBytes = uncompressedBytes(header, reader.kind());
    }
    if (image.pixelBytes > available)
        reader.fail();
}

} // namespace

PackedDib readDib(ByteReader& reader, const DibPlace& place)
{
    DibHeader header = readDibHeader(reader);
    if (place.maskBelow) {
        header.height /= 2;
        if (header.height == 0)
            reader.fail();
    }
    const std::size_t tableStart = reader.position();
    const std::uint64_t pixelOffset = place.pixelOffset ? *place.pixelOffset : tableStart + colourTableBytes(header);
    if (pixelOffset < tableStart || pixelOffset > place.end)
        reader.fail();

    PackedDib dib;
    static_cast<DibShape&>(dib.image) = header;
    readPalette(reader, header, pixelOffset - tableStart, place.end - tableStart, dib.image);
    dib.image.pixelsAt = place.origin + pixelOffset;
    dib.imageSize = header.imageSize;
    dib.bytesForPixels = place.end - pixelOffset;
    placePixels(reader, header, dib.bytesForPixels, dib.image);
    return dib;
}

PackedDib readPackedDib(ByteSource& source, std::uint64_t at, std::uint64_t length, PictureKind kind, bool maskBelow)
{
    const auto wanted = static_cast<std::size_t>(std::min<std::uint64_t>(length, headBytes));
    ByteReader reader(source.readExactly(at, wanted, kind), kind);
    return readDib(reader, {at, length, std::nullopt, maskBelow});
}

} // namespace platform
