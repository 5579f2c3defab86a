#include "platform/picture/BmpFile.h"

#include "platform/picture/PackedDib.h"

#include <algorithm>

namespace platform {
namespace {

struct FileHeader {
    std::uint32_t fileSize = 0; // 0: not given
    std::uint32_t pixelOffset = 0;
};

// The most a file's headers and colour table take: the file header, the
// largest information header, its masks and 256 four-byte entries.
constexpr std::size_t headBytes = 14 + 124 + 12 + 256 * 4;

FileHeader readFileHeader(ByteReader& reader, std::uint64_t fileSize)
{
    if (reader.u8() != 'B' || reader.u8() != 'M')
        reader.fail();
    FileHeader header;
    header.fileSize = reader.u32();
    reader.skip(4); // reserved, or an OS/2 hot spot
    header.pixelOffset = reader.u32();
    // A file that says it is longer than it is was cut short. Some writers
    // put the header's size here instead, so a smaller value is accepted.
    if (header.fileSize > fileSize)
        reader.fail();
    return header;
}

} // namespace

DibImage readBmpFile(ByteSource& file)
{
    const std::uint64_t fileSize = file.size();
    const auto wanted = static_cast<std::size_t>(std::min<std::uint64_t>(fileSize, headBytes));
    ByteReader reader(file.readExactly(0, wanted, PictureKind::Bitmap), PictureKind::Bitmap);
    const FileHeader fileHeader = readFileHeader(reader, fileSize);
    const PackedDib dib = readDib(reader, {0, fileSize, fileHeader.pixelOffset});
    // The image size may be left 0 for uncompressed data; when given, the file must hold it.
    if (dib.imageSize > dib.bytesForPixels)
        reader.fail();
    return dib.image;
}

} // namespace platform
