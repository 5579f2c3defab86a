#include "platform/picture/PackedDib.h"

#include "platform/picture/DibPalette.h"

#include <algorithm>

namespace platform {
namespace {

// The most a header and the colour entries read from it take: the largest
// information header, its masks and 256 four-byte entries.
constexpr std::size_t headBytes = 124 + 12 + 256 * 4;

} // namespace

PackedDib readPackedDib(ByteSource& source, std::uint64_t at, std::uint64_t length, PictureKind kind)
{
    const auto wanted = static_cast<std::size_t>(std::min<std::uint64_t>(length, headBytes));
    ByteReader reader(source.readExactly(at, wanted, kind), kind);
    PackedDib dib;
    dib.header = readDibHeader(reader);
    dib.image = imageShapedBy(dib.header);
    const std::size_t tableStart = reader.position();
    const std::uint64_t tableBytes = colourTableBytes(dib.header);
    if (tableBytes > length - tableStart)
        reader.fail();
    readPalette(reader, dib.header, tableBytes, length - tableStart, dib.image);
    dib.image.pixelsAt = at + tableStart + tableBytes;
    dib.bytesForPixels = length - tableStart - tableBytes;
    return dib;
}

} // namespace platform
