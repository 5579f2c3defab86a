#include "platform/picture/BmpFile.h"

#include "platform/picture/DibHeader.h"
#include "platform/picture/DibPalette.h"

namespace platform {
namespace {

struct FileHeader {
    std::uint32_t fileSize = 0; // 0: not given
    std::uint32_t pixelOffset = 0;
};

FileHeader readFileHeader(ByteReader& reader)
{
    if (reader.u8() != 'B' || reader.u8() != 'M')
        reader.fail();
    FileHeader header;
    header.fileSize = reader.u32();
    reader.skip(4); // reserved, or an OS/2 hot spot
    header.pixelOffset = reader.u32();
    // A file that says it is longer than it is was cut short. Some writers
    // put the header's size here instead, so a smaller value is accepted.
    if (header.fileSize > reader.bytes().size())
        reader.fail();
    return header;
}

// The pixel data the header promises, as a part of the file.
Bytes pixelData(ByteReader& reader, const DibHeader& header, std::uint32_t offset)
{
    const Bytes file = reader.bytes();
    if (offset > file.size())
        reader.fail();
    const std::size_t available = file.size() - offset;
    // The image size may be left 0 for uncompressed data; when given, the file
    // must hold it.
    if (header.imageSize > available)
        reader.fail();
    if (header.isRle())
        return file.subspan(offset, header.imageSize != 0 ? header.imageSize : available);
    const std::size_t needed = uncompressedBytes(header, PictureKind::Bitmap);
    if (needed > available)
        reader.fail();
    return file.subspan(offset, needed);
}

} // namespace

DibImage readBmpFile(Bytes file)
{
    ByteReader reader(file, PictureKind::Bitmap);
    const FileHeader fileHeader = readFileHeader(reader);
    const DibHeader header = readDibHeader(reader);
    const std::size_t paletteStart = reader.position();
    if (fileHeader.pixelOffset < paletteStart)
        reader.fail();

    DibImage image = imageShapedBy(header);
    readPalette(reader, header, fileHeader.pixelOffset - paletteStart, image);
    image.pixels = pixelData(reader, header, fileHeader.pixelOffset);
    image.stride = header.isRle() ? 0 : storedRowBytes(header);
    checkPaletteIndices(image, PictureKind::Bitmap);
    return image;
}

} // namespace platform
